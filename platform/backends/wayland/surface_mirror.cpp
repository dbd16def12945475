/*
 * Keeps one Wayland surface for each shown top-level window of the program and copies the window's
 * pixels to it. Sync compares the windows with their Mirrored records and makes, drops or remakes
 * surfaces; Present then sends what changed, through two shared-memory buffers per surface. The
 * compositor's events come back through the listeners in Mirrored, which only set flags or post
 * messages, and Present reads those flags on its next pass. The input side uses WindowOf, OriginOf
 * and RootOf to get from a surface back to a window and its place on the screen. The Compositor is
 * held by reference and must outlive the mirror.
 */
#include "backends/wayland/surface_mirror.h"

#include <algorithm>
#include <optional>
#include <string>

#include "gdi/region.h"
#include "text/codepage.h"
#include "w32/user.h"

namespace plat::wayland {
namespace {

constexpr const char* kLayerNamespace = "savers";
// The program's name, as xdg toplevels give it to the compositor.
constexpr const char* kAppId = "savers";

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A window without area gets no surface, since neither a buffer nor a layer surface could be made
// in its size.
bool HasArea(const RECT& r) {
    return r.right > r.left && r.bottom > r.top;
}

// A window larger than the screen counts as covering it: on a 1920 by 1080 screen, (-4, -4, 1924,
// 1084) does, while (0, 0, 1920, 1079) does not.
bool CoversScreen(const RECT& r) {
    const gdi::Surface& screen = windowing::ScreenSurface();
    return r.left <= 0 && r.top <= 0 && r.right >= screen.width && r.bottom >= screen.height;
}

}  // namespace

// The Wayland side of one window, owned by the window's record through SetBackendData. Create
// gives it one role: a sub-surface, a layer surface or an xdg toplevel, and the pointers of the
// other roles stay null. The listeners hold its raw address, so it must stay where it is until its
// proxies are destroyed.
struct SurfaceMirror::Mirrored : windowing::BackendData {
    wl_surface* surface = nullptr;
    zwlr_layer_surface_v1* layer = nullptr;
    xdg_surface* xdgSurface = nullptr;
    xdg_toplevel* toplevel = nullptr;
    wl_subsurface* subsurface = nullptr;
    wl_callback* frame = nullptr;  // the compositor has not yet shown the last picture
    HWND window = nullptr;
    HWND host = nullptr;  // the window whose surface this one is a sub-surface of
    wl_surface* hostSurface = nullptr;
    // Present attaches no picture before this is set: the shells require the first configure to be
    // acknowledged first.
    bool configured = false;
    RECT rect{};  // on the screen
    std::unique_ptr<ShmBuffer> buffers[2];
    // What changed on the window since each buffer last took its picture.
    gdi::Damage stale[2];
    // A new buffer holds no picture, so its first use copies the whole window.
    bool staleAll[2] = {true, true};
    gdi::Damage pending;  // not yet sent to the compositor
    bool pendingAll = true;

    // Role objects go before the wl_surface they are built on, and the toplevel before its
    // xdg_surface, as the protocols demand. The frame callback goes too, or FrameDone could later
    // run on freed memory.
    ~Mirrored() override {
        if (frame != nullptr) {
            wl_callback_destroy(frame);
        }
        if (toplevel != nullptr) {
            xdg_toplevel_destroy(toplevel);
        }
        if (xdgSurface != nullptr) {
            xdg_surface_destroy(xdgSurface);
        }
        if (layer != nullptr) {
            zwlr_layer_surface_v1_destroy(layer);
        }
        if (subsurface != nullptr) {
            wl_subsurface_destroy(subsurface);
        }
        buffers[0].reset();
        buffers[1].reset();
        if (surface != nullptr) {
            wl_surface_destroy(surface);
        }
    }

    // The size that the compositor proposes is ignored: the layer decides how large its windows
    // are.
    static void LayerConfigure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t,
                               uint32_t) {
        zwlr_layer_surface_v1_ack_configure(layer, serial);
        static_cast<Mirrored*>(data)->configured = true;
    }
    // Posted, not done here: destroying the window now would free this record while its own event
    // is being dispatched.
    static void LayerClosed(void* data, zwlr_layer_surface_v1*) {
        PostMessageA(static_cast<Mirrored*>(data)->window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    static void SurfaceConfigure(void* data, xdg_surface* surface, uint32_t serial) {
        xdg_surface_ack_configure(surface, serial);
        static_cast<Mirrored*>(data)->configured = true;
    }
    static void ToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
    static void ToplevelClose(void* data, xdg_toplevel*) {
        PostMessageA(static_cast<Mirrored*>(data)->window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    // Clearing the frame lets Present send the next picture. Until then the window's damage
    // gathers in pending.
    static void FrameDone(void* data, wl_callback* callback, uint32_t) {
        auto* m = static_cast<Mirrored*>(data);
        wl_callback_destroy(callback);
        m->frame = nullptr;
    }
};

SurfaceMirror::SurfaceMirror(Compositor& compositor) : compositor_(compositor) {}

// Dropping a window's data destroys its surface, and the flush sends those requests while the
// connection is still there.
SurfaceMirror::~SurfaceMirror() {
    for (HWND window : windowing::TopLevelWindows()) {
        if (MirrorOf(window) != nullptr) {
            windowing::SetBackendData(window, nullptr);
        }
    }
    compositor_.Flush();
}

// Null when the window has no data or the data is not a Mirrored, so callers can use it as the
// test for having a surface.
SurfaceMirror::Mirrored* SurfaceMirror::MirrorOf(HWND window) {
    return dynamic_cast<Mirrored*>(windowing::BackendDataOf(window));
}

namespace {

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Whether window is owned by owner, or by a window that it owns.
bool OwnedBy(HWND window, HWND owner) {
    // The bound ends the walk should the chain of owners ever form a loop.
    for (int depth = 0; window != nullptr && depth < 64; ++depth) {
        const std::optional<windowing::WindowFacts> w = windowing::OwnWindowFacts(window);
        if (!w) {
            return false;
        }
        if (w->owner == owner) {
            return true;
        }
        window = w->owner;
    }
    return false;
}

}  // namespace

// The list runs from the bottom of the stack to the top, so stepping back from the window meets
// the nearest one below first. A candidate must already have a surface and be shown. With a saver
// window, a dialog it owns and a message box owned by the dialog, the box gets the dialog as host
// and the dialog gets the saver window.
HWND SurfaceMirror::HostOf(HWND window) {
    const std::optional<windowing::WindowFacts> w = windowing::OwnWindowFacts(window);
    if (!w) {
        return nullptr;
    }
    const std::vector<HWND> order = windowing::TopLevelWindows();
    auto at = std::find(order.begin(), order.end(), window);
    const RECT place = windowing::ClientRectOnScreen(window);
    // The nearest window below that it belongs to.
    while (at != order.begin()) {
        HWND below = *--at;
        const std::optional<windowing::WindowFacts> b = windowing::OwnWindowFacts(below);
        if (!b || MirrorOf(below) == nullptr || !windowing::IsShown(below)) {
            continue;
        }
        // Two windows without an owner also compare equal here, so for them the position alone
        // decides.
        if (OwnedBy(window, below) ||
            (w->owner == b->owner && Inside(place, windowing::ClientRectOnScreen(below)))) {
            return below;
        }
    }
    return nullptr;
}

// Follows the host links upward, because a sub-surface does not get the keyboard's focus itself:
// from a message box over a dialog over the saver window, the answer is the saver window. A window
// without a surface or host is its own root.
HWND SurfaceMirror::RootOf(HWND window) const {
    for (int depth = 0; depth < 64; ++depth) {
        const Mirrored* m = MirrorOf(window);
        if (m == nullptr || m->host == nullptr) {
            return window;
        }
        window = m->host;
    }
    return window;
}

// Picks the role in a fixed order: sub-surface when there is a host with a surface, then layer
// surface for a topmost window, then xdg toplevel. Returns null when the window's facts cannot be
// had or no role is possible. The surface still has no picture on return; Present attaches the
// first one.
std::unique_ptr<SurfaceMirror::Mirrored> SurfaceMirror::Create(HWND window, const RECT& place,
                                                               HWND host) {
    const std::optional<windowing::WindowFacts> w = windowing::OwnWindowFacts(window);
    if (!w) {
        return nullptr;
    }
    auto m = std::make_unique<Mirrored>();
    m->window = window;
    m->rect = place;
    m->surface = wl_compositor_create_surface(compositor_.compositor());
    const bool fullScreen = CoversScreen(place);
    if (const Mirrored* h = MirrorOf(host); h != nullptr) {
        m->host = host;
        m->hostSurface = h->surface;
        m->subsurface =
            wl_subcompositor_get_subsurface(compositor_.subcompositor(), m->surface, h->surface);
        // A sub-surface is placed relative to its host: with the host at (100, 50) and the window
        // at (120, 90), it goes to (20, 40).
        wl_subsurface_set_position(m->subsurface, place.left - h->rect.left,
                                   place.top - h->rect.top);
        // Its pictures go out by themselves, not with its host's.
        wl_subsurface_set_desync(m->subsurface);
        // Sub-surfaces get no configure event, so waiting for one would keep the window blank for
        // good.
        m->configured = true;
    } else if (compositor_.layerShell() != nullptr && windowing::StacksAsTopmost(window)) {
        m->layer = zwlr_layer_shell_v1_get_layer_surface(
            compositor_.layerShell(), m->surface, compositor_.output(),
            ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, kLayerNamespace);
        // Static because libwayland keeps the listener's address and not a copy.
        static const zwlr_layer_surface_v1_listener listener{Mirrored::LayerConfigure,
                                                             Mirrored::LayerClosed};
        zwlr_layer_surface_v1_add_listener(m->layer, &listener, m.get());
        if (fullScreen) {
            zwlr_layer_surface_v1_set_anchor(m->layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP |
                                                           ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                                           ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                                           ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
            // Over the panels too, not beside them.
            zwlr_layer_surface_v1_set_exclusive_zone(m->layer, -1);
        } else {
            zwlr_layer_surface_v1_set_anchor(
                m->layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
            // The margins run top, right, bottom, left. With the anchor in the top left corner,
            // the top and left ones act as the window's position.
            zwlr_layer_surface_v1_set_margin(m->layer, place.top, 0, 0, place.left);
        }
        zwlr_layer_surface_v1_set_size(m->layer, static_cast<uint32_t>(place.right - place.left),
                                       static_cast<uint32_t>(place.bottom - place.top));
        // The keyboard's input goes to it alone while it is shown.
        zwlr_layer_surface_v1_set_keyboard_interactivity(m->layer, 1);
    } else if (compositor_.wmBase() != nullptr) {
        m->xdgSurface = xdg_wm_base_get_xdg_surface(compositor_.wmBase(), m->surface);
        static const xdg_surface_listener surfaceListener{Mirrored::SurfaceConfigure};
        xdg_surface_add_listener(m->xdgSurface, &surfaceListener, m.get());
        m->toplevel = xdg_surface_get_toplevel(m->xdgSurface);
        // configure_bounds and wm_capabilities are not sent to version 1.
        static const xdg_toplevel_listener toplevelListener{
            Mirrored::ToplevelConfigure, Mirrored::ToplevelClose, nullptr, nullptr};
        xdg_toplevel_add_listener(m->toplevel, &toplevelListener, m.get());
        xdg_toplevel_set_app_id(m->toplevel, kAppId);
        // An owner shown as a layer surface has no toplevel, and then no parent is set.
        if (const Mirrored* owner = MirrorOf(w->owner); owner != nullptr && owner->toplevel) {
            xdg_toplevel_set_parent(m->toplevel, owner->toplevel);
        }
        if (fullScreen) {
            xdg_toplevel_set_fullscreen(m->toplevel, compositor_.output());
        } else {
            // The layer sizes its windows itself; a compositor floats a window of one size.
            const int width = place.right - place.left;
            const int height = place.bottom - place.top;
            xdg_toplevel_set_min_size(m->toplevel, width, height);
            xdg_toplevel_set_max_size(m->toplevel, width, height);
        }
    } else {
        wl_surface_destroy(m->surface);
        // Cleared so that the destructor does not destroy the surface a second time.
        m->surface = nullptr;
        return nullptr;
    }
    if (m->toplevel != nullptr) {
        // The title is stored in the ANSI code page, while xdg-shell takes UTF-8.
        xdg_toplevel_set_title(
            m->toplevel, text::ToUtf8(text::DecodeText(text::AnsiCodePage(), w->title)).c_str());
    }
    wl_surface_set_user_data(m->surface, m.get());
    // The first commit, without a picture, asks the compositor for the surface's configure;
    // the position of a sub-surface takes effect with its host's next commit.
    wl_surface_commit(m->surface);
    if (m->subsurface != nullptr) {
        wl_surface_commit(m->hostSurface);
    }
    return m;
}

void SurfaceMirror::Forget(HWND window) {
    if (MirrorOf(window) != nullptr) {
        windowing::SetBackendData(window, nullptr);
        // Without a flush the destroy requests would wait in the client's buffer, and the surface
        // would stay on the screen.
        compositor_.Flush();
    }
}

// Goes through the windows from the bottom up, so that a host has its new surface before HostOf
// looks for it on behalf of a window above. Calling it again with nothing changed sends nothing
// for surfaces already in place.
void SurfaceMirror::Sync() {
    if (compositor_.Lost()) {
        return;
    }
    for (HWND window : windowing::TopLevelWindows()) {
        if (!windowing::IsOwnWindow(window)) {
            continue;
        }
        const RECT place = windowing::ClientRectOnScreen(window);
        const bool wanted = windowing::IsShown(window) && HasArea(place);
        Mirrored* m = MirrorOf(window);
        const HWND host = wanted ? HostOf(window) : nullptr;
        const Mirrored* h = MirrorOf(host);
        if (m != nullptr && (!wanted || !SameRect(m->rect, place) || m->host != host ||
                             (h != nullptr && m->hostSurface != h->surface))) {
            // Hidden, moved or resized, or over another window now: a surface of the layer
            // shell cannot be moved by its client after its first configure in every
            // compositor, so it is made anew where the window is now.
            windowing::SetBackendData(window, nullptr);
            m = nullptr;
        }
        if (m == nullptr && wanted) {
            // When Create returns null the window stays without a surface, and the next Sync tries
            // again.
            windowing::SetBackendData(window, Create(window, place, host));
        }
    }
}

// Sends at most one picture of one window. New damage is first moved into pending, then a free
// buffer is brought up to date and committed. Each early return leaves pending as it is, so no
// change is lost, only delayed.
void SurfaceMirror::Present(HWND window, Mirrored& m) {
    windowing::TakeDamage(window, damage_);
    for (const RECT& r : damage_.Rects()) {
        m.pending.Add(r);
    }
    if (!m.configured || m.frame != nullptr || (!m.pendingAll && m.pending.IsEmpty())) {
        return;
    }
    const gdi::Surface& own = *windowing::WindowSurface(window);
    std::unique_ptr<ShmBuffer>* free = nullptr;
    int index = 0;
    // Looks at both buffers even after a free one is found, so that each missing one is made. A
    // busy buffer of the wrong size is kept until the compositor releases it, and is replaced on a
    // later pass.
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<ShmBuffer>& b = m.buffers[i];
        if (b != nullptr && (b->width() != own.width || b->height() != own.height) && !b->Busy()) {
            b.reset();
        }
        if (b == nullptr) {
            b = ShmBuffer::Create(compositor_.shm(), own.width, own.height);
            m.staleAll[i] = true;
            m.stale[i].Clear();
        }
        if (free == nullptr && b != nullptr && !b->Busy() && b->width() == own.width &&
            b->height() == own.height) {
            free = &b;
            index = i;
        }
    }
    if (free == nullptr) {
        return;  // both are still the compositor's: the damage waits for a release
    }
    ShmBuffer& buffer = **free;
    // What this buffer lacks: the changes since it was last drawn, and the new ones.
    const bool all = m.pendingAll || m.staleAll[index];
    // From here on damage_ is reused for the areas to copy; the window's new damage is already in
    // pending.
    damage_.Clear();
    if (!all) {
        for (const RECT& r : m.stale[index].Rects()) {
            damage_.Add(r);
        }
        for (const RECT& r : m.pending.Rects()) {
            damage_.Add(r);
        }
    }
    const gdi::Surface& picture =
        windowing::ShownPicture(window, composed_, all ? nullptr : &damage_.Rects());
    auto copy = [&](const RECT& r) {
        // Clipped because damage may reach past the picture, and the row copy checks no bounds.
        const RECT c = gdi::IntersectRects(r, picture.Bounds());
        for (LONG y = c.top; y < c.bottom; ++y) {
            std::copy(picture.Row(y) + c.left, picture.Row(y) + c.right, buffer.Row(y) + c.left);
        }
    };
    if (all) {
        copy(picture.Bounds());
    } else {
        for (const RECT& r : damage_.Rects()) {
            copy(r);
        }
    }
    wl_surface_attach(m.surface, buffer.buffer(), 0, 0);
    // Only the new changes are reported, not the stale areas also copied: the compositor already
    // took those from the other buffer. If A went out in buffer 0 and B now goes out in buffer 1,
    // buffer 1 is given A and B, but the damage names B alone.
    if (m.pendingAll) {
        wl_surface_damage_buffer(m.surface, 0, 0, own.width, own.height);
    } else {
        for (const RECT& r : m.pending.Rects()) {
            wl_surface_damage_buffer(m.surface, r.left, r.top, r.right - r.left, r.bottom - r.top);
        }
    }
    // The callback must be requested before the commit, as it belongs to the state that the commit
    // applies.
    m.frame = wl_surface_frame(m.surface);
    static const wl_callback_listener frameListener{Mirrored::FrameDone};
    wl_callback_add_listener(m.frame, &frameListener, &m);
    wl_surface_commit(m.surface);
    // Set until Release runs. Writing to the buffer before then could change a picture while the
    // compositor reads it.
    buffer.MarkBusy();
    // The other buffer lacks what this one just took.
    const int other = 1 - index;
    if (m.pendingAll) {
        m.staleAll[other] = true;
    } else {
        for (const RECT& r : m.pending.Rects()) {
            m.stale[other].Add(r);
        }
    }
    // This buffer now holds the current picture, and everything pending has been sent.
    m.stale[index].Clear();
    m.staleAll[index] = false;
    m.pending.Clear();
    m.pendingAll = false;
}

void SurfaceMirror::Present() {
    if (compositor_.Lost()) {
        return;
    }
    for (HWND window : windowing::TopLevelWindows()) {
        if (Mirrored* m = MirrorOf(window)) {
            Present(window, *m);
        } else if (windowing::IsOwnWindow(window)) {
            // Taken from every window, so that a hidden one starts afresh when it is shown.
            windowing::TakeDamage(window, damage_);
        }
    }
    compositor_.Flush();
}

// Compares addresses over the program's windows, so a surface that is not in the mirror, such as
// the pointer's probe, gives null.
HWND SurfaceMirror::WindowOf(wl_surface* surface) const {
    if (surface == nullptr) {
        return nullptr;
    }
    for (HWND window : windowing::TopLevelWindows()) {
        if (const Mirrored* m = MirrorOf(window); m != nullptr && m->surface == surface) {
            return window;
        }
    }
    return nullptr;
}

// Gives the place the surface was made for, not where the window may have moved since; Sync brings
// the two together. A window without a surface gives (0, 0).
POINT SurfaceMirror::OriginOf(HWND window) const {
    const Mirrored* m = MirrorOf(window);
    return m != nullptr ? POINT{m->rect.left, m->rect.top} : POINT{0, 0};
}

std::vector<HWND> SurfaceMirror::Windows() const {
    std::vector<HWND> out;
    for (HWND window : windowing::TopLevelWindows()) {
        if (MirrorOf(window) != nullptr) {
            out.push_back(window);
        }
    }
    // The window list has the bottom window first, and callers expect the topmost first.
    std::reverse(out.begin(), out.end());
    return out;
}

// Follows the order of Windows, so restacking alone can change the list that Registration compares
// with the last one.
std::vector<WindowName> SurfaceMirror::Names() const {
    std::vector<WindowName> out;
    for (HWND window : Windows()) {
        if (const std::optional<windowing::WindowFacts> w = windowing::OwnWindowFacts(window)) {
            out.emplace_back(w->className, w->title);
        }
    }
    return out;
}

}  // namespace plat::wayland
