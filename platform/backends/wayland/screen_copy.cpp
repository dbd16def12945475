/*
 * Asks the compositor for one frame of the output and turns it into a surface of the layer's own
 * pixels. CopyOutput starts the request and dispatches events until the listener marks the Capture
 * ready or failed; in between, OnBuffer makes the shared memory and asks for the copy into it. The
 * Capture lives on CopyOutput's stack, so the frame that points to it is destroyed before the
 * function returns.
 */
#include "backends/wayland/screen_copy.h"

#include <memory>

#include "backends/wayland/shm_buffer.h"

namespace plat::wayland {
namespace {

constexpr int kAnswerMs = 2000;

struct Capture {
    Compositor* compositor = nullptr;
    std::unique_ptr<ShmBuffer> buffer;
    uint32_t format = 0;
    bool yInverted = false;
    bool ready = false;
    bool failed = false;
};

// A format added here needs its channel order handled in LayerPixel as well.
bool Readable(uint32_t format) {
    return format == WL_SHM_FORMAT_XRGB8888 || format == WL_SHM_FORMAT_ARGB8888 ||
           format == WL_SHM_FORMAT_XBGR8888 || format == WL_SHM_FORMAT_ABGR8888;
}

void OnBuffer(void* data, zwlr_screencopy_frame_v1* frame, uint32_t format, uint32_t width,
              uint32_t height, uint32_t stride) {
    auto* c = static_cast<Capture*>(data);
    // ShmBuffer packs its rows at four bytes a pixel, so a padded stride is refused: 1366 pixels
    // must come as 5464 bytes. A second offer fails too, since the first buffer already serves the
    // copy.
    if (!Readable(format) || stride != width * 4 || c->buffer != nullptr) {
        c->failed = true;
        return;
    }
    c->format = format;
    c->buffer = ShmBuffer::Create(c->compositor->shm(), static_cast<int>(width),
                                  static_cast<int>(height), format);
    if (c->buffer == nullptr) {
        c->failed = true;
        return;
    }
    zwlr_screencopy_frame_v1_copy(frame, c->buffer->buffer());
}

void OnFlags(void* data, zwlr_screencopy_frame_v1*, uint32_t flags) {
    static_cast<Capture*>(data)->yInverted = (flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT) != 0;
}

void OnReady(void* data, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t) {
    static_cast<Capture*>(data)->ready = true;
}

void OnFailed(void* data, zwlr_screencopy_frame_v1*) {
    static_cast<Capture*>(data)->failed = true;
}

// Drops the top byte, and swaps red and blue where the format has blue above red: XBGR 0x00332211
// becomes 0x112233.
Pixel LayerPixel(std::uint32_t p, uint32_t format) {
    if (format == WL_SHM_FORMAT_XBGR8888 || format == WL_SHM_FORMAT_ABGR8888) {
        return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
    }
    return p & 0xFFFFFF;
}

}  // namespace

std::optional<gdi::Surface> CopyOutput(Compositor& compositor) {
    if (compositor.screenCopy() == nullptr) {
        return std::nullopt;
    }
    Capture capture;
    capture.compositor = &compositor;
    zwlr_screencopy_frame_v1* frame =
        zwlr_screencopy_manager_v1_capture_output(compositor.screenCopy(), 0, compositor.output());
    static const zwlr_screencopy_frame_v1_listener listener{OnBuffer, OnFlags, OnReady, OnFailed};
    zwlr_screencopy_frame_v1_add_listener(frame, &listener, &capture);
    // The compositor answers once it has drawn its next frame; one that does not within
    // the bound leaves the built-in picture.
    compositor.DispatchUntil([&] { return capture.ready || capture.failed; }, kAnswerMs);
    zwlr_screencopy_frame_v1_destroy(frame);
    if (!capture.ready || capture.buffer == nullptr) {
        return std::nullopt;
    }
    const ShmBuffer& b = *capture.buffer;
    gdi::Surface picture(b.width(), b.height());
    for (int y = 0; y < b.height(); ++y) {
        // An inverted picture has its bottom row first: with 1080 rows, row 0 is read from row
        // 1079.
        const std::uint32_t* from = b.Row(capture.yInverted ? b.height() - 1 - y : y);
        Pixel* to = picture.Row(y);
        for (int x = 0; x < b.width(); ++x) {
            to[x] = LayerPixel(from[x], capture.format);
        }
    }
    return picture;
}

}  // namespace plat::wayland
