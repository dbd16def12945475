// What an X window shows of a layer window's pixels: a copy of the pixels last pushed,
// so that each present sends only the rows and columns that changed. On a local server
// the image lies in shared memory (MIT-SHM), so the pixels are not copied over the socket.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <vector>

#include "backends/x11/connection.h"
#include "backends/x11/pixel_format.h"
#include "gdi/surface.h"

namespace plat::x11 {

class WindowImage {
  public:
    explicit WindowImage(Connection& connection);
    ~WindowImage();
    WindowImage(const WindowImage&) = delete;
    WindowImage& operator=(const WindowImage&) = delete;

    // Pushes what differs between picture and what the window shows; the first present
    // (and the one after Forget) pushes everything.
    void Present(::Window window, GC gc, const gdi::Surface& picture);
    // The window lost its contents (an exposure): the next present sends all of it.
    void Forget();

  private:
    struct Span {
        int left;
        int right;
    };
    void Resize(int width, int height);
    // An image in shared memory, or null when the server cannot attach it (a remote one).
    XImage* CreateSharedImage(int width, int height);
    void ReleaseImage();
    // The columns of row y that differ from what is shown, or an empty span.
    Span ChangedSpan(const gdi::Surface& picture, int y) const;
    void Put(::Window window, GC gc, const gdi::Surface& picture, int top, int bottom, Span span);

    Connection& connection_;
    Display* display_;
    Visual* visual_;
    int depth_;
    PixelFormat format_;
    gdi::Surface shown_;
    bool valid_ = false;
    bool tryShared_;
    XShmSegmentInfo segment_{};
    bool shared_ = false;
    bool putSinceSync_ = false;
    std::vector<char> data_;
    XImage* image_ = nullptr;
};

}  // namespace plat::x11
