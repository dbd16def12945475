// The keys of all three savers in control.ini: names, value forms and
// defaults, each saver's keys listed in its read order, and its write order.
// Every load and save routine takes its keys from here.
#pragma once

#include "win32.h"

// Every setting lives in this one file, in the section with the empty name.
inline constexpr char settingsFile[] = "control.ini";
inline constexpr char settingsSection[] = "";

enum SettingForm {
    SETTING_UNSIGNED,  // WriteIntSetting / GetPrivateProfileIntA
    SETTING_SIGNED,    // "%ld" text / GetPrivateProfileStringA into 256 bytes, then atol
    SETTING_TEXT,      // WritePrivateProfileStringA / GetPrivateProfileStringA
};

struct SettingKey {
    const char* name;
    SettingForm form;
    INT defaultValue;         // SETTING_UNSIGNED
    const char* defaultText;  // SETTING_SIGNED and SETTING_TEXT
    INT bufferSize;           // bytes of the read buffer for SETTING_SIGNED and SETTING_TEXT
};

inline constexpr INT signedSettingBufferSize = 256;

// gravwell: the enumerators are the read order.
enum HoleKey {
    HOLE_TYPE,
    HOLE_LOCATION,
    HOLE_NUMBER,
    HOLE_SIZE,
    HOLE_SHOW,
    HOLE_INTERVAL,
    HOLE_CIRCLATION,
    HOLE_CYCLE,
    HOLE_CLEAR,
    HOLE_KEY_COUNT
};

inline constexpr SettingKey holeKeys[HOLE_KEY_COUNT] = {
    {"Type", SETTING_UNSIGNED, 1, nullptr, 0},       {"Location", SETTING_UNSIGNED, 1, nullptr, 0},
    {"Number", SETTING_UNSIGNED, 1, nullptr, 0},     {"Size", SETTING_UNSIGNED, 1, nullptr, 0},
    {"Show", SETTING_UNSIGNED, 0, nullptr, 0},       {"Interval", SETTING_UNSIGNED, 1, nullptr, 0},
    {"Circlation", SETTING_UNSIGNED, 1, nullptr, 0}, {"Cycle", SETTING_UNSIGNED, 60000, nullptr, 0},
    {"Clear", SETTING_UNSIGNED, 1, nullptr, 0},
};

inline constexpr HoleKey holeWriteOrder[HOLE_KEY_COUNT] = {
    HOLE_TYPE, HOLE_LOCATION,   HOLE_NUMBER, HOLE_INTERVAL, HOLE_SIZE,
    HOLE_SHOW, HOLE_CIRCLATION, HOLE_CYCLE,  HOLE_CLEAR,
};

// panel: read and written in the same order. The names are code page 932
// bytes ("size" and "speed" in Japanese), passed as such on every system.
enum PanelKey { PANEL_CELL_SIZE, PANEL_FLIP_PERIOD, PANEL_KEY_COUNT };

inline constexpr SettingKey panelKeys[PANEL_KEY_COUNT] = {
    {"\x83\x54\x83\x43\x83\x59", SETTING_UNSIGNED, 50, nullptr, 0},
    {"\x83\x58\x83\x73\x81\x5B\x83\x68", SETTING_UNSIGNED, 1000, nullptr, 0},
};

inline constexpr PanelKey panelWriteOrder[PANEL_KEY_COUNT] = {
    PANEL_CELL_SIZE,
    PANEL_FLIP_PERIOD,
};

// terminal: the enumerators are the read order.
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
