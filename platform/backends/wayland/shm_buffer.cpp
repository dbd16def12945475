/*
 * Makes pixel memory that this process and the compositor share, wraps it in a wl_buffer, and
 * clears the busy mark when the compositor releases it.
 */
#include "backends/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

namespace plat::wayland {

std::unique_ptr<ShmBuffer> ShmBuffer::Create(wl_shm* shm, int width, int height, uint32_t format) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    std::unique_ptr<ShmBuffer> b(new ShmBuffer);
    b->width_ = width;
    b->height_ = height;
    // The width is widened first, so that the product is not computed in int: 1920 by 1080 gives
    // 8294400 bytes.
    b->bytes_ = static_cast<std::size_t>(width) * height * 4;
    const int fd = memfd_create("savers-wayland", MFD_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    if (ftruncate(fd, static_cast<off_t>(b->bytes_)) != 0) {
        close(fd);
        return nullptr;
    }
    void* memory = mmap(nullptr, b->bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    b->pixels_ = static_cast<std::uint32_t*>(memory);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(b->bytes_));
    b->buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, format);
    wl_shm_pool_destroy(pool);
    // libwayland queues a duplicate of the descriptor and the mapping does not need it, so it can
    // be closed before the requests are flushed.
    close(fd);
    static const wl_buffer_listener listener{Release};
    wl_buffer_add_listener(b->buffer_, &listener, b.get());
    return b;
}

// Create may give up halfway, so each part is freed only if it was made.
ShmBuffer::~ShmBuffer() {
    if (buffer_ != nullptr) {
        wl_buffer_destroy(buffer_);
    }
    if (pixels_ != nullptr) {
        munmap(pixels_, bytes_);
    }
}

void ShmBuffer::Release(void* data, wl_buffer*) {
    static_cast<ShmBuffer*>(data)->busy_ = false;
}

}  // namespace plat::wayland
