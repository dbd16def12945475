// What the choosers' dialogs share: a modal dialog in the look's font with a caption and
// a close box, centred over the owner (or the screen), run until it ends.
#pragma once

#include <string>

#include "dialogs/dialog_window.h"

namespace plat::common_dialogs {

// A control of a chooser, shown.
dialogs::ControlPlan ChooserControl(const char* className, std::u32string text, DWORD style,
                                    RECT rect, int id);

// A chooser with a client area of width x height, centred over the owner's window.
dialogs::DialogPlan ChooserPlan(std::u32string title, HWND owner, int width, int height);

// Creates the chooser, runs it modally over the owner and gives the focus back to where
// it was; its EndDialog value, or -1 with CDERR_INITIALIZATION when it cannot be made.
INT_PTR RunChooser(const dialogs::DialogPlan& plan, HWND owner, DLGPROC proc, LPARAM param);

}  // namespace plat::common_dialogs
