// The layer's headers come before X's, whose macros (CursorShape, None) would hit them.
#include "environment/environment.h"
#include "gdi/desktop.h"
#include "kernel/clock.h"
#include "kernel/names.h"
#include "kernel/process.h"
#include "w32/kernel.h"
#include "w32/user.h"
#include "windowing/backend_view.h"
#include "windowing/frame_pacing.h"

#include "backends/x11/x11.h"

#include <X11/XKBlib.h>
#include <poll.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

#include "backends/x11/connection.h"
#include "backends/x11/daemon_settings.h"
#include "backends/x11/display_windows.h"
#include "backends/keysyms/keysyms.h"
#include "backends/x11/pixel_format.h"
#include "backends/x11/saver_registration.h"
#include "backends/x11/stored_desktop.h"
#include "backends/x11/termination.h"
#include "backends/x11/window_mirror.h"

namespace plat::x11 {
namespace {

// While the queue never empties, the display's input is looked at this often.
constexpr std::uint64_t kPollEveryUs = 4000;
// A grab that another program holds is tried again this often.
constexpr std::uint64_t kGrabRetryEveryUs = 50000;

struct Session {
    std::unique_ptr<Connection> connection;
    PresentCounts counts;
    bool counting = false;  // PLATFORM_PRESENT_STATS asks for the counts at the end
    std::unique_ptr<WindowMirror> mirror;
    std::unique_ptr<DisplayWindows> others;
    std::unique_ptr<SaverRegistration> registration;
    std::unique_ptr<TerminationPipe> termination;
    std::uint64_t lastPollUs = 0;
    int closeRequests = 0;  // SIGTERMs not yet acted on
    bool closeAsked = false;
    bool endedAfterLoss = false;
    bool busy = false;  // inside the backend: window procedures it calls may read the queue
    // What a WM_HELP from another program points at; it outlives the posted message.
    HELPINFO carriedHelp{};
};

Session& State() {
    static Session session;
    return session;
}

bool Lost() {
    const Session& s = State();
    return s.connection == nullptr || s.connection->Lost();
}

// Every window of this program on the display goes through DestroyWindow, topmost first,
// so that WM_DESTROY runs as in a normal end. A modal loop (a dialog's) waiting in
// GetMessageA is woken to find its window gone.
void DestroyOurWindows() {
    for (HWND window : State().mirror->Windows()) {
        if (windowing::IsOwnWindow(window)) {
            DestroyWindow(window);
        }
    }
    PostMessageA(nullptr, WM_NULL, 0, 0);
}

// The window that a close request goes to: the active window, else the topmost shown
// window of this program (a preview inside its host).
HWND CloseTarget() {
    HWND foreground = windowing::ForegroundWindow();
    if (windowing::IsOwnWindow(foreground) && windowing::IsShown(foreground)) {
        return foreground;
    }
    for (HWND window : State().mirror->Windows()) {
        if (windowing::IsShown(window)) {
            return window;
        }
    }
    return nullptr;
}

// The first SIGTERM closes the way the user would (WM_CLOSE: a saver window goes, a
// dialog cancels); a further one destroys what is left. A run that a SIGTERM ended ends
// by that signal once its clean-up is done, as the program's host expects. The requests
// are those that the last read of the pipe counted.
bool ServiceTermination() {
    Session& s = State();
    if (s.closeRequests == 0) {
        return false;
    }
    kernel::EndBySignal(SIGTERM);
    if (s.closeAsked) {
        s.closeRequests = 0;
        DestroyOurWindows();
        return true;
    }
    HWND target = CloseTarget();
    if (target == nullptr) {
        return false;  // no window yet: the request waits for one
    }
    s.closeRequests = 0;
    s.closeAsked = true;
    PostMessageA(target, WM_CLOSE, 0, 0);
    return true;
}

// True the first time: the windows were destroyed now.
bool EndAfterLoss() {
    Session& s = State();
    if (s.endedAfterLoss) {
        return false;
    }
    s.endedAfterLoss = true;
    DestroyOurWindows();
    return true;
}

void MoveCursorTo(int x, int y) {
    const POINT now = windowing::CursorScreenPos();
    if (now.x != x || now.y != y) {
        windowing::QueueMouseMove(POINT{x, y});
    }
}

void TakeButton(const XButtonEvent& e, bool down) {
    UINT message = 0;
    switch (e.button) {
        case Button1:
            message = WM_LBUTTONDOWN;
            break;
        case Button2:
            message = WM_MBUTTONDOWN;
            break;
        case Button3:
            message = WM_RBUTTONDOWN;
            break;
        default:
            return;  // wheel steps have no message in this layer
    }
    MoveCursorTo(e.x_root, e.y_root);
    windowing::QueueMouseButton(message, down);
}

// Focus that moves for real: not the pointer's passing and not within a window.
bool IsFocusChange(const XFocusChangeEvent& e) {
    return (e.mode == NotifyNormal || e.mode == NotifyWhileGrabbed) && e.detail != NotifyPointer &&
           e.detail != NotifyInferior;
}

void TakeFocusIn(::Window id) {
    HWND window = State().mirror->WindowOf(id);
    if (windowing::IsOwnWindow(window) && windowing::ParentOf(window) == nullptr &&
        windowing::ForegroundWindow() != window) {
        windowing::ChangeForeground(window);
    }
}

// After the focus left one of our windows: when it is in none of them any more, this
// program has lost the activation.
void CheckFocusLeft() {
    Session& s = State();
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(s.connection->display(), &focus, &revert);
    if (!s.mirror->IsOwnXWindow(focus) && windowing::IsOwnWindow(windowing::ForegroundWindow())) {
        windowing::ChangeForeground(nullptr);
    }
}

// A message that another program posted to one of our windows. Handles and pointers are
// that program's: a handle that names one of our X windows becomes its window here, and
// WM_HELP points at a description of the window made here, since the sender's has no
// meaning in this process.
void TakeCarriedMessage(::Window id, CarriedMessage carried) {
    WindowMirror& mirror = *State().mirror;
    HWND window = mirror.WindowOf(id);
    if (!windowing::IsOwnWindow(window)) {
        return;
    }
    if (carried.message == WM_CONTEXTMENU) {
        if (HWND named = mirror.WindowOf(static_cast<::Window>(carried.wParam));
            windowing::IsOwnWindow(named)) {
            carried.wParam = reinterpret_cast<WPARAM>(named);
        }
    } else {
        HELPINFO& help = State().carriedHelp;
        help = HELPINFO{};
        help.cbSize = sizeof help;
        help.iContextType = HELPINFO_WINDOW;
        help.hItemHandle = window;
        help.MousePos = windowing::CursorScreenPos();
        carried.lParam = reinterpret_cast<LPARAM>(&help);
    }
    PostMessageA(window, carried.message, carried.wParam, carried.lParam);
}

void TakeEvent(XEvent& e, bool& focusLeft) {
    WindowMirror& mirror = *State().mirror;
    if (State().connection->NoteCompletion(e)) {
        return;
    }
    switch (e.type) {
        case KeyPress:
        case KeyRelease:
            windowing::QueueKey(keysyms::VirtualKeyOf(XLookupKeysym(&e.xkey, 0)), e.type == KeyPress);
            break;
        case ButtonPress:
        case ButtonRelease:
            TakeButton(e.xbutton, e.type == ButtonPress);
            break;
        case MotionNotify:
            windowing::QueueMouseMove(POINT{e.xmotion.x_root, e.xmotion.y_root});
            break;
        case FocusIn:
            if (IsFocusChange(e.xfocus)) {
                TakeFocusIn(e.xfocus.window);
            }
            break;
        case FocusOut:
            focusLeft = focusLeft || IsFocusChange(e.xfocus);
            break;
        case MapNotify:
            mirror.NoteMapped(e.xmap.window, true);
            break;
        case UnmapNotify:
            mirror.NoteMapped(e.xunmap.window, false);
            break;
        case Expose:
            mirror.NoteExposed(e.xexpose.window);
            break;
        case VisibilityNotify:
            mirror.NoteVisibility(e.xvisibility.window, e.xvisibility.state);
            break;
        case GraphicsExpose:
            // A move copied a part that the window did not show (another window lay over it).
            mirror.NoteExposed(e.xgraphicsexpose.drawable);
            break;
        case ConfigureNotify:
            mirror.NoteConfigured(e.xconfigure.window);
            break;
        case DestroyNotify:
            mirror.NoteDestroyed(e.xdestroywindow.window);
            break;
        case ClientMessage:
            if (mirror.IsCloseRequest(e.xclient)) {
                if (HWND window = mirror.WindowOf(e.xclient.window)) {
                    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
                }
            } else if (std::optional<CarriedMessage> carried = State().others->Accept(e.xclient)) {
                TakeCarriedMessage(e.xclient.window, *carried);
            }
            break;
        default:
            break;
    }
}

// Takes in the events that Xlib has already read from the server; returns how many.
int TakeEvents() {
    Session& s = State();
    int taken = 0;
    bool focusLeft = false;
    while (!Lost() && XEventsQueued(s.connection->display(), QueuedAlready) > 0) {
        XEvent e{};
        XNextEvent(s.connection->display(), &e);
        TakeEvent(e, focusLeft);
        ++taken;
    }
    if (focusLeft && !Lost()) {
        CheckFocusLeft();
    }
    return taken;
}

// The full-screen saver window of this program that the registration is to name, once it
// has its X window; 0 while there is none.
::Window RegisteredSaverWindow() {
    const WindowMirror& mirror = *State().mirror;
    for (HWND window : windowing::TopLevelWindows()) {
        const std::optional<windowing::WindowFacts> facts = windowing::OwnWindowFacts(window);
        if (facts && kernel::NamesEqual(facts->className, kSaverClass) &&
            kernel::NamesEqual(facts->title, kFullScreenTitle)) {
            return mirror.XWindowOf(window);
        }
    }
    return 0;
}

// The X windows follow the layer's, and the registration names the full-screen saver
// window once it has its X window.
void SyncWindows() {
    Session& s = State();
    s.mirror->Sync();
    if (s.registration->AwaitsItsWindow()) {
        if (const ::Window saver = RegisteredSaverWindow()) {
            s.registration->Follow(saver);
        }
    }
}

// Waits at most timeout (null: without limit) for the termination pipe or the connection to
// have something, then reads each only where poll says it has: SIGTERMs are counted, the
// server's events go into Xlib's queue. True when either had something.
bool WaitAndRead(const timespec* timeout) {
    Session& s = State();
    if (!Lost()) {
        XFlush(s.connection->display());
        // Sending may read what the server had sent meanwhile: then there is no wait.
        if (XEventsQueued(s.connection->display(), QueuedAlready) > 0) {
            return true;
        }
    }
    pollfd fds[2] = {{s.termination->fd(), POLLIN, 0}, {-1, POLLIN, 0}};
    if (!Lost()) {
        fds[1].fd = s.connection->fd();
    }
    if (ppoll(fds, 2, timeout, nullptr) <= 0) {
        return false;
    }
    if ((fds[0].revents & POLLIN) != 0) {
        s.closeRequests += s.termination->TakeRequests();
    }
    if (fds[1].revents != 0 && !Lost()) {
        // A closed connection shows here too: the read finds the server gone.
        XEventsQueued(s.connection->display(), QueuedAfterReading);
    }
    return true;
}

// Pushes the windows' damage when a present keeps to one per frame; true when it did.
bool PresentIfDue(std::uint64_t nowUs, bool busy) {
    Session& s = State();
    if (Lost() || !(busy ? windowing::MayPresentWhileBusy(nowUs) : windowing::MayPresent(nowUs))) {
        return false;
    }
    s.mirror->Present();
    windowing::NotePresented(nowUs);
    return true;
}

// While a handler draws for longer than a frame, what it drew so far is shown.
void PresentWhileDrawing() {
    Session& s = State();
    if (s.mirror == nullptr || s.busy) {
        return;
    }
    s.busy = true;
    PresentIfDue(kernel::NowUs(), true);
    s.busy = false;
}

bool Connect() {
    Session& s = State();
    if (s.connection == nullptr) {
        s.connection = Connection::Open();
    }
    return s.connection != nullptr;
}

windowing::Availability Availability() {
    const char* display = environment::Value(environment::Variable::Display);
    if (display == nullptr || *display == '\0') {
        return windowing::Availability::Absent;
    }
    return Connect() ? windowing::Availability::Ready : windowing::Availability::Unreachable;
}

void Start() {
    Session& s = State();
    if (!Connect()) {
        std::fputs("savers: cannot open the X display\n", stderr);
        ExitProcess(1);
    }
    kernel::UseRealTimeClock();
    kernel::StartCalendarFromEnvironment();
    Display* display = s.connection->display();
    const ::Window root = s.connection->root();

    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    gdi::Surface picture = ReadWindowPixels(display, root, attributes.width, attributes.height,
                                            PixelFormat(s.connection->visual()));
    windowing::ScreenSurface() = picture.width > 0
                                     ? std::move(picture)
                                     : gdi::DesktopPicture(attributes.width, attributes.height);

    ::Window rootReturn = 0;
    ::Window child = 0;
    int x = 0;
    int y = 0;
    int wx = 0;
    int wy = 0;
    unsigned mask = 0;
    if (XQueryPointer(display, root, &rootReturn, &child, &x, &y, &wx, &wy, &mask)) {
        windowing::SetCursorScreenPos(POINT{x, y});
    }
    // A held key repeats as further presses, as the system's keyboard does.
    XkbSetDetectableAutoRepeat(display, True, nullptr);
    const char* stats = environment::Value(environment::Variable::PresentStats);
    s.counting = stats != nullptr && *stats != '\0';
    s.mirror = std::make_unique<WindowMirror>(*s.connection, s.counting ? &s.counts : nullptr);
    s.others = std::make_unique<DisplayWindows>(*s.connection);
    s.registration = std::make_unique<SaverRegistration>(*s.connection);
    s.termination = std::make_unique<TerminationPipe>();
    windowing::SetFrameLength(windowing::kDefaultFrameUs);
    windowing::SetBusyPresenter(PresentWhileDrawing);
}

// The queue is read while it never empties: the pipe and the connection are looked at now
// and then, without waiting, and the damage is shown once a frame.
void Poll() {
    Session& s = State();
    if (s.mirror == nullptr || s.busy) {
        return;
    }
    const std::uint64_t now = kernel::NowUs();
    if (now - s.lastPollUs < kPollEveryUs) {
        return;
    }
    s.busy = true;
    s.lastPollUs = now;
    const timespec noWait{0, 0};
    WaitAndRead(&noWait);
    ServiceTermination();
    TakeEvents();
    if (Lost()) {
        EndAfterLoss();
    } else {
        SyncWindows();
        PresentIfDue(now, true);
    }
    s.busy = false;
}

// The queue is empty: the windows follow, the damage is shown when a frame has passed since
// the last present, and the wait lasts until the next timer's frame, the next present owed,
// a SIGTERM or the server's next event.
bool WaitForEvents() {
    Session& s = State();
    if (s.mirror == nullptr) {
        return windowing::AdvanceToNextEvent();
    }
    s.busy = true;
    bool happened = ServiceTermination();
    happened = TakeEvents() > 0 || happened;
    bool owed = false;
    if (!happened && !Lost()) {
        SyncWindows();
        owed = s.mirror->PresentOwed() && !PresentIfDue(kernel::NowUs(), false);
    }
    // The server may have gone while events were read or pixels pushed.
    if (Lost()) {
        happened = EndAfterLoss() || happened;
    } else if (XEventsQueued(s.connection->display(), QueuedAlready) > 0) {
        happened = true;  // read while presenting
    }
    if (happened) {
        s.busy = false;
        return true;
    }
    std::optional<std::uint64_t> wake = windowing::NextWakeUs(owed);
    if (s.mirror->GrabPending()) {
        const std::uint64_t retry = kernel::NowUs() + kGrabRetryEveryUs;
        wake = wake ? std::min(*wake, retry) : retry;
    }
    if (!wake && Lost()) {
        s.busy = false;
        return false;  // no display, no timer: nothing can ever happen
    }
    timespec timeout{};
    if (wake) {
        const std::uint64_t now = kernel::NowUs();
        const std::uint64_t us = *wake > now ? *wake - now : 0;
        timeout.tv_sec = static_cast<time_t>(us / 1000000);
        timeout.tv_nsec = static_cast<long>(us % 1000000) * 1000;
    }
    WaitAndRead(wake ? &timeout : nullptr);
    const std::uint64_t woken = kernel::NowUs();
    s.lastPollUs = woken;
    windowing::NoteWoken(woken);
    ServiceTermination();
    TakeEvents();
    if (Lost()) {
        EndAfterLoss();
    }
    s.busy = false;
    return true;
}

void Finish() {
    Session& s = State();
    if (s.counting) {
        std::fprintf(stderr,
                     "present: %llu presents, %llu bytes pushed, %llu bytes changed, %llu bytes "
                     "of whole pictures, %llu bytes moved by the server\n",
                     static_cast<unsigned long long>(s.counts.presents),
                     static_cast<unsigned long long>(s.counts.pushedBytes),
                     static_cast<unsigned long long>(s.counts.changedBytes),
                     static_cast<unsigned long long>(s.counts.wholeBytes),
                     static_cast<unsigned long long>(s.counts.movedBytes));
        s.counting = false;
    }
    windowing::SetBusyPresenter(nullptr);
    windowing::SetFrameLength(0);
    s.registration.reset();
    s.others.reset();
    s.mirror.reset();
    s.termination.reset();
    s.connection.reset();
}

void Reset() {
    Finish();
    TerminationPipe::RestoreDefault();
    State() = Session{};
}

void WindowEvent(HWND window, windowing::WindowEvent event) {
    Session& s = State();
    if (s.mirror != nullptr && event == windowing::WindowEvent::Destroyed) {
        s.mirror->Forget(window);
    }
}

// A host that stored the desktop's picture on its window (a screen-saver daemon) gives
// the part under that window, which the screen no longer shows. A host that stores none,
// or whose user told the daemon not to let savers grab the desktop, shows nothing of the
// screen: the built-in picture stands for the whole desktop from then on.
bool FindForeignWindow(std::uint32_t handle, RECT* screenRect) {
    Session& s = State();
    if (s.mirror == nullptr || !s.mirror->AdoptForeign(handle, screenRect)) {
        return false;
    }
    gdi::Surface& screen = windowing::ScreenSurface();
    if (!DaemonGrabsDesktopImages() ||
        !TakeStoredDesktop(*s.connection, handle, *screenRect, screen)) {
        screen = gdi::DesktopPicture(screen.width, screen.height);
    }
    return true;
}

// The saver class is found through the registration alone, which stands for the full-screen
// saver window and its title (the window it names may not be there yet); the query of a
// starting saver, with that title, takes it when nobody holds it.
std::uint32_t FindRegisteredSaver(const char* title) {
    const bool fullScreen = title == nullptr || kernel::NamesEqual(title, kFullScreenTitle);
    if (!fullScreen) {
        return 0;
    }
    return static_cast<std::uint32_t>(State().registration->FindOrClaim(title != nullptr));
}

std::uint32_t FindDisplayWindow(const char* className, const char* title) {
    Session& s = State();
    if (s.others == nullptr) {
        return 0;
    }
    if (className != nullptr && kernel::NamesEqual(className, kSaverClass)) {
        return FindRegisteredSaver(title);
    }
    const WindowMirror& mirror = *s.mirror;
    return static_cast<std::uint32_t>(s.others->Find(
        className, title, [&mirror](::Window id) { return mirror.IsOwnXWindow(id); }));
}

void ActivateForeignWindow(std::uint32_t handle) {
    Session& s = State();
    if (s.others != nullptr) {
        s.others->Activate(handle);
    }
}

bool PostForeignMessage(std::uint32_t handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Session& s = State();
    return s.others != nullptr && s.others->Post(handle, CarriedMessage{message, wParam, lParam});
}

bool Decorates(DWORD style, HWND owner) {
    return IsManaged(style, nullptr, owner);
}

}  // namespace

const windowing::BackendDriver kX11Driver{.name = "x11",
                                          .availability = Availability,
                                          .unreachableNote = "cannot open the X display",
                                          .start = Start,
                                          .waitForEvents = WaitForEvents,
                                          .finish = Finish,
                                          .reset = Reset,
                                          .poll = Poll,
                                          .windowEvent = WindowEvent,
                                          .findForeignWindow = FindForeignWindow,
                                          .findDisplayWindow = FindDisplayWindow,
                                          .activateForeignWindow = ActivateForeignWindow,
                                          .postForeignMessage = PostForeignMessage,
                                          .decorates = Decorates};

}  // namespace plat::x11
