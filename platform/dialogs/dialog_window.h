// Dialog windows: creation from a layout in pixels, the dialog class's default
// processing, the modal loop, and what the dialog manager keeps for each dialog.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dialogs/base_units.h"
#include "w32/dialogs.h"
#include "windowing/window_access.h"

namespace plat::dialogs {

struct ControlPlan {
    std::string className;
    std::u32string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{};  // client coordinates of the dialog
    int id = 0;
    const void* creationData = nullptr;
};

struct DialogPlan {
    std::string className;  // empty: the dialog class
    std::u32string title;
    DWORD style = 0;
    DWORD exStyle = 0;
    HFONT font = nullptr;  // the dialog owns it when ownsFont
    bool ownsFont = false;
    RECT client{};  // screen coordinates of the client area
    std::vector<ControlPlan> controls;
};

// What the dialog manager keeps for a dialog, in its window record.
struct DialogState : windowing::WindowData {
    LPARAM param = 0;
    HFONT font = nullptr;
    bool ownsFont = false;
    BaseUnits units;
    HWND frame = nullptr;
    HWND lastFocus = nullptr;
    int defaultId = IDOK;
    bool hasDefault = false;
    bool ended = false;
    INT_PTR result = 0;
};

struct DialogTemplate;
// The layout in pixels of a template: its font, the client area placed on the screen
// and each control's rectangle; nullopt when the font cannot be made.
std::optional<DialogPlan> PlanFromTemplate(const DialogTemplate& t, HWND owner);

// Null for a window that is no dialog of the dialog manager.
DialogState* DialogOf(HWND window);
// The dialog that a control (or the dialog itself) belongs to.
HWND DialogAncestor(HWND window);

// Creates the dialog hidden, with its controls, and sends WM_INITDIALOG; null when a
// window cannot be created. The dialog is not shown.
HWND CreateDialogWindow(const DialogPlan& plan, HINSTANCE instance, HWND owner, DLGPROC proc,
                        LPARAM param);
// Shows the dialog, disables the owner's top-level window and runs messages until
// EndDialog; destroys the dialog and gives back its result.
INT_PTR RunModal(HWND dialog, HWND owner);

// After each change of the focus: the dialog notes it and shows the default button.
void FollowFocus(HWND lostFocus, HWND gotFocus);

// Moves the focus as the dialog's keyboard does: an edit gets its whole text selected.
void SetDialogFocus(HWND control);

// The edges of the frame window around a dialog's client area of this style.
struct FrameEdges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
FrameEdges FrameEdgesFor(DWORD style);
// The frame window with the caption and close box, made before the dialog so that it
// lies below it; its GWLP_USERDATA names the dialog.
HWND CreateFrameWindow(HWND owner, const RECT& frameRect, const std::u32string& title);
LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DialogClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

constexpr const char* kDialogClass = "#32770";
constexpr const char* kFrameClass = "DialogFrame";

}  // namespace plat::dialogs
