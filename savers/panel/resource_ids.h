// Resource and control ids of the panel saver, shared by its .rc and its code.
#pragma once

#define IDI_PANEL 100
#define IDD_CONFIGURE 2003

#define IDC_CELL_SIZE 1003
#define IDC_FLIP_PERIOD 1004
