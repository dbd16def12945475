#include "backends/x11/window_image.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>

namespace plat::x11 {

WindowImage::WindowImage(Connection& connection)
    : connection_(connection),
      display_(connection.display()),
      visual_(connection.visual()),
      depth_(connection.depth()),
      format_(connection.visual()),
      tryShared_(XShmQueryExtension(connection.display()) == True) {}

WindowImage::~WindowImage() {
    ReleaseImage();
}

void WindowImage::ReleaseImage() {
    if (image_ == nullptr) {
        return;
    }
    if (shared_) {
        if (!connection_.Lost()) {
            XShmDetach(display_, &segment_);
            XSync(display_, False);
        }
        shmdt(segment_.shmaddr);
        shared_ = false;
    }
    image_->data = nullptr;  // the buffer is data_'s or the segment's
    XDestroyImage(image_);
    image_ = nullptr;
}

XImage* WindowImage::CreateSharedImage(int width, int height) {
    XImage* image =
        XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr,
                        &segment_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (image == nullptr) {
        return nullptr;
    }
    const auto bytes = static_cast<std::size_t>(image->bytes_per_line) * height;
    segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
        XDestroyImage(image);
        return nullptr;
    }
    segment_.shmaddr = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    bool attached = segment_.shmaddr != reinterpret_cast<char*>(-1);
    if (attached) {
        segment_.readOnly = False;
        ErrorTrap trap(display_);
        attached = XShmAttach(display_, &segment_) != 0 && !trap.Failed();
        if (!attached) {
            shmdt(segment_.shmaddr);
        }
    }
    // The segment goes away by itself once both sides have let go of it, even after a crash.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (!attached) {
        XDestroyImage(image);
        return nullptr;
    }
    image->data = segment_.shmaddr;
    shared_ = true;
    return image;
}

void WindowImage::Forget() {
    valid_ = false;
}

void WindowImage::Resize(int width, int height) {
    if (image_ != nullptr && shown_.width == width && shown_.height == height) {
        return;
    }
    ReleaseImage();
    shown_ = gdi::Surface(width, height);
    valid_ = false;
    if (tryShared_) {
        image_ = CreateSharedImage(width, height);
        tryShared_ = image_ != nullptr;  // a server that refused once refuses again
        if (image_ != nullptr) {
            data_.clear();
            return;
        }
    }
    const int pad = 32;
    image_ = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                          static_cast<unsigned>(width), static_cast<unsigned>(height), pad, 0);
    if (image_ == nullptr) {
        return;
    }
    data_.assign(static_cast<std::size_t>(image_->bytes_per_line) * height, 0);
    image_->data = data_.data();
}

WindowImage::Span WindowImage::ChangedSpan(const gdi::Surface& picture, int y) const {
    const gdi::Pixel* now = picture.Row(y);
    const gdi::Pixel* was = shown_.Row(y);
    const int width = picture.width;
    if (valid_ && std::memcmp(now, was, static_cast<std::size_t>(width) * sizeof *now) == 0) {
        return Span{0, 0};
    }
    if (!valid_) {
        return Span{0, width};
    }
    int left = 0;
    while (now[left] == was[left]) {
        ++left;
    }
    int right = width;
    while (now[right - 1] == was[right - 1]) {
        --right;
    }
    return Span{left, right};
}

void WindowImage::Put(::Window window, GC gc, const gdi::Surface& picture, int top, int bottom,
                      Span span) {
    const bool native = format_.IsNative(*image_);
    for (int y = top; y < bottom; ++y) {
        const gdi::Pixel* from = picture.Row(y);
        std::copy(from + span.left, from + span.right, shown_.Row(y) + span.left);
        if (native) {
            std::memcpy(image_->data + static_cast<std::size_t>(y) * image_->bytes_per_line +
                            static_cast<std::size_t>(span.left) * sizeof(gdi::Pixel),
                        from + span.left,
                        static_cast<std::size_t>(span.right - span.left) * sizeof(gdi::Pixel));
            continue;
        }
        for (int x = span.left; x < span.right; ++x) {
            XPutPixel(image_, x, y, format_.ToX(from[x]));
        }
    }
    const auto width = static_cast<unsigned>(span.right - span.left);
    const auto height = static_cast<unsigned>(bottom - top);
    if (shared_) {
        XShmPutImage(display_, window, gc, image_, span.left, top, span.left, top, width, height,
                     False);
        putSinceSync_ = true;
    } else {
        XPutImage(display_, window, gc, image_, span.left, top, span.left, top, width, height);
    }
}

void WindowImage::Present(::Window window, GC gc, const gdi::Surface& picture) {
    if (picture.width <= 0 || picture.height <= 0) {
        return;
    }
    Resize(picture.width, picture.height);
    if (image_ == nullptr) {
        return;
    }
    // Runs of changed rows go out as one rectangle each, as wide as their widest row.
    int bandTop = -1;
    Span band{0, 0};
    for (int y = 0; y <= picture.height; ++y) {
        Span row = y < picture.height ? ChangedSpan(picture, y) : Span{0, 0};
        if (row.right > row.left) {
            if (bandTop < 0) {
                bandTop = y;
                band = row;
            } else {
                band = Span{std::min(band.left, row.left), std::max(band.right, row.right)};
            }
            continue;
        }
        if (bandTop >= 0) {
            Put(window, gc, picture, bandTop, y, band);
            bandTop = -1;
        }
    }
    valid_ = true;
    // The server reads shared pixels when it runs the request: they may change only after.
    if (putSinceSync_) {
        XSync(display_, False);
        putSinceSync_ = false;
    }
}

}  // namespace plat::x11
