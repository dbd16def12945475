// The twenty keys of terminal in control.ini, with their forms and defaults, and
// their write order.
#pragma once

#include "settings/setting_key.h"

// The enumerators are the read order.
enum TerminalKey {
    TERMINAL_FILE_NAME,
    TERMINAL_SCROLL_SPEED,
    TERMINAL_TYPE_SPEED,
    TERMINAL_PROMPT_WAIT,
    TERMINAL_FONT_NAME,
    TERMINAL_FONT_HEIGHT,
    TERMINAL_FONT_WIDTH,
    TERMINAL_FONT_ESCAPEMENT,
    TERMINAL_FONT_ORIENTATION,
    TERMINAL_FONT_WEIGHT,
    TERMINAL_ITALIC_FONT,
    TERMINAL_FONT_CHARSET,
    TERMINAL_FONT_OUT_PRECIS,
    TERMINAL_FONT_CLIP_PRECIS,
    TERMINAL_FONT_QUALITY,
    TERMINAL_FONT_FAMILY,
    TERMINAL_FOREGROUND,
    TERMINAL_BACKGROUND,
    TERMINAL_CLEAR_SCREEN,
    TERMINAL_CARET_STYLE,
    TERMINAL_KEY_COUNT
};

inline constexpr SettingKey terminalKeys[TERMINAL_KEY_COUNT] = {
    {"File Name", SETTING_TEXT, 0, "", MAX_PATH},
    {"Scroll Speed", SETTING_UNSIGNED, 1000, nullptr, 0},
    {"Type Speed", SETTING_UNSIGNED, 100, nullptr, 0},
    {"Prompt Wait", SETTING_UNSIGNED, 500, nullptr, 0},
    {"Font Name", SETTING_TEXT, 0, "System", 32},
    {"Font Height", SETTING_UNSIGNED, 0, nullptr, 0},
    {"Font Width", SETTING_UNSIGNED, 0, nullptr, 0},
    {"Font Escapement", SETTING_UNSIGNED, 0, nullptr, 0},
    {"Font Orientation", SETTING_UNSIGNED, 0, nullptr, 0},
    {"Font Weight", SETTING_UNSIGNED, 400, nullptr, 0},
    {"Italic Font", SETTING_UNSIGNED, 0, nullptr, 0},
    {"Font CharSet", SETTING_UNSIGNED, 1, nullptr, 0},
    {"Font Out Precis", SETTING_UNSIGNED, 0, nullptr, 0},
    {"Font Clip Precis", SETTING_UNSIGNED, 0, nullptr, 0},
    {"Font Quality", SETTING_UNSIGNED, 1, nullptr, 0},
    {"Font Family", SETTING_UNSIGNED, 0, nullptr, 0},
    {"Foreground", SETTING_SIGNED, 0, "0", signedSettingBufferSize},
    {"Background", SETTING_SIGNED, 0, "0", signedSettingBufferSize},
    {"Clear Screen", SETTING_UNSIGNED, 0, nullptr, 0},
    {"Caret Style", SETTING_UNSIGNED, 0, nullptr, 0},
};

inline constexpr TerminalKey terminalWriteOrder[TERMINAL_KEY_COUNT] = {
    TERMINAL_FILE_NAME,       TERMINAL_SCROLL_SPEED,     TERMINAL_TYPE_SPEED,
    TERMINAL_PROMPT_WAIT,     TERMINAL_FONT_NAME,        TERMINAL_FONT_HEIGHT,
    TERMINAL_FONT_WIDTH,      TERMINAL_FONT_ESCAPEMENT,  TERMINAL_FONT_ORIENTATION,
    TERMINAL_FONT_WEIGHT,     TERMINAL_ITALIC_FONT,      TERMINAL_FONT_CHARSET,
    TERMINAL_FONT_OUT_PRECIS, TERMINAL_FONT_CLIP_PRECIS, TERMINAL_FONT_QUALITY,
    TERMINAL_FONT_FAMILY,     TERMINAL_BACKGROUND,       TERMINAL_FOREGROUND,
    TERMINAL_CLEAR_SCREEN,    TERMINAL_CARET_STYLE,
};
