// The "Button" class: push buttons, check boxes, radio buttons and group boxes.
#pragma once

#include "w32/base.h"

namespace plat::controls {

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Button types by style.
bool IsPushButton(DWORD style);
bool IsRadioButton(DWORD style);

}  // namespace plat::controls
