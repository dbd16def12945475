// The seat's keyboard: the compositor's keymap through xkbcommon, each key as the layer's
// virtual key (by its unshifted symbol, as on X), and the keyboard's entry into a surface of
// the program as its window's activation. Its leaving changes nothing: a compositor moves
// the keyboard for a moment when another client's surface comes or goes, and a full-screen
// saver would take that for the end of its activation.
#pragma once

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "backends/wayland/surface_mirror.h"

namespace plat::wayland {

class Keyboard {
  public:
    Keyboard(wl_seat* seat, const SurfaceMirror& mirror);
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

  private:
    static void Keymap(void* data, wl_keyboard* keyboard, uint32_t format, int32_t fd,
                       uint32_t size);
    static void Enter(void* data, wl_keyboard* keyboard, uint32_t serial, wl_surface* surface,
                      wl_array* keys);
    static void Leave(void* data, wl_keyboard* keyboard, uint32_t serial, wl_surface* surface);
    static void Key(void* data, wl_keyboard* keyboard, uint32_t serial, uint32_t time, uint32_t key,
                    uint32_t state);
    static void Modifiers(void* data, wl_keyboard* keyboard, uint32_t serial, uint32_t depressed,
                          uint32_t latched, uint32_t locked, uint32_t group);
    static void RepeatInfo(void* data, wl_keyboard* keyboard, int32_t rate, int32_t delay);

    const SurfaceMirror& mirror_;
    wl_keyboard* keyboard_ = nullptr;
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
};

}  // namespace plat::wayland
