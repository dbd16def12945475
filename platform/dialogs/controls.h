// The control classes of the dialog manager: "Button", "Static" and "Edit".
#pragma once

#include <optional>
#include <string>

#include "w32/base.h"

namespace plat::dialogs {

// Registers the control classes, the dialog class and the frame class (once).
void RegisterDialogClasses();

// The dialog manager creates controls from UTF-16 template texts: the next control
// created on this thread starts with this text instead of its 8-bit window name.
void SetPendingControlText(std::u32string text);
std::optional<std::u32string> TakePendingControlText();

// The text a control starts with: the pending text, else its 8-bit window name.
std::u32string InitialControlText(LPARAM createStruct);
// What a button or static control keeps: its Unicode text, font and button state.
struct ControlRecord {
    std::u32string text;
    HFONT font = nullptr;
    UINT check = 0;         // BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE
    bool pushed = false;    // drawn pressed
    bool tracking = false;  // the mouse button went down on it
};
ControlRecord& RecordOf(HWND control);
void ForgetRecord(HWND control);
// The Unicode text of a control of the dialog manager (empty for other windows).
std::u32string ControlText(HWND control);
// Handles WM_CREATE, WM_SETTEXT, WM_SETFONT, WM_GETFONT and WM_DESTROY for the
// record; true when the message was one of them.
bool HandleRecordMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

// Notifies the parent: WM_COMMAND with the control's id and the code in the high word.
void NotifyParent(HWND control, WORD code);

// Button types by style.
bool IsPushButton(DWORD style);
bool IsRadioButton(DWORD style);

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace plat::dialogs
