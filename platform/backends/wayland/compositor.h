// The connection to the Wayland compositor and the globals that the backend binds: the
// compositor, shared memory, the seat, the first output (its size is the screen's), the
// xdg shell, and where the compositor offers them, wlroots' layer shell and screen copy.
#pragma once

#include <wayland-client.h>

#include <functional>
#include <memory>

#include "backends/wayland/wlr-layer-shell-unstable-v1-client.h"
#include "backends/wayland/wlr-screencopy-unstable-v1-client.h"
#include "backends/wayland/xdg-shell-client.h"
#include "w32/base.h"

namespace plat::wayland {

class Compositor {
  public:
    // Null when WAYLAND_DISPLAY's compositor does not answer or lacks what a window needs
    // (a compositor with sub-surfaces, shared memory, an output with a mode, a shell).
    static std::unique_ptr<Compositor> Open();
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    wl_display* display() const { return display_; }
    wl_compositor* compositor() const { return compositor_; }
    wl_subcompositor* subcompositor() const { return subcompositor_; }
    wl_shm* shm() const { return shm_; }
    wl_seat* seat() const { return seat_; }
    wl_output* output() const { return output_; }
    xdg_wm_base* wmBase() const { return wmBase_; }
    // Null where the compositor does not offer them.
    zwlr_layer_shell_v1* layerShell() const { return layerShell_; }
    zwlr_screencopy_manager_v1* screenCopy() const { return screenCopy_; }
    // The output's current mode.
    SIZE outputSize() const { return outputSize_; }
    // The seat's devices (WL_SEAT_CAPABILITY_*), and whether they changed since last asked.
    uint32_t seatCapabilities() const { return seatCapabilities_; }
    bool TakeSeatChange() {
        const bool changed = seatChanged_;
        seatChanged_ = false;
        return changed;
    }

    bool Lost() const { return lost_; }
    // Sends the requests made so far; false once the connection is lost.
    bool Flush();
    // Sends the requests and waits until the compositor has handled them, dispatching what
    // it sent meanwhile; false once the connection is lost.
    bool Roundtrip();
    // Dispatches what has come; with timeoutMs (-1: no bound) waits up to that long for
    // something to come first. Returns how many events were dispatched, -1 once lost.
    int Dispatch(int timeoutMs);
    // Dispatches until done() holds, for at most timeoutMs; false when it never held (or the
    // connection was lost).
    bool DispatchUntil(const std::function<bool()>& done, int timeoutMs);

  private:
    Compositor() = default;
    static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version);
    static void GlobalRemove(void* data, wl_registry* registry, uint32_t name);
    static void OutputMode(void* data, wl_output* output, uint32_t flags, int32_t width,
                           int32_t height, int32_t refresh);
    static void SeatCapabilities(void* data, wl_seat* seat, uint32_t capabilities);
    static void Ping(void* data, xdg_wm_base* base, uint32_t serial);

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_subcompositor* subcompositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    wl_seat* seat_ = nullptr;
    wl_output* output_ = nullptr;
    xdg_wm_base* wmBase_ = nullptr;
    zwlr_layer_shell_v1* layerShell_ = nullptr;
    zwlr_screencopy_manager_v1* screenCopy_ = nullptr;
    SIZE outputSize_{};
    uint32_t seatCapabilities_ = 0;
    bool seatChanged_ = false;
    bool lost_ = false;
};

}  // namespace plat::wayland
