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

inline constexpr SettingChoice caretStyles[] = {
    {0, "Vertical Line"}, {1, "Horizontal Line"}, {2, "Block"}};

// The dialog checks no number; the ranges are only those that the settings tool offers.
// The font keys are the font record's fields, which the font chooser fills.
inline constexpr SettingKey terminalKeys[TERMINAL_KEY_COUNT] = {
    {"File Name", SETTING_TEXT, 0, "", MAX_PATH,
     TextOption(CONTROL_FILE, "file-name", "File Name")},
    {"Scroll Speed", SETTING_UNSIGNED, 1000, nullptr, 0,
     NumberOption("scroll-speed", "Scroll Speed (msec)", 0, 60000)},
    {"Type Speed", SETTING_UNSIGNED, 100, nullptr, 0,
     NumberOption("type-speed", "Typing Speed (msec)", 0, 60000)},
    {"Prompt Wait", SETTING_UNSIGNED, 500, nullptr, 0,
     NumberOption("prompt-wait", "Prompt Wait (msec)", 0, 60000)},
    {"Font Name", SETTING_TEXT, 0, "System", 32,
     TextOption(CONTROL_TEXT, "font-name", "Font Name")},
    {"Font Height", SETTING_UNSIGNED, 0, nullptr, 0,
     NumberOption("font-height", "Font Height (pixels)", 0, 400)},
    {"Font Width", SETTING_UNSIGNED, 0, nullptr, 0,
     NumberOption("font-width", "Font Width (pixels)", 0, 400)},
    {"Font Escapement", SETTING_UNSIGNED, 0, nullptr, 0,
     NumberOption("font-escapement", "Font Escapement (tenths of a degree)", 0, 3600)},
    {"Font Orientation", SETTING_UNSIGNED, 0, nullptr, 0,
     NumberOption("font-orientation", "Font Orientation (tenths of a degree)", 0, 3600)},
    {"Font Weight", SETTING_UNSIGNED, 400, nullptr, 0,
     NumberOption("font-weight", "Font Weight", 0, 1000)},
    {"Italic Font", SETTING_UNSIGNED, 0, nullptr, 0, CheckOption("italic-font", "Italic Font")},
    {"Font CharSet", SETTING_UNSIGNED, 1, nullptr, 0,
     NumberOption("font-charset", "Font CharSet", 0, 255)},
    {"Font Out Precis", SETTING_UNSIGNED, 0, nullptr, 0,
     NumberOption("font-out-precis", "Font Out Precis", 0, 255)},
    {"Font Clip Precis", SETTING_UNSIGNED, 0, nullptr, 0,
     NumberOption("font-clip-precis", "Font Clip Precis", 0, 255)},
    {"Font Quality", SETTING_UNSIGNED, 1, nullptr, 0,
     NumberOption("font-quality", "Font Quality", 0, 255)},
    {"Font Family", SETTING_UNSIGNED, 0, nullptr, 0,
     NumberOption("font-family", "Font Family", 0, 255)},
    {"Foreground", SETTING_SIGNED, 0, "0", signedSettingBufferSize,
     TextOption(CONTROL_COLOUR, "foreground", "Foreground")},
    {"Background", SETTING_SIGNED, 0, "0", signedSettingBufferSize,
     TextOption(CONTROL_COLOUR, "background", "Background")},
    {"Clear Screen", SETTING_UNSIGNED, 0, nullptr, 0,
     CheckOption("clear-screen", "Clear Screen at EOF")},
    {"Caret Style", SETTING_UNSIGNED, 0, nullptr, 0,
     ChoiceOption("caret-style", "Caret Style", caretStyles)},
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
