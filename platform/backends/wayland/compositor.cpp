#include "backends/wayland/compositor.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>

namespace plat::wayland {
namespace {

// The versions bound: what the backend uses, as far as the compositor offers it.
constexpr uint32_t kCompositorVersion = 4;  // damage_buffer
constexpr uint32_t kSubcompositorVersion = 1;
constexpr uint32_t kShmVersion = 1;
constexpr uint32_t kSeatVersion = 5;
constexpr uint32_t kOutputVersion = 2;
constexpr uint32_t kWmBaseVersion = 1;
constexpr uint32_t kLayerShellVersion = 1;
constexpr uint32_t kScreenCopyVersion = 1;

template <typename T>
T* Bind(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t offered,
        uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

void OutputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                    const char*, int32_t) {}
void OutputDone(void*, wl_output*) {}
void OutputScale(void*, wl_output*, int32_t) {}

}  // namespace

void Compositor::Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                        uint32_t version) {
    auto* c = static_cast<Compositor*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 &&
        version >= kCompositorVersion) {
        c->compositor_ = Bind<wl_compositor>(registry, name, &wl_compositor_interface, version,
                                             kCompositorVersion);
    } else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0) {
        c->subcompositor_ = Bind<wl_subcompositor>(registry, name, &wl_subcompositor_interface,
                                                   version, kSubcompositorVersion);
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        c->shm_ = Bind<wl_shm>(registry, name, &wl_shm_interface, version, kShmVersion);
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && c->seat_ == nullptr) {
        c->seat_ = Bind<wl_seat>(registry, name, &wl_seat_interface, version, kSeatVersion);
        static const wl_seat_listener listener{SeatCapabilities,
                                               [](void*, wl_seat*, const char*) {}};
        wl_seat_add_listener(c->seat_, &listener, c);
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && c->output_ == nullptr) {
        c->output_ = Bind<wl_output>(registry, name, &wl_output_interface, version, kOutputVersion);
        // name and description are not sent to version 2.
        static const wl_output_listener listener{OutputGeometry, OutputMode, OutputDone,
                                                 OutputScale,    nullptr,    nullptr};
        wl_output_add_listener(c->output_, &listener, c);
    } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
        c->wmBase_ =
            Bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, kWmBaseVersion);
        static const xdg_wm_base_listener listener{Ping};
        xdg_wm_base_add_listener(c->wmBase_, &listener, c);
    } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
        c->layerShell_ = Bind<zwlr_layer_shell_v1>(registry, name, &zwlr_layer_shell_v1_interface,
                                                   version, kLayerShellVersion);
    } else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0) {
        c->screenCopy_ = Bind<zwlr_screencopy_manager_v1>(
            registry, name, &zwlr_screencopy_manager_v1_interface, version, kScreenCopyVersion);
    }
}

void Compositor::GlobalRemove(void*, wl_registry*, uint32_t) {}

void Compositor::OutputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height,
                            int32_t) {
    if ((flags & WL_OUTPUT_MODE_CURRENT) != 0) {
        static_cast<Compositor*>(data)->outputSize_ = SIZE{width, height};
    }
}

void Compositor::SeatCapabilities(void* data, wl_seat*, uint32_t capabilities) {
    auto* c = static_cast<Compositor*>(data);
    c->seatChanged_ = c->seatChanged_ || capabilities != c->seatCapabilities_;
    c->seatCapabilities_ = capabilities;
}

void Compositor::Ping(void*, xdg_wm_base* base, uint32_t serial) {
    xdg_wm_base_pong(base, serial);
}

std::unique_ptr<Compositor> Compositor::Open() {
    std::unique_ptr<Compositor> c(new Compositor);
    c->display_ = wl_display_connect(nullptr);
    if (c->display_ == nullptr) {
        return nullptr;
    }
    c->registry_ = wl_display_get_registry(c->display_);
    static const wl_registry_listener listener{Global, GlobalRemove};
    wl_registry_add_listener(c->registry_, &listener, c.get());
    // The globals, then the events of what was bound (the output's mode).
    if (!c->Roundtrip() || !c->Roundtrip()) {
        return nullptr;
    }
    const bool usable = c->compositor_ != nullptr && c->subcompositor_ != nullptr &&
                        c->shm_ != nullptr && c->output_ != nullptr && c->outputSize_.cx > 0 &&
                        c->outputSize_.cy > 0 &&
                        (c->layerShell_ != nullptr || c->wmBase_ != nullptr);
    return usable ? std::move(c) : nullptr;
}

Compositor::~Compositor() {
    if (display_ == nullptr) {
        return;
    }
    if (screenCopy_ != nullptr) {
        zwlr_screencopy_manager_v1_destroy(screenCopy_);
    }
    if (layerShell_ != nullptr) {
        zwlr_layer_shell_v1_destroy(layerShell_);
    }
    if (wmBase_ != nullptr) {
        xdg_wm_base_destroy(wmBase_);
    }
    if (output_ != nullptr) {
        wl_output_destroy(output_);
    }
    if (seat_ != nullptr) {
        wl_seat_destroy(seat_);
    }
    if (shm_ != nullptr) {
        wl_shm_destroy(shm_);
    }
    if (subcompositor_ != nullptr) {
        wl_subcompositor_destroy(subcompositor_);
    }
    if (compositor_ != nullptr) {
        wl_compositor_destroy(compositor_);
    }
    if (registry_ != nullptr) {
        wl_registry_destroy(registry_);
    }
    if (!lost_) {
        wl_display_flush(display_);
    }
    wl_display_disconnect(display_);
}

bool Compositor::Flush() {
    if (!lost_ && wl_display_flush(display_) < 0 && errno != EAGAIN) {
        lost_ = true;
    }
    return !lost_;
}

bool Compositor::Roundtrip() {
    if (!lost_ && wl_display_roundtrip(display_) < 0) {
        lost_ = true;
    }
    return !lost_;
}

int Compositor::Dispatch(int timeoutMs) {
    if (lost_) {
        return -1;
    }
    int dispatched = 0;
    while (wl_display_prepare_read(display_) != 0) {
        const int n = wl_display_dispatch_pending(display_);
        if (n < 0) {
            lost_ = true;
            return -1;
        }
        dispatched += n;
    }
    if (!Flush()) {
        wl_display_cancel_read(display_);
        return -1;
    }
    pollfd fd{wl_display_get_fd(display_), POLLIN, 0};
    const int ready = poll(&fd, 1, dispatched > 0 ? 0 : timeoutMs);
    if (ready > 0 && (fd.revents & (POLLERR | POLLHUP)) != 0 && (fd.revents & POLLIN) == 0) {
        wl_display_cancel_read(display_);
        lost_ = true;
        return -1;
    }
    if (ready > 0) {
        if (wl_display_read_events(display_) < 0) {
            lost_ = true;
            return -1;
        }
    } else {
        wl_display_cancel_read(display_);
    }
    const int n = wl_display_dispatch_pending(display_);
    if (n < 0) {
        lost_ = true;
        return -1;
    }
    return dispatched + n;
}

bool Compositor::DispatchUntil(const std::function<bool()>& done, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || Dispatch(static_cast<int>(left)) < 0) {
            return false;
        }
    }
    return true;
}

}  // namespace plat::wayland
