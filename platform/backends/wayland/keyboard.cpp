#include "backends/wayland/keyboard.h"

#include <sys/mman.h>
#include <unistd.h>

#include "backends/keysyms/keysyms.h"
#include "windowing/backend_view.h"

namespace plat::wayland {
namespace {

// Evdev key codes are the keymap's codes less this.
constexpr uint32_t kEvdevOffset = 8;

}  // namespace

Keyboard::Keyboard(wl_seat* seat, const SurfaceMirror& mirror)
    : mirror_(mirror),
      keyboard_(wl_seat_get_keyboard(seat)),
      context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
    static const wl_keyboard_listener listener{Keymap, Enter, Leave, Key, Modifiers, RepeatInfo};
    wl_keyboard_add_listener(keyboard_, &listener, this);
}

Keyboard::~Keyboard() {
    if (keyboard_ != nullptr) {
        wl_keyboard_destroy(keyboard_);
    }
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
}

void Keyboard::Keymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
    auto* k = static_cast<Keyboard*>(data);
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || k->context_ == nullptr || size == 0) {
        close(fd);
        return;
    }
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (text == MAP_FAILED) {
        return;
    }
    // The text ends with its NUL within size; the length given leaves it out.
    xkb_keymap* keymap =
        xkb_keymap_new_from_buffer(k->context_, static_cast<const char*>(text), size - 1,
                                   XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    if (keymap == nullptr) {
        return;
    }
    xkb_state* state = xkb_state_new(keymap);
    if (state == nullptr) {
        xkb_keymap_unref(keymap);
        return;
    }
    xkb_state_unref(k->state_);
    xkb_keymap_unref(k->keymap_);
    k->keymap_ = keymap;
    k->state_ = state;
}

void Keyboard::Enter(void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*) {
    auto* k = static_cast<Keyboard*>(data);
    HWND window = k->mirror_.WindowOf(surface);
    // The keyboard enters the surface that the others lie on; which of those windows is
    // active stays the layer's choice.
    const HWND foreground = windowing::ForegroundWindow();
    if (window != nullptr && k->mirror_.RootOf(foreground) != window) {
        windowing::ChangeForeground(window);
    }
}

void Keyboard::Leave(void*, wl_keyboard*, uint32_t, wl_surface*) {}

void Keyboard::Key(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
    auto* k = static_cast<Keyboard*>(data);
    UINT vk = keysyms::kUnmappedKey;
    if (k->keymap_ != nullptr) {
        const xkb_keycode_t code = key + kEvdevOffset;
        const xkb_layout_index_t layout = xkb_state_key_get_layout(k->state_, code);
        const xkb_keysym_t* syms = nullptr;
        if (layout != XKB_LAYOUT_INVALID &&
            xkb_keymap_key_get_syms_by_level(k->keymap_, code, layout, 0, &syms) > 0) {
            vk = keysyms::VirtualKeyOf(syms[0]);
        }
    }
    windowing::QueueKey(vk, state == WL_KEYBOARD_KEY_STATE_PRESSED);
}

void Keyboard::Modifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched,
                         uint32_t locked, uint32_t group) {
    auto* k = static_cast<Keyboard*>(data);
    if (k->state_ != nullptr) {
        xkb_state_update_mask(k->state_, depressed, latched, locked, 0, 0, group);
    }
}

void Keyboard::RepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}

}  // namespace plat::wayland
