#include "dialogs/planned_dialog.h"

#include "controls/common/classic_look.h"
#include "dialogs/placement.h"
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

DialogPlan PlannedDialog(std::u32string title) {
    DialogPlan plan;
    plan.font = controls::CreateLookFont(FW_NORMAL);
    plan.ownsFont = true;
    plan.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    plan.title = std::move(title);
    return plan;
}

void PlaceCentred(DialogPlan& plan, HWND owner, int width, int height) {
    const FrameEdges edges = FrameEdgesFor(plan.style);
    const int frameWidth = edges.left + width + edges.right;
    const int frameHeight = edges.top + height + edges.bottom;
    const POINT corner =
        KeptOnScreen(CentredOver(owner, frameWidth, frameHeight), frameWidth, frameHeight);
    const int left = corner.x + edges.left;
    const int top = corner.y + edges.top;
    plan.client = RECT{left, top, left + width, top + height};
}

DialogPlan CentredPlan(std::u32string title, HWND owner, int width, int height) {
    DialogPlan plan = PlannedDialog(std::move(title));
    PlaceCentred(plan, owner, width, height);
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
