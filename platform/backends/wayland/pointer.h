// The seat's pointer: its place over this program's surfaces as the layer's cursor position
// and mouse moves, its buttons as the layer's mouse buttons, and the hidden cursor of
// SetCursor(NULL).
#pragma once

#include <wayland-client.h>

#include "backends/wayland/surface_mirror.h"

namespace plat::wayland {

class Pointer {
  public:
    Pointer(wl_seat* seat, const SurfaceMirror& mirror);
    ~Pointer();
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;

    // Whether the pointer's place on the screen is known (it has entered a surface).
    bool Placed() const { return placed_; }
    // From then on, its first place sets the cursor's position without a move.
    void SetQuietUntilPlaced() { quiet_ = true; }
    // The cursor follows SetCursor(NULL) over the surface that the pointer is in.
    void FollowCursor();

  private:
    static void Enter(void* data, wl_pointer* pointer, uint32_t serial, wl_surface* surface,
                      wl_fixed_t x, wl_fixed_t y);
    static void Leave(void* data, wl_pointer* pointer, uint32_t serial, wl_surface* surface);
    static void Motion(void* data, wl_pointer* pointer, uint32_t time, wl_fixed_t x, wl_fixed_t y);
    static void Button(void* data, wl_pointer* pointer, uint32_t serial, uint32_t time,
                       uint32_t button, uint32_t state);
    static void Axis(void* data, wl_pointer* pointer, uint32_t time, uint32_t axis,
                     wl_fixed_t value);
    void MoveTo(wl_fixed_t x, wl_fixed_t y);

    const SurfaceMirror& mirror_;
    wl_pointer* pointer_ = nullptr;
    HWND over_ = nullptr;  // the window whose surface the pointer is in
    uint32_t enterSerial_ = 0;
    bool placed_ = false;
    bool quiet_ = false;
    bool cursorHidden_ = false;
};

}  // namespace plat::wayland
