// The seat's keyboard: the compositor's keymap through xkbcommon, each key as the layer's
// virtual key (by its unshifted symbol, as on X), and the keyboard focus as the program's
// activation.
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

    // After the events of one read: when the focus left this program's surfaces and did
    // not come back to one of them, the program has lost the activation.
    void SettleFocus();

  private:
    static void Keymap(void* data, wl_keyboard* keyboard, uint32_t format, int32_t fd,
                       uint32_t size);
    static void Enter(void* data, wl_keyboard* keyboard, uint32_t serial, wl_surface* surface,
                      wl_array* keys);
    static void Leave(void* data, wl_keyboard* keyboard, uint32_t serial, wl_surface* surface);
    static void Key(void* data, wl_keyboard* keyboard, uint32_t serial, uint32_t time,
                    uint32_t key, uint32_t state);
    static void Modifiers(void* data, wl_keyboard* keyboard, uint32_t serial, uint32_t depressed,
                          uint32_t latched, uint32_t locked, uint32_t group);
    static void RepeatInfo(void* data, wl_keyboard* keyboard, int32_t rate, int32_t delay);

    const SurfaceMirror& mirror_;
    wl_keyboard* keyboard_ = nullptr;
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    HWND focused_ = nullptr;
    bool focusLeft_ = false;
};

}  // namespace plat::wayland
