/*
 * Paints and runs two controls from one window class, a plane of hue and saturation and a
 * luminosity bar, told apart by a style bit. Each window keeps a full set of the three values,
 * which the owner sets and reads as one packed number. Mouse and key input changes the values
 * first, then repaints and notifies the parent, which reads them back by message. Setting them by
 * message repaints but does not notify, so the owner can answer a pick by updating both windows
 * without a loop. Painting and picking share the same area and scale functions, which keeps the
 * marker under the pointer to within rounding.
 */
#include "common_dialogs/choose_color/hue_plane.h"

#include <algorithm>

#include "controls/common/classic_look.h"
#include "controls/common/control_proc.h"
#include "controls/common/controls.h"
#include "w32/dialogs.h"
#include "w32/gdi.h"

namespace plat::common_dialogs {
namespace {

constexpr int kArrowWidth = 10;  // right of the luminosity bar
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A bar needs the hue and saturation as well, to paint its colours, so each window holds all three
// values. Tracking is true from a press of the left button until its release or the loss of the
// capture.
struct SpectrumData : controls::ControlData {
    Hls hls;
    bool tracking = false;
};

bool IsBar(HWND window) {
    return (controls::StyleOf(window) & kLuminosityBar) != 0;
}

// The coloured area inside the sunken edge, which leaves a pixel outside it for the focus.
RECT ColourArea(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    if (IsBar(window)) {
        r.right -= kArrowWidth;
    }
    return RECT{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
}

// The distance from the first pixel to the last, so that the last one reaches the end of the
// scale. At least 1, because ToScale divides by it.
int Span(LONG from, LONG to) {
    return std::max<int>(1, to - from - 1);
}

// Positions along the area and values on the scale, one way and the other.
int ToScale(int offset, int span, int top) {
    // The clamp lets a drag go on outside the window and hold the end value. Both directions round
    // down, so a round trip can fall a pixel short: offset 70 of 141 gives 119 of 240, which gives
    // back 69.
    return std::clamp(offset, 0, span) * top / span;
}
int FromScale(int value, int span, int top) {
    return value * span / top;
}

void PaintSpectrum(controls::Painter& p, const RECT& area) {
    const int width = Span(area.left, area.right);
    const int height = Span(area.top, area.bottom);
    for (int y = area.top; y < area.bottom; ++y) {
        // Rows count downward while saturation falls, hence the subtraction: the first row gets
        // 240 and the last 0.
        const int sat = kHlsMax - ToScale(y - area.top, height, kHlsMax);
        for (int x = area.left; x < area.right; ++x) {
            const int hue = ToScale(x - area.left, width, kHueCount - 1);
            p.Pixel(x, y, RgbFromHls(Hls{hue, kHlsMax / 2, sat}));
        }
    }
}

// A cross with an open middle, so that the colour under it still shows.
void PaintCross(controls::Painter& p, const RECT& area, const Hls& hls) {
    const int x = area.left + FromScale(hls.hue, Span(area.left, area.right), kHueCount - 1);
    const int y = area.top + FromScale(kHlsMax - hls.sat, Span(area.top, area.bottom), kHlsMax);
    constexpr int gap = 3;
    constexpr int arm = 6;
    const RECT arms[] = {
        {x - gap - arm, y - 1, x - gap, y + 1},
        {x + gap + 1, y - 1, x + gap + 1 + arm, y + 1},
        {x - 1, y - gap - arm, x + 1, y - gap},
        {x - 1, y + gap + 1, x + 1, y + gap + 1 + arm},
    };
    // Each arm is cut to the area, or dropped when nothing is left of it. At hue 0 the left arm
    // would lie wholly on the sunken edge and is not drawn.
    for (RECT r : arms) {
        r.left = std::max(r.left, area.left);
        r.top = std::max(r.top, area.top);
        r.right = std::min(r.right, area.right);
        r.bottom = std::min(r.bottom, area.bottom);
        if (r.left < r.right && r.top < r.bottom) {
            p.Fill(r, kBlack);
        }
    }
}

void PaintBar(controls::Painter& p, const RECT& area, const Hls& hls, LONG clientRight) {
    const int height = Span(area.top, area.bottom);
    for (int y = area.top; y < area.bottom; ++y) {
        const int lum = kHlsMax - ToScale(y - area.top, height, kHlsMax);
        p.Fill(RECT{area.left, y, area.right, y + 1}, RgbFromHls(Hls{hls.hue, lum, hls.sat}));
    }
    // The arrow points at the current luminosity from the right.
    const int y = area.top + FromScale(kHlsMax - hls.lum, height, kHlsMax);
    // One pixel clear of the sunken edge, which ends 2 past the area.
    const int left = static_cast<int>(area.right) + 3;
    // The tip is one pixel high and each column to the right two higher, so six columns end at 11.
    for (int dx = 0; dx < kArrowWidth - 4 && left + dx < clientRight; ++dx) {
        p.Fill(RECT{left + dx, y - dx, left + dx + 1, y + dx + 1}, kBlack);
    }
}

void Paint(HWND window, SpectrumData& record, HDC dc) {
    controls::Painter p(dc, record.font);
    RECT client{};
    GetClientRect(window, &client);
    // The whole client is filled on each paint. The repaints here are requested without erasing,
    // and this is what removes the old arrow and focus rectangle.
    p.Fill(client, GetSysColor(COLOR_BTNFACE));
    const RECT area = ColourArea(window);
    p.SunkenEdge(RECT{area.left - 2, area.top - 2, area.right + 2, area.bottom + 2});
    if (IsBar(window)) {
        PaintBar(p, area, record.hls, client.right);
    } else {
        PaintSpectrum(p, area);
        PaintCross(p, area, record.hls);
    }
    if (GetFocus() == window) {
        p.FocusRect(client);
    }
}

// Sets the values from a point in client coordinates; the bar uses only its height. The values
// change before the notification, because the owner asks for them when it handles it.
void Pick(HWND window, SpectrumData& record, LPARAM point) {
    const RECT area = ColourArea(window);
    const int x = GET_X_LPARAM(point) - area.left;
    const int y = GET_Y_LPARAM(point) - area.top;
    const int fromTop = ToScale(y, Span(area.top, area.bottom), kHlsMax);
    if (IsBar(window)) {
        record.hls.lum = kHlsMax - fromTop;
    } else {
        record.hls.hue = ToScale(x, Span(area.left, area.right), kHueCount - 1);
        record.hls.sat = kHlsMax - fromTop;
    }
    InvalidateRect(window, nullptr, FALSE);
    controls::NotifyParent(window, kSpectrumPicked);
}

// The arrows step the values a point at a time: in the spectrum left and right the hue,
// up and down the saturation; in the bar up and down the luminosity.
bool Step(HWND window, SpectrumData& record, WPARAM key) {
    const int up = key == VK_UP ? 1 : key == VK_DOWN ? -1 : 0;
    const int right = key == VK_RIGHT ? 1 : key == VK_LEFT ? -1 : 0;
    Hls& hls = record.hls;
    if (IsBar(window)) {
        if (up == 0) {
            return false;
        }
        hls.lum = std::clamp(hls.lum + up, 0, kHlsMax);
    } else {
        if (up == 0 && right == 0) {
            return false;
        }
        // The hue stops at the ends and does not wrap: a step right from 239 stays at 239.
        hls.hue = std::clamp(hls.hue + right, 0, kHueCount - 1);
        hls.sat = std::clamp(hls.sat + up, 0, kHlsMax);
    }
    InvalidateRect(window, nullptr, FALSE);
    controls::NotifyParent(window, kSpectrumPicked);
    return true;
}

std::optional<LRESULT> Handle(HWND window, SpectrumData& record, UINT message, WPARAM wParam,
                              LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE:
            // Without this the dialog manager would use the arrow keys to move the focus between
            // controls.
            return DLGC_WANTARROWS;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_KEYDOWN:
            Step(window, record, wParam);
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(window);
            // The capture keeps the moves coming once the pointer leaves the window, and ToScale
            // holds those points at the edge.
            SetCapture(window);
            record.tracking = true;
            Pick(window, record, lParam);
            return 0;
        case WM_MOUSEMOVE:
            if (record.tracking) {
                Pick(window, record, lParam);
            }
            return 0;
        case WM_LBUTTONUP:
            if (record.tracking) {
                record.tracking = false;
                ReleaseCapture();
            }
            return 0;
        case WM_CAPTURECHANGED:
            // Another window may take the capture in the middle of a drag; later moves then pick
            // nothing.
            record.tracking = false;
            return 0;
        case kSpectrumSetHls:
            record.hls = UnpackHls(lParam);
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case kSpectrumGetHls:
            return PackHls(record.hls);
        default:
            // An empty result, unlike 0, marks a message this control does not handle.
            return std::nullopt;
    }
}

constexpr controls::ControlClass<SpectrumData> kSpectrum{&Handle, &Paint};

}  // namespace

LPARAM PackHls(Hls hls) {
    // Hue takes the low byte, saturation the next and luminosity the third; a byte is enough, as
    // no value exceeds 240. Hue 160, saturation 240 and luminosity 120 give 0x78F0A0.
    return static_cast<LPARAM>((hls.hue & 0xFF) | (hls.sat & 0xFF) << 8 | (hls.lum & 0xFF) << 16);
}

Hls UnpackHls(LRESULT packed) {
    const auto bits = static_cast<std::uint32_t>(packed);
    // Hls declares luminosity before saturation, so the third byte is read ahead of the second.
    return Hls{static_cast<int>(bits & 0xFF), static_cast<int>(bits >> 16 & 0xFF),
               static_cast<int>(bits >> 8 & 0xFF)};
}

LRESULT CALLBACK SpectrumProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return controls::ControlProc<SpectrumData, kSpectrum>(window, message, wParam, lParam);
}

}  // namespace plat::common_dialogs
