// Resource and control ids of the terminal saver, shared by its .rc and its code.
#pragma once

#define IDI_TERMINAL 100
#define IDD_CONFIGURE 2003

#define IDC_FILE_NAME 100
#define IDC_BROWSE 101
#define IDC_FOREGROUND 102
#define IDC_BACKGROUND 103
#define IDC_CHANGE_FONT 104
#define IDC_VERTICAL_LINE 105
#define IDC_HORIZONTAL_LINE 106
#define IDC_BLOCK 107
#define IDC_SCROLL_SPEED 108
#define IDC_TYPE_SPEED 109
#define IDC_PROMPT_WAIT 110
#define IDC_CLEAR_SCREEN 111
