// MessageBoxA: a planned dialog with an icon, the text wrapped to a sensible width and the
// buttons of its type.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "controls/common/classic_look.h"
#include "windowing/window_access.h"
#include "dialogs/planned_dialog.h"
#include "text/codepage.h"
#include "text/font_object.h"
#include "w32/gdi.h"
#include "w32/kernel.h"
#include "w32/text.h"
#include "w32/user.h"

namespace plat::dialogs {
namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kLongestLine = 400;
constexpr int kTextId = 0xFFFE;

struct Button {
    int id;
    const char32_t* label;
};

std::vector<Button> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{IDOK, U"OK"}, {IDCANCEL, U"Cancel"}};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, U"&Abort"}, {IDRETRY, U"&Retry"}, {IDIGNORE, U"&Ignore"}};
        case MB_YESNOCANCEL:
            return {{IDYES, U"&Yes"}, {IDNO, U"&No"}, {IDCANCEL, U"Cancel"}};
        case MB_YESNO:
            return {{IDYES, U"&Yes"}, {IDNO, U"&No"}};
        case MB_RETRYCANCEL:
            return {{IDRETRY, U"&Retry"}, {IDCANCEL, U"Cancel"}};
        default:
            return {{IDOK, U"OK"}};
    }
}

struct BoxState {
    UINT type = 0;
    std::vector<Button> buttons;
    int defaultIndex = 0;
};

// The icons, drawn as shapes: a yellow triangle with "!", a red disc with a cross, a
// white disc with "i" or "?".
void PaintIcon(HDC dc, UINT icon, int left, int top) {
    controls::Painter p(dc, nullptr);
    const double c = (kIconSize - 1) / 2.0;
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            COLORREF colour = 0;
            bool inside = false;
            if (icon == MB_ICONEXCLAMATION) {
                const double half = (y + 1) * (kIconSize / 2.0) / kIconSize;
                inside = y >= 1 && std::abs(x - c) <= half;
                const bool edge = inside && (y == kIconSize - 1 || std::abs(x - c) > half - 1.5);
                colour = edge ? RGB(0, 0, 0) : RGB(255, 255, 0);
                const bool mark =
                    std::abs(x - c) < 1.6 && ((y >= 10 && y <= 21) || (y >= 24 && y <= 27));
                if (inside && mark) {
                    colour = RGB(0, 0, 0);
                }
            } else {
                const double d = std::hypot(x - c, y - c);
                inside = d <= c;
                const bool edge = inside && d > c - 1.5;
                const COLORREF fill = icon == MB_ICONHAND ? RGB(255, 0, 0) : RGB(255, 255, 255);
                colour = edge ? RGB(0, 0, 0) : fill;
                if (inside && icon == MB_ICONHAND &&
                    (std::abs((x - c) - (y - c)) < 2 || std::abs((x - c) + (y - c)) < 2) &&
                    d < c - 7) {
                    colour = RGB(255, 255, 255);
                }
                if (inside && icon == MB_ICONASTERISK && std::abs(x - c) < 2 &&
                    ((y >= 13 && y <= 24) || (y >= 7 && y <= 10))) {
                    colour = RGB(0, 0, 255);
                }
                if (inside && icon == MB_ICONQUESTION) {
                    const double ring = std::hypot(x - c, y - 11.0);
                    const bool hook = ring >= 4 && ring <= 6.5 && !(y > 11 && x < c);
                    const bool stem =
                        std::abs(x - c) < 1.6 && ((y >= 16 && y <= 19) || (y >= 22 && y <= 25));
                    if (hook || stem) {
                        colour = RGB(0, 0, 255);
                    }
                }
            }
            if (inside) {
                p.Pixel(left + x, top + y, colour);
            }
        }
    }
}

INT_PTR CALLBACK MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<BoxState*>(GetWindowLongPtrA(box, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            SetWindowLongPtrA(box, DWLP_USER, lParam);
            state = reinterpret_cast<BoxState*>(lParam);
            HWND focus = GetDlgItem(box, state->buttons[state->defaultIndex].id);
            SendMessageA(box, DM_SETDEFID, state->buttons[state->defaultIndex].id, 0);
            SetFocus(focus);
            return FALSE;
        }
        case WM_PAINT: {
            const UINT icon = state != nullptr ? state->type & MB_ICONMASK : 0;
            if (icon == 0) {
                return FALSE;
            }
            PAINTSTRUCT ps{};
            HDC dc = BeginPaint(box, &ps);
            if (dc != nullptr) {
                PaintIcon(dc, icon, kMargin, kMargin);
            }
            EndPaint(box, &ps);
            return TRUE;
        }
        case WM_COMMAND: {
            if (state == nullptr || HIWORD(wParam) != BN_CLICKED) {
                return FALSE;
            }
            const int id = LOWORD(wParam);
            const auto& buttons = state->buttons;
            const bool known = std::any_of(buttons.begin(), buttons.end(),
                                           [id](const Button& b) { return b.id == id; });
            if (known) {
                EndDialog(box, id);
            } else if (id == IDCANCEL && buttons.size() == 1) {
                // Escape and the close box answer a box with one button with that button.
                EndDialog(box, buttons.front().id);
            }
            return TRUE;
        }
        default:
            return FALSE;
    }
}

}  // namespace
}  // namespace plat::dialogs

using namespace plat::dialogs;

int WINAPI MessageBoxA(HWND owner, LPCSTR textIn, LPCSTR captionIn, UINT type) {
    // The box belongs to the owner's top-level window; an owner that is no window makes none.
    if (owner != nullptr && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    HWND top = plat::windowing::TopLevelOf(owner);
    BoxState state;
    state.type = type;
    state.buttons = ButtonsOf(type);
    state.defaultIndex = std::min<int>(static_cast<int>((type & MB_DEFMASK) >> 8),
                                       static_cast<int>(state.buttons.size()) - 1);
    const UINT codePage = plat::text::AnsiCodePage();
    const std::u32string text = plat::text::DecodeText(codePage, textIn != nullptr ? textIn : "");
    DialogPlan plan =
        PlannedDialog(plat::text::DecodeText(codePage, captionIn != nullptr ? captionIn : "Error"));

    // The text's lines in the box's font give its size.
    plat::text::Font& font = plat::text::FontOf(plan.font);
    const int lineHeight = font.Metrics().tmHeight;
    const int longest =
        std::max(100, std::min(kLongestLine, GetSystemMetrics(SM_CXSCREEN) - 8 * kMargin));
    const auto measure = [&font](std::u32string_view t) {
        return static_cast<int>(font.Extent(t).cx);
    };
    const std::vector<plat::controls::Label> lines =
        plat::controls::WrapLabel(plat::controls::Label{text, -1}, longest, measure);
    int textWidth = 0;
    for (const plat::controls::Label& line : lines) {
        textWidth = std::max(textWidth, std::min(longest, measure(line.shown)));
    }
    const int textHeight = static_cast<int>(lines.size()) * lineHeight;
    const bool hasIcon = (type & MB_ICONMASK) != 0;
    const int textLeft = hasIcon ? kMargin + kIconSize + kMargin : kMargin;
    const int contentHeight = std::max(textHeight, hasIcon ? kIconSize : 0);
    const int textTop = kMargin + (contentHeight - textHeight) / 2;
    const int count = static_cast<int>(state.buttons.size());
    const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    const int width = std::max(textLeft + textWidth + kMargin, rowWidth + 2 * kMargin);
    const int buttonTop = kMargin + contentHeight + kMargin;
    const int height = buttonTop + kButtonHeight + kMargin;
    PlaceCentred(plan, top, width, height);

    plan.controls.push_back(PlannedControl(
        "Static", text, SS_LEFT | SS_NOPREFIX,
        RECT{textLeft, textTop, textLeft + textWidth, textTop + textHeight}, kTextId));
    int x = (width - rowWidth) / 2;
    for (int i = 0; i < count; ++i) {
        const Button& button = state.buttons[static_cast<std::size_t>(i)];
        const DWORD style = WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                            (i == state.defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        plan.controls.push_back(PlannedControl(
            "Button", button.label, style,
            RECT{x, buttonTop, x + kButtonWidth, buttonTop + kButtonHeight}, button.id));
        x += kButtonWidth + kButtonGap;
    }
    const std::optional<INT_PTR> result =
        RunPlannedDialog(plan, top, &MessageBoxProc, reinterpret_cast<LPARAM>(&state));
    return result ? static_cast<int>(*result) : 0;
}
