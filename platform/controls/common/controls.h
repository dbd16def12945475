// What the control classes share, and what the dialog manager asks of them.
#pragma once

#include <string>

#include "w32/base.h"
#include "windowing/window_access.h"

namespace plat::controls {

// What every control keeps in its window record: its Unicode text and font.
struct ControlData : windowing::WindowData {
    std::u32string text;
    HFONT font = nullptr;
};
// The record of a control whose text is a label (buttons and static controls), whose "&"
// marks the dialog's mnemonics.
struct LabelData : ControlData {};
// The text of a label control; empty for any other window.
std::u32string LabelText(HWND control);

// The text a control starts with, from its creation record: the Unicode name that the
// dialog manager creates it with (CreateWindowWithText), else its 8-bit window name.
std::u32string InitialControlText(HWND control, LPARAM createStruct);

// The window's style bits (GWL_STYLE).
DWORD StyleOf(HWND window);

// Notifies the parent: WM_COMMAND with the control's id and the code in the high word.
void NotifyParent(HWND control, WORD code);

}  // namespace plat::controls
