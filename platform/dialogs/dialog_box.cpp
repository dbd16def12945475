// DialogBoxParamA: a modal dialog from a template of the program's resources.
#include <string>

#include "dialogs/dialog_template.h"
#include "dialogs/dialog_window.h"
#include "dialogs/placement.h"
#include "resources/resource_file.h"
#include "text/codepage.h"
#include "text/font_object.h"
#include "w32/gdi.h"
#include "w32/resources.h"
#include "w32/user.h"

namespace plat::dialogs {
namespace {

std::string ClassOf(const NameOrOrdinal& field) {
    if (field.ordinal) {
        switch (*field.ordinal) {
            case 0x0080:
                return "Button";
            case 0x0081:
                return "Edit";
            case 0x0082:
                return "Static";
            case 0x0083:
                return "ListBox";
            case 0x0084:
                return "ScrollBar";
            case 0x0085:
                return "ComboBox";
            default:
                return "#" + std::to_string(*field.ordinal);
        }
    }
    return text::EncodeText(
        text::AnsiCodePage(),
        text::DecodeUtf16(reinterpret_cast<const WCHAR*>(field.name.data()), field.name.size()));
}

std::u32string TextOf(const std::u16string& text) {
    return text::DecodeUtf16(reinterpret_cast<const WCHAR*>(text.data()), text.size());
}

HFONT FontOfTemplate(const DialogTemplate& t, bool* owns) {
    *owns = t.hasFont;
    if (!t.hasFont) {
        return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    }
    const std::string face = text::EncodeText(text::AnsiCodePage(), TextOf(t.faceName));
    const LOGFONTA request =
        DialogFontRequest(t.pointSize, t.weight, t.italic, t.charset, face.c_str());
    return CreateFontIndirectA(&request);
}

// The client area on the screen: the template's position is that of the frame's corner,
// relative to the owner's client area (the screen without an owner), and the whole frame
// is kept on the screen.
RECT PlaceClient(const DialogTemplate& t, const BaseUnits& units, HWND owner) {
    const int width = DluToPixelsX(t.cx, units);
    const int height = DluToPixelsY(t.cy, units);
    const FrameEdges edges = FrameEdgesFor(t.style);
    const int frameWidth = width + edges.left + edges.right;
    const int frameHeight = height + edges.top + edges.bottom;
    POINT corner{DluToPixelsX(t.x, units), DluToPixelsY(t.y, units)};
    if ((t.style & DS_CENTER) != 0) {
        corner = CentredOver(owner, frameWidth, frameHeight);
    } else if (owner != nullptr && (t.style & DS_ABSALIGN) == 0) {
        ClientToScreen(owner, &corner);
    }
    corner = KeptOnScreen(corner, frameWidth, frameHeight);
    const int left = corner.x + edges.left;
    const int top = corner.y + edges.top;
    return RECT{left, top, left + width, top + height};
}

}  // namespace

std::optional<DialogPlan> PlanFromTemplate(const DialogTemplate& t, HWND owner) {
    DialogPlan plan;
    plan.font = FontOfTemplate(t, &plan.ownsFont);
    if (plan.font == nullptr) {
        return std::nullopt;
    }
    const BaseUnits units = BaseUnitsOf(text::FontOf(plan.font));
    plan.style = t.style;
    plan.exStyle = t.exStyle;
    plan.title = TextOf(t.title);
    if (!t.windowClass.ordinal && !t.windowClass.name.empty()) {
        plan.className = ClassOf(t.windowClass);
    }
    plan.client = PlaceClient(t, units, owner);
    for (const DialogItemTemplate& item : t.items) {
        ControlPlan control;
        control.className = ClassOf(item.windowClass);
        if (!item.text.ordinal) {
            control.text = TextOf(item.text.name);
        }
        control.style = item.style;
        control.exStyle = item.exStyle;
        const int left = DluToPixelsX(item.x, units);
        const int top = DluToPixelsY(item.y, units);
        control.rect = RECT{left, top, left + DluToPixelsX(item.cx, units),
                            top + DluToPixelsY(item.cy, units)};
        control.id = static_cast<int>(static_cast<short>(item.id & 0xFFFF));
        control.creationData = item.creationData.empty() ? nullptr : item.creationData.data();
        plan.controls.push_back(std::move(control));
    }
    return plan;
}

}  // namespace plat::dialogs

using namespace plat::dialogs;

INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner,
                               DLGPROC dialogProc, LPARAM initParam) {
    const auto bytes = plat::resources::Find(RT_DIALOG, templateName);
    if (!bytes) {
        return -1;
    }
    const std::optional<DialogTemplate> parsed = ParseDialogTemplate(*bytes);
    if (!parsed) {
        return -1;
    }
    std::optional<DialogPlan> plan = PlanFromTemplate(*parsed, owner);
    if (!plan) {
        return -1;
    }
    HWND dialog = CreateDialogWindow(*plan, instance, owner, dialogProc, initParam);
    if (dialog == nullptr) {
        return -1;
    }
    return RunModal(dialog, owner);
}
