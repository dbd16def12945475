#include "dialogs/planned_dialog.h"

#include <algorithm>

#include "controls/common/classic_look.h"
#include "w32/user.h"

namespace plat::dialogs {

ControlPlan PlannedControl(const char* className, std::u32string text, DWORD style, RECT rect,
                           int id) {
    ControlPlan plan;
    plan.className = className;
    plan.text = std::move(text);
    plan.style = WS_VISIBLE | style;
    plan.rect = rect;
    plan.id = id;
    return plan;
}

DialogPlan CentredPlan(std::u32string title, HWND owner, int width, int height) {
    DialogPlan plan;
    plan.font = controls::CreateLookFont(FW_NORMAL);
    plan.ownsFont = true;
    plan.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    plan.title = std::move(title);
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner != nullptr) {
        GetWindowRect(owner, &area);
    }
    // The whole frame, caption included, is centred and kept on the screen.
    const FrameEdges edges = FrameEdgesFor(plan.style);
    const int frameWidth = edges.left + width + edges.right;
    const int frameHeight = edges.top + height + edges.bottom;
    const int left =
        edges.left + std::max<LONG>(0, area.left + (area.right - area.left - frameWidth) / 2);
    const int top =
        edges.top + std::max<LONG>(0, area.top + (area.bottom - area.top - frameHeight) / 2);
    plan.client = RECT{left, top, left + width, top + height};
    return plan;
}

std::optional<INT_PTR> RunPlannedDialog(const DialogPlan& plan, HWND owner, DLGPROC proc,
                                        LPARAM param) {
    HWND focus = GetFocus();
    HWND box = CreateDialogWindow(plan, nullptr, owner, proc, param);
    if (box == nullptr) {
        return std::nullopt;
    }
    const INT_PTR result = RunModal(box, owner);
    if (focus != nullptr && IsWindow(focus) && IsWindowEnabled(focus)) {
        SetFocus(focus);
    }
    return result;
}

}  // namespace plat::dialogs
