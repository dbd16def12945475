// The caret: one per thread, drawn by inverting the window's pixels, blinking at
// the caret blink time while its hide count is zero.
#include "text/caret.h"

#include <algorithm>

#include "gdi/kinds.h"
#include "w32/text.h"
#include "w32/user.h"
#include "windowing/window_access.h"

namespace plat::text {
namespace {

constexpr UINT kBlinkMs = 530;
// The blink timer on the caret's window, with a procedure of its own, so that the
// window procedure never sees it.
constexpr UINT_PTR kBlinkTimerId = 0xCA7E7;
// CreateCaret's bitmap value for a grey caret.
const HBITMAP kGreyCaret = reinterpret_cast<HBITMAP>(1);

struct Caret {
    HWND window = nullptr;
    int width = 0;
    int height = 0;
    gdi::Surface pattern;  // XOR mask, width x height
    POINT position{0, 0};
    int hideCount = 0;
    int holds = 0;       // paints and scrolls of its window under way
    bool drawn = false;  // the pixels under it are inverted now

    bool MayShow() const { return hideCount == 0 && holds == 0; }
};

Caret& TheCaret() {
    thread_local Caret caret;
    return caret;
}

bool Exists(const Caret& caret) {
    return caret.window != nullptr && IsWindow(caret.window);
}

void Invert(Caret& caret) {
    gdi::Surface* surface = windowing::WindowSurface(caret.window);
    if (surface == nullptr) {
        return;
    }
    if (caret.position.x < -caret.width || caret.position.x > surface->width ||
        caret.position.y < -caret.height || caret.position.y > surface->height) {
        return;
    }
    const RECT box{caret.position.x, caret.position.y, caret.position.x + caret.width,
                   caret.position.y + caret.height};
    const RECT visible = gdi::IntersectRects(box, surface->Bounds());
    for (int y = visible.top; y < visible.bottom; ++y) {
        gdi::Pixel* row = surface->Row(y);
        const gdi::Pixel* mask = caret.pattern.Row(y - box.top) - box.left;
        for (int x = visible.left; x < visible.right; ++x) {
            row[x] ^= mask[x];
        }
    }
    windowing::AddDamage(caret.window, visible);
}

void Erase(Caret& caret) {
    if (caret.drawn) {
        Invert(caret);
        caret.drawn = false;
    }
}

void BlinkNow(HWND, UINT, UINT_PTR, DWORD);

// Shows the caret at once (when not hidden) and starts a new blink period.
void Restart(Caret& caret) {
    if (caret.MayShow() && !caret.drawn) {
        Invert(caret);
        caret.drawn = true;
    }
    SetTimer(caret.window, kBlinkTimerId, kBlinkMs, &BlinkNow);
}

void BlinkNow(HWND, UINT, UINT_PTR, DWORD) {
    Caret& caret = TheCaret();
    if (!Exists(caret) || !caret.MayShow()) {
        return;
    }
    Invert(caret);
    caret.drawn = !caret.drawn;
}

void Forget(Caret& caret) {
    if (IsWindow(caret.window)) {
        Erase(caret);
        KillTimer(caret.window, kBlinkTimerId);
    }
    caret = Caret{};
}

bool Owns(const Caret& caret, HWND window) {
    return Exists(caret) && (window == nullptr || window == caret.window);
}

LONG Saturate(long long value) {
    return static_cast<LONG>(std::clamp<long long>(value, -0x7FFFFFFFLL - 1, 0x7FFFFFFFLL));
}

// A paint or scroll of the caret's window keeps it off the pixels meanwhile.
void Hold(HWND window) {
    Caret& caret = TheCaret();
    if (window != nullptr && Owns(caret, window)) {
        Erase(caret);
        ++caret.holds;
    }
}

void Release(HWND window) {
    Caret& caret = TheCaret();
    if (window != nullptr && Owns(caret, window) && caret.holds > 0) {
        --caret.holds;
        if (caret.MayShow()) {
            Invert(caret);
            caret.drawn = true;
        }
    }
}

void ScrollEnd(HWND window, const RECT& scrolled, int dx, int dy) {
    Caret& caret = TheCaret();
    if (window != nullptr && Owns(caret, window)) {
        const POINT& p = caret.position;
        if (p.x >= scrolled.left && p.x < scrolled.right && p.y >= scrolled.top &&
            p.y < scrolled.bottom) {
            caret.position.x = Saturate(static_cast<long long>(p.x) + dx);
            caret.position.y = Saturate(static_cast<long long>(p.y) + dy);
        }
    }
    Release(window);
}

}  // namespace

void InitCaret() {
    windowing::SetCaretScrollHooks(&Hold, &ScrollEnd);
    windowing::SetPaintHooks(&Hold, &Release);
}

void ResetCaret() {
    TheCaret() = Caret{};
}

}  // namespace plat::text

using namespace plat::text;

BOOL WINAPI CreateCaret(HWND window, HBITMAP bitmap, int width, int height) {
    if (!IsWindow(window)) {
        return FALSE;
    }
    Caret& caret = TheCaret();
    Forget(caret);
    caret.window = window;
    auto* image =
        plat::gdi::LookupObjectOf<plat::gdi::Bitmap>(bitmap, plat::gdi::ObjectKind::Bitmap);
    if (image != nullptr) {
        caret.pattern = image->surface;
    } else {
        constexpr int kLargest = 4096;
        caret.width = width > 0 ? std::min(width, kLargest) : GetSystemMetrics(SM_CXBORDER);
        caret.height = height > 0 ? std::min(height, kLargest) : GetSystemMetrics(SM_CYBORDER);
        caret.pattern = plat::gdi::Surface(std::max(caret.width, 1), std::max(caret.height, 1),
                                           bitmap == kGreyCaret ? 0x808080 : 0xFFFFFF);
    }
    caret.width = caret.pattern.width;
    caret.height = caret.pattern.height;
    caret.hideCount = 1;  // a new caret is hidden until ShowCaret
    SetTimer(window, kBlinkTimerId, kBlinkMs, &BlinkNow);
    return TRUE;
}

BOOL WINAPI DestroyCaret() {
    Caret& caret = TheCaret();
    if (caret.window == nullptr) {
        return FALSE;
    }
    Forget(caret);
    return TRUE;
}

BOOL WINAPI ShowCaret(HWND window) {
    Caret& caret = TheCaret();
    if (!Owns(caret, window)) {
        return FALSE;
    }
    if (caret.hideCount > 0) {
        --caret.hideCount;
        if (caret.hideCount == 0) {
            Restart(caret);
        }
    }
    return TRUE;
}

BOOL WINAPI HideCaret(HWND window) {
    Caret& caret = TheCaret();
    if (!Owns(caret, window)) {
        return FALSE;
    }
    Erase(caret);
    ++caret.hideCount;
    return TRUE;
}

BOOL WINAPI SetCaretPos(int x, int y) {
    Caret& caret = TheCaret();
    if (!Exists(caret)) {
        return FALSE;
    }
    Erase(caret);
    caret.position = POINT{x, y};
    Restart(caret);
    return TRUE;
}

BOOL WINAPI GetCaretPos(LPPOINT point) {
    Caret& caret = TheCaret();
    if (point == nullptr || !Exists(caret)) {
        return FALSE;
    }
    *point = caret.position;
    return TRUE;
}

UINT WINAPI GetCaretBlinkTime() {
    return kBlinkMs;
}
