#include "backends/wayland/wayland.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

#include "backends/wayland/compositor.h"
#include "backends/wayland/keyboard.h"
#include "backends/wayland/pointer.h"
#include "backends/wayland/registration.h"
#include "backends/wayland/screen_copy.h"
#include "backends/wayland/shm_buffer.h"
#include "backends/wayland/surface_mirror.h"
#include "environment/environment.h"
#include "gdi/desktop.h"
#include "kernel/clock.h"
#include "w32/kernel.h"
#include "w32/user.h"
#include "windowing/backend_view.h"

namespace plat::wayland {
namespace {

// While the queue never empties, events are read and pictures pushed this often; the
// compositor's frame callbacks decide when a surface takes its next picture.
constexpr std::uint64_t kPollEveryMs = 4;
// The handle of another program's window: its process id in these bits, never a handle of
// the layer's own table.
constexpr std::uint32_t kOtherProgramBit = 0x40000000;
// How long the start waits for the compositor to show the pointer's probe.
constexpr int kProbeMs = 500;

struct Session {
    std::unique_ptr<Compositor> compositor;
    std::unique_ptr<SurfaceMirror> mirror;
    std::unique_ptr<Keyboard> keyboard;
    std::unique_ptr<Pointer> pointer;
    std::unique_ptr<Registration> registration;
    // The handles of other programs' windows that FindWindowA gave.
    std::set<std::uint32_t> others;
    std::uint64_t lastPoll = 0;
    bool busy = false;  // inside the backend: window procedures it calls may read the queue
    bool endedAfterLoss = false;
};

Session& State() {
    static Session session;
    return session;
}

bool Lost() {
    const Session& s = State();
    return s.compositor == nullptr || s.compositor->Lost();
}

// The keyboard and the pointer follow the seat's devices (a keyboard plugged in later).
void FollowSeat() {
    Session& s = State();
    if (!s.compositor->TakeSeatChange() || s.compositor->seat() == nullptr) {
        return;
    }
    const uint32_t caps = s.compositor->seatCapabilities();
    const bool keyboard = (caps & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    const bool pointer = (caps & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (keyboard != (s.keyboard != nullptr)) {
        s.keyboard = keyboard ? std::make_unique<Keyboard>(s.compositor->seat(), *s.mirror)
                              : nullptr;
    }
    if (pointer != (s.pointer != nullptr)) {
        s.pointer =
            pointer ? std::make_unique<Pointer>(s.compositor->seat(), *s.mirror) : nullptr;
    }
}

// Every window of this program goes through DestroyWindow, topmost first, so that
// WM_DESTROY runs as in a normal end; a modal loop waiting in GetMessageA is woken.
bool EndAfterLoss() {
    Session& s = State();
    if (s.endedAfterLoss) {
        return false;
    }
    s.endedAfterLoss = true;
    std::fputs("savers: the connection to the Wayland compositor was lost\n", stderr);
    std::vector<HWND> windows = windowing::TopLevelWindows();
    std::reverse(windows.begin(), windows.end());
    for (HWND window : windows) {
        if (windowing::IsOwnWindow(window)) {
            DestroyWindow(window);
        }
    }
    PostMessageA(nullptr, WM_NULL, 0, 0);
    return true;
}

// Dispatches what the compositor sent (waiting up to timeoutMs for it); returns whether
// anything came.
bool TakeEvents(int timeoutMs) {
    Session& s = State();
    const int n = s.compositor->Dispatch(timeoutMs);
    FollowSeat();
    return n > 0;
}

void Show() {
    Session& s = State();
    if (Lost()) {
        return;
    }
    s.mirror->Sync();
    if (s.pointer != nullptr) {
        s.pointer->FollowCursor();
    }
    s.registration->Publish(s.mirror->Names());
    s.mirror->Present();
}

// Where the pointer is, before any window exists: a surface that shows nothing covers the
// output for one frame, and the pointer's entry into it tells its place. When that does not
// come (another client's surface lies over it), the pointer's first entry into a window
// tells it, without a move: a moved pointer is then seen by its next motion.
void LearnPointer() {
    Session& s = State();
    Compositor& c = *s.compositor;
    if (s.pointer == nullptr || c.layerShell() == nullptr) {
        return;
    }
    const SIZE size = c.outputSize();
    std::unique_ptr<ShmBuffer> clear =
        ShmBuffer::Create(c.shm(), size.cx, size.cy, WL_SHM_FORMAT_ARGB8888);
    if (clear == nullptr) {
        return;
    }
    s.pointer->SetQuietUntilPlaced();
    wl_surface* surface = wl_compositor_create_surface(c.compositor());
    zwlr_layer_surface_v1* layer = zwlr_layer_shell_v1_get_layer_surface(
        c.layerShell(), surface, c.output(), ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "savers-probe");
    struct Probe {
        bool configured = false;
        bool shown = false;
        bool closed = false;
    } probe;
    static const zwlr_layer_surface_v1_listener layerListener{
        [](void* data, zwlr_layer_surface_v1* l, uint32_t serial, uint32_t, uint32_t) {
            zwlr_layer_surface_v1_ack_configure(l, serial);
            static_cast<Probe*>(data)->configured = true;
        },
        [](void* data, zwlr_layer_surface_v1*) { static_cast<Probe*>(data)->closed = true; }};
    zwlr_layer_surface_v1_add_listener(layer, &layerListener, &probe);
    zwlr_layer_surface_v1_set_anchor(
        layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                   ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_exclusive_zone(layer, -1);
    wl_surface_commit(surface);
    c.DispatchUntil([&] { return probe.configured || probe.closed; }, kProbeMs);
    if (probe.configured && !probe.closed) {
        wl_surface_attach(surface, clear->buffer(), 0, 0);
        wl_surface_damage_buffer(surface, 0, 0, size.cx, size.cy);
        wl_callback* frame = wl_surface_frame(surface);
        static const wl_callback_listener frameListener{
            [](void* data, wl_callback*, uint32_t) { static_cast<Probe*>(data)->shown = true; }};
        wl_callback_add_listener(frame, &frameListener, &probe);
        wl_surface_commit(surface);
        // Shown, then one more exchange for the entry that the compositor sends after it. A
        // compositor may send no frame for a surface that another one covers (a running
        // saver's): the wait is bounded.
        if (c.DispatchUntil([&] { return probe.shown || probe.closed; }, kProbeMs)) {
            c.Roundtrip();
        }
        wl_callback_destroy(frame);
    }
    zwlr_layer_surface_v1_destroy(layer);
    wl_surface_destroy(surface);
    c.Roundtrip();
}

bool Connect() {
    Session& s = State();
    if (s.compositor == nullptr) {
        s.compositor = Compositor::Open();
    }
    return s.compositor != nullptr;
}

windowing::Availability Availability() {
    const char* name = environment::Value(environment::Variable::WaylandDisplay);
    if (name == nullptr || *name == '\0') {
        return windowing::Availability::Absent;
    }
    // A socket's name is looked for in the runtime folder; without one there is nothing to
    // reach (and the client library would say so on stderr besides the program's own line).
    const char* runtime = environment::Value(environment::Variable::RuntimeDir);
    if (name[0] != '/' && (runtime == nullptr || *runtime == '\0')) {
        return windowing::Availability::Unreachable;
    }
    return Connect() ? windowing::Availability::Ready : windowing::Availability::Unreachable;
}

void Start() {
    Session& s = State();
    if (!Connect()) {
        std::fputs("savers: cannot connect to the Wayland compositor\n", stderr);
        ExitProcess(1);
    }
    kernel::UseRealTimeClock();
    kernel::StartCalendarFromEnvironment();
    const SIZE size = s.compositor->outputSize();
    // The desktop as the compositor shows it, taken before any surface of ours is shown.
    std::optional<gdi::Surface> desktop = CopyOutput(*s.compositor);
    windowing::ScreenSurface() = desktop && desktop->width == size.cx &&
                                         desktop->height == size.cy
                                     ? std::move(*desktop)
                                     : gdi::DesktopPicture(size.cx, size.cy);
    s.mirror = std::make_unique<SurfaceMirror>(*s.compositor);
    s.registration = std::make_unique<Registration>();
    FollowSeat();
    LearnPointer();
}

void Poll() {
    Session& s = State();
    if (s.mirror == nullptr || s.busy) {
        return;
    }
    const std::uint64_t now = kernel::NowMs();
    if (now - s.lastPoll < kPollEveryMs) {
        return;
    }
    s.busy = true;
    s.lastPoll = now;
    TakeEvents(0);
    if (Lost()) {
        EndAfterLoss();
    } else {
        Show();
    }
    s.busy = false;
}

bool WaitForEvents() {
    Session& s = State();
    if (s.mirror == nullptr) {
        return windowing::AdvanceToNextEvent();
    }
    s.busy = true;
    bool happened = TakeEvents(0);
    if (!happened) {
        Show();
        happened = TakeEvents(Lost() ? 0 : windowing::MsToNextEvent());
    }
    if (Lost()) {
        happened = EndAfterLoss() || happened;
    }
    s.busy = false;
    return happened || !Lost() || windowing::MsToNextEvent() >= 0;
}

void Finish() {
    Session& s = State();
    s.keyboard.reset();
    s.pointer.reset();
    s.mirror.reset();
    s.registration.reset();
    s.compositor.reset();
}

void Reset() {
    Finish();
    State() = Session{};
}

void WindowEvent(HWND window, windowing::WindowEvent event) {
    Session& s = State();
    if (s.mirror != nullptr && event == windowing::WindowEvent::Destroyed) {
        s.mirror->Forget(window);
    }
}

std::uint32_t FindDisplayWindow(const char* className, const char* title) {
    if (State().registration == nullptr) {
        return 0;
    }
    const pid_t pid = State().registration->Find(className, title);
    if (pid <= 0) {
        return 0;
    }
    const std::uint32_t handle = kOtherProgramBit | static_cast<std::uint32_t>(pid);
    State().others.insert(handle);
    return handle;
}

// Another program's window is known by the handle that FindWindowA gave, while that
// program lives; it covers the screen, as far as this program can tell. No other handle
// names a window here: Wayland shows a client no other client's surfaces, so a preview's
// host window cannot be found.
bool FindForeignWindow(std::uint32_t handle, RECT* screenRect) {
    if (State().others.count(handle) == 0 ||
        !Registration::IsLive(static_cast<pid_t>(handle & ~kOtherProgramBit))) {
        return false;
    }
    const gdi::Surface& screen = windowing::ScreenSurface();
    *screenRect = RECT{0, 0, screen.width, screen.height};
    return true;
}

}  // namespace

const windowing::BackendDriver kWaylandDriver{
    .name = "wayland",
    .availability = Availability,
    .unreachableNote = "cannot connect to the Wayland compositor that WAYLAND_DISPLAY names",
    .start = Start,
    .waitForEvents = WaitForEvents,
    .finish = Finish,
    .reset = Reset,
    .poll = Poll,
    .windowEvent = WindowEvent,
    .findForeignWindow = FindForeignWindow,
    .findDisplayWindow = FindDisplayWindow};

}  // namespace plat::wayland
