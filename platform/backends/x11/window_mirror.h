// The X windows that show the layer's windows: one per top-level window of this program
// (managed or override-redirect, as IsManaged says: the full-screen saver window is
// override-redirect) and one per child of a foreign X window (a preview inside its host).
// Children of the program's own windows are drawn into their top-level window's pixels.
// What is kept for each such window lives on the window's record, as the backend's data.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backends/x11/connection.h"
#include "backends/x11/input_grab.h"
#include "backends/x11/present_counts.h"
#include "backends/x11/window_identity.h"
#include "backends/x11/window_image.h"
#include "gdi/damage.h"
#include "gdi/surface.h"
#include "w32/base.h"
#include "windowing/backend_view.h"

namespace plat::x11 {

// Whether the window manager frames and places a window: a top-level window with a
// caption, unless its owner is a topmost window of ours (or owned by one) that the manager
// does not manage. A window that must stay over a topmost override-redirect window (a
// dialog over the full-screen saver window) is override-redirect too, or the manager may
// keep it below.
bool IsManaged(DWORD style, HWND parent, HWND owner);

class WindowMirror {
  public:
    // counts, when not null, adds up what the presents send.
    WindowMirror(Connection& connection, PresentCounts* counts);
    ~WindowMirror();
    WindowMirror(const WindowMirror&) = delete;
    WindowMirror& operator=(const WindowMirror&) = delete;

    // X windows follow the layer's: created, moved, mapped, stacked, focused.
    void Sync();
    // Pushes the parts of each window's picture that drawing wrote since the last present.
    void Present();
    // Whether a present would push anything.
    bool PresentOwed() const;

    // The X window id as a window of another program: its place on the screen, and from
    // now on its destruction is reported. False for an id that names no window.
    bool AdoptForeign(std::uint32_t id, RECT* screenRect);
    // The layer window is going: its X window goes at once.
    void Forget(HWND window);

    // The full-screen window waits for its grab: sync again within a few milliseconds.
    bool GrabPending() const { return grab_.Retrying(); }

    // The layer window that an X window shows, or null.
    HWND WindowOf(::Window id) const;
    // The X window that shows a layer window, or 0 while it has none.
    ::Window XWindowOf(HWND window) const;
    bool IsOwnXWindow(::Window id) const;
    // The windows of this program that the display shows or may show, topmost first.
    std::vector<HWND> Windows() const;

    void NoteMapped(::Window id, bool mapped);
    void NoteExposed(::Window id);
    // Whether another window covers part of the X window, so that a copy within it may find
    // pixels that it does not show.
    void NoteVisibility(::Window id, int state);
    // The server destroyed an X window: a foreign host takes its children of ours along.
    void NoteDestroyed(::Window id);
    // A window manager moved a managed window: the layer window follows.
    void NoteConfigured(::Window id);
    bool IsCloseRequest(const XClientMessageEvent& event) const;

  private:
    struct Mirrored : windowing::BackendData {
        ::Window id = 0;
        bool managed = false;
        bool hosted = false;  // a child of a foreign window
        bool mapped = false;
        bool viewable = false;
        bool cursorHidden = false;
        bool covered = true;  // until the server says it is not
        RECT rect{};        // in the X parent's coordinates
        WindowTitle title;  // as the X window's properties give it (top-level windows)
        std::unique_ptr<WindowImage> image;
    };
    // The windows that want an X window, bottom first: own top-level windows and own
    // children of foreign windows.
    std::vector<HWND> MirroredWindows() const;
    // What is kept for a window that has an X window; null for any other.
    static Mirrored* MirrorOf(HWND window);
    // The windows that have an X window, bottom first, with what is kept for them.
    std::vector<std::pair<HWND, Mirrored*>> Mirrors() const;
    // The window of this program whose X window is id, or null.
    HWND OwnWindowOf(::Window id) const;
    RECT PlaceOf(HWND window) const;
    // Null when the window is gone.
    std::unique_ptr<Mirrored> Create(HWND window, const RECT& place);
    void Destroy(const Mirrored& m);
    void DescribeManaged(HWND window, ::Window id, const RECT& place);
    void Restack();
    void Focus();
    // The full-screen window, while it is shown, holds the keyboard and the pointer.
    void FollowGrab();
    // SetCursor(NULL) hides the pointer over the program's windows.
    void ShowCursor(Mirrored& m);
    // A top-level window's X title follows SetWindowTextA.
    void FollowTitle(HWND window, Mirrored& m);
    // The window's pixels, or their composition with its shown children where the present
    // sends them (all of it, or damage_).
    const gdi::Surface& PictureOf(HWND window, bool all);
    // A copy within a window that lies under another reports what it could not copy
    // (GraphicsExpose), so that the window is sent whole; an uncovered one sends no event.
    void CopiesReportExposures(bool report);

    Connection& connection_;
    Display* display_;
    GC gc_;
    Cursor blankCursor_;
    Atom deleteWindow_;
    Atom protocols_;
    std::map<::Window, HWND> foreign_;
    std::vector<::Window> stacking_;  // own top-level X windows as last raised, bottom first
    HWND focused_ = nullptr;
    InputGrab grab_;
    PresentCounts* counts_;
    gdi::Damage damage_;  // of the window being presented
    std::vector<windowing::PixelMove> moves_;
    gdi::Surface composed_;
    bool copiesReportExposures_ = true;  // as a new GC does
};

}  // namespace plat::x11
