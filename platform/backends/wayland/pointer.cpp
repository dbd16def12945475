#include "backends/wayland/pointer.h"

#include <linux/input-event-codes.h>

#include "w32/user.h"
#include "windowing/backend_view.h"

namespace plat::wayland {

Pointer::Pointer(wl_seat* seat, const SurfaceMirror& mirror)
    : mirror_(mirror), pointer_(wl_seat_get_pointer(seat)) {
    // Version 5 seats send frame and the axis details too; the layer has no wheel message.
    static const wl_pointer_listener listener{
        Enter,
        Leave,
        Motion,
        Button,
        Axis,
        [](void*, wl_pointer*) {},
        [](void*, wl_pointer*, uint32_t) {},
        [](void*, wl_pointer*, uint32_t, uint32_t) {},
        [](void*, wl_pointer*, uint32_t, int32_t) {},
        nullptr,  // axis_value120: not sent to a version 5 seat
    };
    wl_pointer_add_listener(pointer_, &listener, this);
}

Pointer::~Pointer() {
    if (pointer_ != nullptr) {
        wl_pointer_destroy(pointer_);
    }
}

void Pointer::MoveTo(wl_fixed_t x, wl_fixed_t y) {
    const POINT origin = mirror_.OriginOf(over_);
    const POINT at{origin.x + wl_fixed_to_int(x), origin.y + wl_fixed_to_int(y)};
    if (!placed_ && quiet_) {
        windowing::SetCursorScreenPos(at);
    } else {
        const POINT now = windowing::CursorScreenPos();
        if (now.x != at.x || now.y != at.y) {
            windowing::QueueMouseMove(at);
        }
    }
    placed_ = true;
}

void Pointer::Enter(void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x,
                    wl_fixed_t y) {
    auto* p = static_cast<Pointer*>(data);
    p->over_ = p->mirror_.WindowOf(surface);
    p->enterSerial_ = serial;
    // Each surface starts with the compositor's cursor, until it is set again.
    p->cursorHidden_ = false;
    p->MoveTo(x, y);
    p->FollowCursor();
}

void Pointer::Leave(void* data, wl_pointer*, uint32_t, wl_surface*) {
    static_cast<Pointer*>(data)->over_ = nullptr;
}

void Pointer::Motion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
    auto* p = static_cast<Pointer*>(data);
    if (p->over_ != nullptr) {
        p->MoveTo(x, y);
    }
}

void Pointer::Button(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
    if (static_cast<Pointer*>(data)->over_ == nullptr) {
        return;
    }
    UINT message = 0;
    switch (button) {
        case BTN_LEFT:
            message = WM_LBUTTONDOWN;
            break;
        case BTN_MIDDLE:
            message = WM_MBUTTONDOWN;
            break;
        case BTN_RIGHT:
            message = WM_RBUTTONDOWN;
            break;
        default:
            return;
    }
    windowing::QueueMouseButton(message, state == WL_POINTER_BUTTON_STATE_PRESSED);
}

void Pointer::Axis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}

void Pointer::FollowCursor() {
    if (over_ == nullptr) {
        return;
    }
    const bool hidden = windowing::CursorIsHidden();
    if (hidden && !cursorHidden_) {
        wl_pointer_set_cursor(pointer_, enterSerial_, nullptr, 0, 0);
    }
    // Showing it again would need a cursor image of the layer's own; the compositor's comes
    // back when the pointer next enters a surface.
    cursorHidden_ = hidden;
}

}  // namespace plat::wayland
