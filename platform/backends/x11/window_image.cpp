#include "backends/x11/window_image.h"

#include <X11/Xutil.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>

namespace plat::x11 {
namespace {

// A push of at most this many bytes costs less through the socket than a copy into shared
// memory and the server's word that it has read them.
constexpr std::uint64_t kSocketPushBytes = 256 * 1024;
// How long the server's word that it read a shared image may take before a round trip asks.
constexpr int kCompletionWaitMs = 100;

}  // namespace

WindowImage::WindowImage(Connection& connection, PresentCounts* counts)
    : connection_(connection),
      display_(connection.display()),
      visual_(connection.visual()),
      depth_(connection.depth()),
      format_(connection.visual()),
      counts_(counts),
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
        putPending_ = false;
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

bool WindowImage::WantsAll(int width, int height) const {
    return !valid_ || image_ == nullptr || width != width_ || height != height_;
}

void WindowImage::Resize(int width, int height) {
    if (image_ != nullptr && width_ == width && height_ == height) {
        return;
    }
    ReleaseImage();
    width_ = width;
    height_ = height;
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

std::uint64_t WindowImage::ChangedPixels(const gdi::Surface& picture, const RECT& area) const {
    const bool native = format_.IsNative(*image_);
    std::uint64_t changed = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        const gdi::Pixel* now = picture.Row(y);
        const auto* shown = reinterpret_cast<const gdi::Pixel*>(
            image_->data + static_cast<std::size_t>(y) * image_->bytes_per_line);
        for (int x = area.left; x < area.right; ++x) {
            const bool same =
                native ? now[x] == shown[x] : format_.ToX(now[x]) == XGetPixel(image_, x, y);
            changed += same ? 0 : 1;
        }
    }
    return changed;
}

void WindowImage::CopyIntoImage(const gdi::Surface& picture, const RECT& area) {
    const bool native = format_.IsNative(*image_);
    for (int y = area.top; y < area.bottom; ++y) {
        const gdi::Pixel* from = picture.Row(y);
        if (native) {
            std::memcpy(image_->data + static_cast<std::size_t>(y) * image_->bytes_per_line +
                            static_cast<std::size_t>(area.left) * sizeof(gdi::Pixel),
                        from + area.left,
                        static_cast<std::size_t>(area.right - area.left) * sizeof(gdi::Pixel));
            continue;
        }
        for (int x = area.left; x < area.right; ++x) {
            XPutPixel(image_, x, y, format_.ToX(from[x]));
        }
    }
}

void WindowImage::WaitForServerRead() {
    while (putPending_ && !connection_.Lost() && !connection_.CompletedSince(lastSharedPut_)) {
        // A completion that the event loop has not taken yet is taken here.
        XEvent event{};
        if (XCheckIfEvent(display_, &event, &WindowImage::IsCompletion,
                          reinterpret_cast<XPointer>(&connection_)) == True) {
            continue;
        }
        XFlush(display_);
        pollfd fd{connection_.fd(), POLLIN, 0};
        if (poll(&fd, 1, kCompletionWaitMs) <= 0) {
            XSync(display_, False);  // no completion came: a round trip settles it
            break;
        }
        XEventsQueued(display_, QueuedAfterReading);
    }
    putPending_ = false;
}

Bool WindowImage::IsCompletion(Display*, XEvent* event, XPointer connection) {
    return reinterpret_cast<Connection*>(connection)->NoteCompletion(*event) ? True : False;
}

void WindowImage::Move(::Window window, GC gc, const windowing::PixelMove& move) {
    const RECT from = gdi::IntersectRects(move.from, RECT{0, 0, width_, height_});
    const RECT to =
        gdi::IntersectRects(gdi::OffsetRectBy(from, move.dx, move.dy), RECT{0, 0, width_, height_});
    if (gdi::RectIsEmpty(to)) {
        return;
    }
    const int width = to.right - to.left;
    const int height = to.bottom - to.top;
    XCopyArea(display_, window, window, gc, to.left - move.dx, to.top - move.dy,
              static_cast<unsigned>(width), static_cast<unsigned>(height), to.left, to.top);
    if (counts_ == nullptr) {
        return;
    }
    counts_->movedBytes += static_cast<std::uint64_t>(width) * height * sizeof(gdi::Pixel);
    const int bytesPerPixel = image_->bits_per_pixel / 8;
    const auto rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
    // Rows in the order that reads each before it is overwritten.
    for (int i = 0; i < height; ++i) {
        const int y = move.dy > 0 ? to.bottom - 1 - i : to.top + i;
        char* out = image_->data + static_cast<std::size_t>(y) * image_->bytes_per_line +
                    static_cast<std::size_t>(to.left) * bytesPerPixel;
        const char* in = out - static_cast<std::ptrdiff_t>(move.dy) * image_->bytes_per_line -
                         static_cast<std::ptrdiff_t>(move.dx) * bytesPerPixel;
        std::memmove(out, in, rowBytes);
    }
}

void WindowImage::Present(::Window window, GC gc, const gdi::Surface& picture,
                          const gdi::Damage& damage,
                          const std::vector<windowing::PixelMove>& moves) {
    if (picture.width <= 0 || picture.height <= 0) {
        return;
    }
    const bool all = WantsAll(picture.width, picture.height);
    Resize(picture.width, picture.height);
    if (image_ == nullptr || (!all && damage.IsEmpty() && moves.empty())) {
        return;
    }
    const RECT whole = picture.Bounds();
    areas_.clear();
    std::uint64_t bytes = 0;
    const auto take = [&](const RECT& r) {
        const RECT area = gdi::IntersectRects(r, whole);
        if (!gdi::RectIsEmpty(area)) {
            areas_.push_back(area);
            bytes += static_cast<std::uint64_t>(area.right - area.left) *
                     static_cast<std::uint64_t>(area.bottom - area.top) * sizeof(gdi::Pixel);
        }
    };
    if (all) {
        take(whole);
    } else {
        for (const RECT& r : damage.Rects()) {
            take(r);
        }
    }
    // Large pushes go through shared memory; the others through the socket, straight from the
    // window's pixels when their format is the server's. The image stands for what the window
    // shows while counting, and is the converted copy of another format.
    const bool native = format_.IsNative(*image_);
    const bool viaShared = shared_ && bytes > kSocketPushBytes;
    const bool intoImage = viaShared || counts_ != nullptr || !native;
    if (intoImage) {
        WaitForServerRead();
    }
    if (!all) {
        for (const windowing::PixelMove& move : moves) {
            Move(window, gc, move);
        }
    }
    XImage* direct = nullptr;
    if (!viaShared && native) {
        direct = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0,
                              reinterpret_cast<char*>(const_cast<gdi::Pixel*>(picture.pixels.data())),
                              static_cast<unsigned>(picture.width),
                              static_cast<unsigned>(picture.height), 32,
                              picture.width * static_cast<int>(sizeof(gdi::Pixel)));
    }
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        const RECT& area = areas_[i];
        if (counts_ != nullptr) {
            const auto pushed = static_cast<std::uint64_t>(area.right - area.left) *
                                static_cast<std::uint64_t>(area.bottom - area.top) *
                                sizeof(gdi::Pixel);
            if (all) {
                counts_->wholeBytes += pushed;
            } else {
                counts_->pushedBytes += pushed;
                counts_->changedBytes += ChangedPixels(picture, area) * sizeof(gdi::Pixel);
            }
        }
        if (intoImage) {
            CopyIntoImage(picture, area);
        }
        const auto width = static_cast<unsigned>(area.right - area.left);
        const auto height = static_cast<unsigned>(area.bottom - area.top);
        if (viaShared) {
            // The last put asks for the server's word that it has read the pixels, so that
            // the next present writes the image only after.
            const bool last = i + 1 == areas_.size();
            if (last) {
                lastSharedPut_ = NextRequest(display_);
                putPending_ = true;
            }
            XShmPutImage(display_, window, gc, image_, area.left, area.top, area.left, area.top,
                         width, height, last ? True : False);
        } else {
            XPutImage(display_, window, gc, direct != nullptr ? direct : image_, area.left,
                      area.top, area.left, area.top, width, height);
        }
    }
    if (direct != nullptr) {
        direct->data = nullptr;  // the window's pixels
        XDestroyImage(direct);
    }
    if (counts_ != nullptr) {
        ++counts_->presents;
    }
    valid_ = true;
}

}  // namespace plat::x11
