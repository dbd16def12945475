// A picture in shared memory that the compositor reads: 32-bit pixels 0x00RRGGBB, as the
// layer's own (wl_shm's XRGB8888), one row after another.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>

namespace plat::wayland {

class ShmBuffer {
  public:
    // Null when the memory cannot be had.
    static std::unique_ptr<ShmBuffer> Create(wl_shm* shm, int width, int height,
                                             uint32_t format = WL_SHM_FORMAT_XRGB8888);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    wl_buffer* buffer() const { return buffer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return width_ * 4; }
    std::uint32_t* Row(int y) { return pixels_ + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* Row(int y) const { return pixels_ + static_cast<std::size_t>(y) * width_; }
    // Attached and not yet released by the compositor: not to be written.
    bool Busy() const { return busy_; }
    void MarkBusy() { busy_ = true; }

  private:
    ShmBuffer() = default;
    static void Release(void* data, wl_buffer* buffer);

    wl_buffer* buffer_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    std::size_t bytes_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool busy_ = false;
};

}  // namespace plat::wayland
