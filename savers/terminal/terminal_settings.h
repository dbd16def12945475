// The twenty settings of the terminal saver, kept in control.ini.
#pragma once

#include "terminal_key_table.h"
#include "win32.h"

// Values of TerminalSettings::caretStyle; any other value gives no caret size of its own.
constexpr INT kVerticalLineCaret = 0;
constexpr INT kHorizontalLineCaret = 1;
constexpr INT kBlockCaret = 2;

struct TerminalSettings {
    CHAR fileName[MAX_PATH];
    DWORD scrollSpeed;
    DWORD typeSpeed;
    DWORD promptWait;
    LOGFONTA font;
    COLORREF foreground;
    COLORREF background;
    INT clearScreen;
    INT caretStyle;
};

extern TerminalSettings terminalSettings;

// Reads every key, in the key table's order.
void LoadTerminalSettings();
// Writes every key, in the write order ("Background" before "Foreground").
void SaveTerminalSettings();
// Writes the one key from the record.
void SaveTerminalSetting(TerminalKey key);
// A colour text as the settings hold it: blanks, a sign, then decimal digits accumulated in 32
// bits with wrap-around; no digits give 0.
LONG ParseSignedSetting(LPCSTR text);
