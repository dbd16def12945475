// The layer's headers come before X's, whose macros (CursorShape, None) would hit them.
#include "kernel/clock.h"
#include "w32/user.h"
#include "windowing/backend_view.h"

#include "backends/x11/window_mirror.h"

#include "backends/x11/window_identity.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <optional>
#include <string>

namespace plat::x11 {
namespace {

constexpr long kEventMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | FocusChangeMask | StructureNotifyMask |
                            ExposureMask | VisibilityChangeMask;

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

unsigned Extent(LONG from, LONG to) {
    // X has no window of width or height 0; such a window is never mapped.
    return static_cast<unsigned>(std::max<LONG>(to - from, 1));
}

bool HasArea(const RECT& r) {
    return r.right > r.left && r.bottom > r.top;
}

}  // namespace

bool IsManaged(DWORD style, HWND parent, HWND owner) {
    if (parent != nullptr || (style & WS_CAPTION) != WS_CAPTION) {
        return false;
    }
    // A window of another program (a host's) as owner is the manager's.
    const std::optional<windowing::WindowFacts> o = windowing::OwnWindowFacts(owner);
    return !o || !windowing::StacksAsTopmost(owner) || IsManaged(o->style, o->parent, o->owner);
}

WindowMirror::WindowMirror(Connection& connection, PresentCounts* counts)
    : connection_(connection),
      display_(connection.display()),
      gc_(XCreateGC(display_, connection.root(), 0, nullptr)),
      blankCursor_(0),
      deleteWindow_(XInternAtom(display_, "WM_DELETE_WINDOW", False)),
      protocols_(XInternAtom(display_, "WM_PROTOCOLS", False)),
      grab_(display_),
      counts_(counts) {
    // A cursor of one transparent pixel: both its shape and its mask are 0.
    Pixmap empty = XCreatePixmap(display_, connection.root(), 1, 1, 1);
    GC clear = XCreateGC(display_, empty, 0, nullptr);
    XFillRectangle(display_, empty, clear, 0, 0, 1, 1);
    XFreeGC(display_, clear);
    XColor black{};
    blankCursor_ = XCreatePixmapCursor(display_, empty, empty, &black, &black, 0, 0);
    XFreePixmap(display_, empty);
}

WindowMirror::~WindowMirror() {
    // What is kept on the windows goes now, while the display it names is open.
    const bool lost = connection_.Lost();
    if (!lost) {
        grab_.Release();
    }
    for (const auto& [window, m] : Mirrors()) {
        if (!lost) {
            Destroy(*m);
        }
        windowing::SetBackendData(window, nullptr);
    }
    if (lost) {
        return;
    }
    XFreeGC(display_, gc_);
    XFreeCursor(display_, blankCursor_);
    XFlush(display_);
}

std::vector<HWND> WindowMirror::MirroredWindows() const {
    std::vector<HWND> out;
    for (HWND top : windowing::TopLevelWindows()) {
        if (!windowing::IsForeignWindow(top)) {
            out.push_back(top);
            continue;
        }
        for (HWND child : windowing::ChildrenOf(top)) {
            if (windowing::IsOwnWindow(child)) {
                out.push_back(child);
            }
        }
    }
    return out;
}

WindowMirror::Mirrored* WindowMirror::MirrorOf(HWND window) {
    return dynamic_cast<Mirrored*>(windowing::BackendDataOf(window));
}

std::vector<std::pair<HWND, WindowMirror::Mirrored*>> WindowMirror::Mirrors() const {
    std::vector<std::pair<HWND, Mirrored*>> out;
    for (HWND window : MirroredWindows()) {
        if (Mirrored* m = MirrorOf(window)) {
            out.emplace_back(window, m);
        }
    }
    return out;
}

HWND WindowMirror::OwnWindowOf(::Window id) const {
    for (const auto& [window, m] : Mirrors()) {
        if (m->id == id) {
            return window;
        }
    }
    return nullptr;
}

RECT WindowMirror::PlaceOf(HWND window) const {
    RECT place = windowing::ClientRectOnScreen(window);
    if (HWND parent = windowing::ParentOf(window)) {
        const RECT host = windowing::ClientRectOnScreen(parent);
        place = gdi::OffsetRectBy(place, -host.left, -host.top);
    }
    return place;
}

void WindowMirror::DescribeManaged(HWND window, ::Window id, const RECT& place) {
    Atom protocols[] = {deleteWindow_};
    XSetWMProtocols(display_, id, protocols, 1);
    // The layer places and sizes its windows itself: ask the window manager to keep both.
    XSizeHints* hints = XAllocSizeHints();
    if (hints != nullptr) {
        hints->flags = PPosition | USPosition | PMinSize | PMaxSize;
        hints->x = place.left;
        hints->y = place.top;
        hints->min_width = hints->max_width = static_cast<int>(Extent(place.left, place.right));
        hints->min_height = hints->max_height = static_cast<int>(Extent(place.top, place.bottom));
        XSetWMNormalHints(display_, id, hints);
        XFree(hints);
    }
    if (const Mirrored* owner = MirrorOf(windowing::OwnerOf(window))) {
        XSetTransientForHint(display_, id, owner->id);
    }
}

std::unique_ptr<WindowMirror::Mirrored> WindowMirror::Create(HWND window, const RECT& place) {
    const std::optional<windowing::WindowFacts> w = windowing::OwnWindowFacts(window);
    if (!w) {
        return nullptr;
    }
    HWND parent = w->parent;
    auto m = std::make_unique<Mirrored>();
    m->managed = IsManaged(w->style, parent, w->owner);
    m->hosted = parent != nullptr;
    m->rect = place;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = parent == nullptr && !m->managed ? True : False;
    attributes.event_mask = kEventMask;
    attributes.background_pixmap = None;  // until the first present, what was there stays
    attributes.border_pixel = 0;
    attributes.bit_gravity = NorthWestGravity;
    attributes.colormap = DefaultColormap(display_, DefaultScreen(display_));
    // A host may use another visual than ours: the child states its own.
    const ::Window xParent = parent != nullptr
                                 ? static_cast<::Window>(windowing::ValueFromHwnd(parent))
                                 : connection_.root();
    ErrorTrap trap(display_);
    m->id = XCreateWindow(
        display_, xParent, place.left, place.top, Extent(place.left, place.right),
        Extent(place.top, place.bottom), 0, connection_.depth(), InputOutput, connection_.visual(),
        CWOverrideRedirect | CWEventMask | CWBackPixmap | CWBorderPixel | CWBitGravity | CWColormap,
        &attributes);
    if (trap.Failed()) {
        m->id = 0;
        return m;
    }
    if (parent == nullptr) {
        m->title = WindowTitle{w->title, w->unicodeTitle};
        DescribeTopLevel(display_, m->id, w->className, m->title);
    }
    if (m->managed) {
        DescribeManaged(window, m->id, place);
    }
    m->image = std::make_unique<WindowImage>(connection_, counts_);
    return m;
}

void WindowMirror::Destroy(const Mirrored& m) {
    if (m.id == 0) {
        return;
    }
    if (!m.hosted) {
        XDestroyWindow(display_, m.id);
        return;
    }
    // The host may have destroyed its window, and ours with it, before the server's notice
    // reached us: that is no error.
    ErrorTrap trap(display_);
    XDestroyWindow(display_, m.id);
}

void WindowMirror::Forget(HWND window) {
    const Mirrored* m = MirrorOf(window);
    if (m == nullptr) {
        return;
    }
    if (!connection_.Lost()) {
        Destroy(*m);
    }
    std::erase(stacking_, m->id);
    if (focused_ == window) {
        focused_ = nullptr;
    }
    windowing::SetBackendData(window, nullptr);
}

void WindowMirror::Sync() {
    if (connection_.Lost()) {
        return;
    }
    for (HWND window : MirroredWindows()) {
        const bool shown = windowing::IsShown(window);
        const RECT place = PlaceOf(window);
        Mirrored* kept = MirrorOf(window);
        if (kept == nullptr) {
            if (!shown || !HasArea(place)) {
                continue;
            }
            kept = static_cast<Mirrored*>(windowing::SetBackendData(window, Create(window, place)));
            if (kept == nullptr) {
                continue;
            }
        }
        Mirrored& m = *kept;
        if (m.id == 0) {
            continue;  // the X parent is gone; the layer window follows it soon
        }
        if (!SameRect(m.rect, place)) {
            XMoveResizeWindow(display_, m.id, place.left, place.top,
                              Extent(place.left, place.right), Extent(place.top, place.bottom));
            m.rect = place;
        }
        ShowCursor(m);
        FollowTitle(window, m);
        const bool wanted = shown && HasArea(place);
        if (wanted && !m.mapped) {
            XMapWindow(display_, m.id);
            m.mapped = true;
        } else if (!wanted && m.mapped) {
            XUnmapWindow(display_, m.id);
            m.mapped = false;
            m.viewable = false;
        }
    }
    Restack();
    Focus();
    FollowGrab();
}

void WindowMirror::FollowGrab() {
    const gdi::Surface& screen = windowing::ScreenSurface();
    ::Window wanted = 0;
    for (const auto& [window, m] : Mirrors()) {
        const bool fullScreen = m->rect.left <= 0 && m->rect.top <= 0 &&
                                m->rect.right >= screen.width && m->rect.bottom >= screen.height;
        if (m->id != 0 && m->viewable && !m->managed && windowing::ParentOf(window) == nullptr &&
            fullScreen) {
            wanted = m->id;
        }
    }
    grab_.Follow(wanted, kernel::NowMs());
}

void WindowMirror::FollowTitle(HWND window, Mirrored& m) {
    const std::optional<windowing::WindowFacts> w = windowing::OwnWindowFacts(window);
    if (!w || w->parent != nullptr) {
        return;
    }
    WindowTitle now{w->title, w->unicodeTitle};
    if (now == m.title) {
        return;
    }
    m.title = std::move(now);
    DescribeTitle(display_, m.id, m.title);
}

void WindowMirror::ShowCursor(Mirrored& m) {
    const bool hidden = windowing::CursorIsHidden();
    if (hidden == m.cursorHidden) {
        return;
    }
    if (hidden) {
        XDefineCursor(display_, m.id, blankCursor_);
    } else {
        XUndefineCursor(display_, m.id);
    }
    m.cursorHidden = hidden;
}

void WindowMirror::Restack() {
    std::vector<::Window> order;
    for (HWND top : windowing::TopLevelWindows()) {
        const Mirrored* m = MirrorOf(top);
        if (m != nullptr && m->mapped && m->id != 0) {
            order.push_back(m->id);
        }
    }
    if (order == stacking_) {
        return;
    }
    for (::Window id : order) {
        XRaiseWindow(display_, id);
    }
    stacking_ = std::move(order);
}

void WindowMirror::Focus() {
    HWND foreground = windowing::ForegroundWindow();
    if (!windowing::IsOwnWindow(foreground)) {
        focused_ = nullptr;
        return;
    }
    const Mirrored* m = MirrorOf(foreground);
    if (foreground == focused_ || m == nullptr || !m->viewable) {
        return;
    }
    ErrorTrap trap(display_);
    XSetInputFocus(display_, m->id, RevertToParent, CurrentTime);
    if (!trap.Failed()) {
        focused_ = foreground;
    }
}

const gdi::Surface& WindowMirror::PictureOf(HWND window, bool all) {
    const gdi::Surface& own = *windowing::WindowSurface(window);
    for (HWND child : windowing::ChildrenOf(window)) {
        if (!windowing::IsShown(child)) {
            continue;
        }
        if (all) {
            windowing::ComposeWindowArea(window, composed_, own.Bounds());
        } else {
            for (const RECT& r : damage_.Rects()) {
                windowing::ComposeWindowArea(window, composed_, r);
            }
        }
        return composed_;
    }
    return own;
}

void WindowMirror::Present() {
    if (connection_.Lost()) {
        return;
    }
    for (const auto& [window, m] : Mirrors()) {
        // Taken from every window, so that a hidden one starts afresh when it is shown.
        windowing::TakeDamage(window, damage_, &moves_);
        if (m->id == 0) {
            continue;  // its X window never came or is gone with a foreign parent
        }
        const gdi::Surface& own = *windowing::WindowSurface(window);
        const bool all = m->image->WantsAll(own.width, own.height);
        if (m->viewable && (all || !damage_.IsEmpty() || !moves_.empty())) {
            if (!moves_.empty()) {
                CopiesReportExposures(m->covered);
            }
            m->image->Present(m->id, gc_, PictureOf(window, all), damage_, moves_);
        }
    }
    XFlush(display_);
}

bool WindowMirror::PresentOwed() const {
    for (const auto& [window, m] : Mirrors()) {
        if (windowing::HasDamage(window)) {
            return true;
        }
        const gdi::Surface& own = *windowing::WindowSurface(window);
        if (m->id != 0 && m->viewable && m->image->WantsAll(own.width, own.height)) {
            return true;
        }
    }
    return false;
}

bool WindowMirror::AdoptForeign(std::uint32_t id, RECT* screenRect) {
    if (connection_.Lost() || IsOwnXWindow(id)) {
        return false;
    }
    const ::Window window = id;
    ErrorTrap trap(display_);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0 || trap.Failed()) {
        return false;
    }
    int x = 0;
    int y = 0;
    ::Window child = 0;
    XTranslateCoordinates(display_, window, connection_.root(), 0, 0, &x, &y, &child);
    XSelectInput(display_, window, StructureNotifyMask);
    if (trap.Failed()) {
        return false;  // it went away meanwhile
    }
    *screenRect = RECT{x, y, x + attributes.width, y + attributes.height};
    foreign_[window] = windowing::HwndFromValue(id);
    return true;
}

HWND WindowMirror::WindowOf(::Window id) const {
    if (HWND own = OwnWindowOf(id)) {
        return own;
    }
    auto it = foreign_.find(id);
    return it != foreign_.end() ? it->second : nullptr;
}

::Window WindowMirror::XWindowOf(HWND window) const {
    const Mirrored* m = MirrorOf(window);
    return m != nullptr ? m->id : 0;
}

bool WindowMirror::IsOwnXWindow(::Window id) const {
    return OwnWindowOf(id) != nullptr;
}

std::vector<HWND> WindowMirror::Windows() const {
    std::vector<HWND> out = MirroredWindows();
    std::reverse(out.begin(), out.end());
    return out;
}

void WindowMirror::NoteMapped(::Window id, bool mapped) {
    if (Mirrored* m = MirrorOf(OwnWindowOf(id))) {
        m->viewable = mapped;
        if (mapped) {
            m->image->Forget();
        }
    }
}

void WindowMirror::NoteVisibility(::Window id, int state) {
    if (Mirrored* m = MirrorOf(OwnWindowOf(id))) {
        m->covered = state != VisibilityUnobscured;
    }
}

void WindowMirror::CopiesReportExposures(bool report) {
    if (report != copiesReportExposures_) {
        XSetGraphicsExposures(display_, gc_, report ? True : False);
        copiesReportExposures_ = report;
    }
}

void WindowMirror::NoteExposed(::Window id) {
    if (Mirrored* m = MirrorOf(OwnWindowOf(id))) {
        m->image->Forget();
    }
}

void WindowMirror::NoteDestroyed(::Window id) {
    // Our own destruction forgets the window first: one still here went by another hand.
    if (HWND window = OwnWindowOf(id)) {
        Mirrored* m = MirrorOf(window);
        // Destroyed along with a foreign parent, or by another program: nothing is left to
        // destroy.
        m->id = 0;
        m->mapped = false;
        m->viewable = false;
        std::erase(stacking_, id);
        if (!m->hosted) {
            // A top-level window goes with its X window, as if destroyed here: WM_DESTROY
            // runs, and a dialog ends as if cancelled instead of staying as a frame that
            // nothing reaches.
            DestroyWindow(window);
            PostMessageA(nullptr, WM_NULL, 0, 0);
        }
    }
    auto host = foreign_.find(id);
    if (host == foreign_.end()) {
        return;
    }
    HWND window = host->second;
    foreign_.erase(host);
    // The children of ours get WM_DESTROY as on Windows, when the host's window goes.
    windowing::DestroyForeignWindow(window);
}

void WindowMirror::NoteConfigured(::Window id) {
    HWND window = OwnWindowOf(id);
    Mirrored* m = MirrorOf(window);
    if (m == nullptr || !m->managed) {
        return;
    }
    int x = 0;
    int y = 0;
    ::Window child = 0;
    ErrorTrap trap(display_);
    XTranslateCoordinates(display_, id, connection_.root(), 0, 0, &x, &y, &child);
    if (trap.Failed() || (x == m->rect.left && y == m->rect.top)) {
        return;
    }
    m->rect = gdi::OffsetRectBy(m->rect, x - m->rect.left, y - m->rect.top);
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool WindowMirror::IsCloseRequest(const XClientMessageEvent& event) const {
    return event.message_type == protocols_ && event.format == 32 &&
           static_cast<Atom>(event.data.l[0]) == deleteWindow_;
}

}  // namespace plat::x11
