// The switch grammar of the command tail: which mode a tail asks for and
// where that mode's window handle is written. Reads the tail only.
#pragma once

#include "win32.h"

enum SaverMode {
    MODE_INVALID = -1,     // a byte in switch position that names no mode
    MODE_CONFIGURE,        // no switch: the dialog without an owner
    MODE_CONFIGURE_OWNED,  // C: owner from the handle after a colon, else the foreground window
    MODE_FULL_SCREEN,      // S
    MODE_PREVIEW,          // P or L
    MODE_CHANGE_PASSWORD,  // A
};

struct SwitchChoice {
    SaverMode mode;
    // Where the mode reads its window handle; null when it reads none.
    const char* handleText;
};

SwitchChoice ReadSwitch(const char* tail);

// A decimal window handle: the digits from the first byte on, wrapping modulo
// 2^32; no digits give 0.
HWND ParseWindowHandle(LPCSTR text);
