// The Wayland surfaces that show the layer's top-level windows. A window that stacks as
// topmost (the full-screen saver window, and what it owns: a password dialog) is a surface
// of the layer shell's overlay layer, over every other surface: the full-screen one covers
// the output and takes the keyboard for itself, the others stand where the layer placed
// them. Every other window (a dialog, a chooser) is an xdg toplevel, with its owner's as
// parent; where the compositor offers no layer shell, the full-screen window is a
// full-screen toplevel. A window that lies over one of this program's that it belongs to
// (owned by it, or beside it under one owner and inside it: a dialog over the frame that
// the layer draws for it, a message box over its dialog, a dialog over the full-screen
// window) is a sub-surface of that window's surface, so that the two stay together. Children of the program's windows are drawn into their top-level
// window's pixels. What is kept for a window lives on its record, as the backend's data.
#pragma once

#include <memory>
#include <vector>

#include "backends/wayland/compositor.h"
#include "backends/wayland/registration.h"
#include "backends/wayland/shm_buffer.h"
#include "gdi/damage.h"
#include "gdi/surface.h"
#include "w32/base.h"
#include "windowing/backend_view.h"

namespace plat::wayland {

class SurfaceMirror {
  public:
    explicit SurfaceMirror(Compositor& compositor);
    ~SurfaceMirror();
    SurfaceMirror(const SurfaceMirror&) = delete;
    SurfaceMirror& operator=(const SurfaceMirror&) = delete;

    // Surfaces follow the windows: made when a window is shown, gone when it is hidden.
    void Sync();
    // Sends each surface the damage of its window's picture, at most once a frame: a
    // surface whose last picture the compositor has not yet shown (no frame callback yet)
    // keeps its damage for the next one.
    void Present();
    // The window is going: its surface goes at once.
    void Forget(HWND window);

    // The window that a surface shows, or null.
    HWND WindowOf(wl_surface* surface) const;
    // The screen position of a window's surface pixel (0, 0).
    POINT OriginOf(HWND window) const;
    // The window whose surface takes the keyboard for a window's (the one it lies over, as
    // a sub-surface, or itself).
    HWND RootOf(HWND window) const;
    // The windows of this program that have a surface, topmost first.
    std::vector<HWND> Windows() const;
    // The class and title of each top-level window that has a surface.
    std::vector<WindowName> Names() const;

  private:
    struct Mirrored;
    static Mirrored* MirrorOf(HWND window);
    // The window below that this one is a sub-surface of, or null.
    static HWND HostOf(HWND window);
    std::unique_ptr<Mirrored> Create(HWND window, const RECT& place, HWND host);
    void Present(HWND window, Mirrored& m);

    Compositor& compositor_;
    gdi::Damage damage_;  // of the window being presented
    gdi::Surface composed_;
};

}  // namespace plat::wayland
