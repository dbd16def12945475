// The font chooser's sample: a control that shows a text in its font and colour, centred.
#pragma once

#include "w32/base.h"
#include "w32/user.h"

namespace plat::common_dialogs {

constexpr const char* kFontSampleClass = "FontSample";

// lParam the text to show (UTF-32, zero-terminated, kept by the caller while shown).
constexpr UINT kSampleSetText = WM_USER + 1;
// wParam the COLORREF of the text.
constexpr UINT kSampleSetColor = WM_USER + 2;

LRESULT CALLBACK FontSampleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace plat::common_dialogs
