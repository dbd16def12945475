// Dialogs built in memory from a plan of controls, in the look's font with a caption and a
// close box, centred over the owner (or the screen), and run modally until they end.
#pragma once

#include <optional>
#include <string>

#include "dialogs/dialog_window.h"

namespace plat::dialogs {

// A control of a planned dialog, shown.
ControlPlan PlannedControl(const char* className, std::u32string text, DWORD style, RECT rect,
                           int id);

// A dialog in the look's font (which the dialog owns), with a caption and a close box; not
// placed yet.
DialogPlan PlannedDialog(std::u32string title);
// Gives the plan a client area of width x height whose whole frame, caption included, is
// centred over the owner's window and kept on the screen.
void PlaceCentred(DialogPlan& plan, HWND owner, int width, int height);
// Both: a dialog whose size does not follow from measures in its font.
DialogPlan CentredPlan(std::u32string title, HWND owner, int width, int height);

// Creates the dialog, runs it modally over the owner and gives the focus back to where
// it was; its EndDialog value, or nullopt when it cannot be made.
std::optional<INT_PTR> RunPlannedDialog(const DialogPlan& plan, HWND owner, DLGPROC proc,
                                        LPARAM param);

}  // namespace plat::dialogs
