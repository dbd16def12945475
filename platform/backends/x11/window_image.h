// What an X window shows of a layer window's pixels: each present sends the damaged parts of
// the window's picture, so that only what drawing wrote goes to the server. Small pushes go
// through the socket straight from the window's pixels; on a local server large ones are
// copied into an image in shared memory (MIT-SHM), which the server reads without the
// socket, and which is written again only once the server's completion event says it read it.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <vector>

#include "backends/x11/connection.h"
#include "backends/x11/pixel_format.h"
#include "backends/x11/present_counts.h"
#include "gdi/damage.h"
#include "gdi/region.h"
#include "gdi/surface.h"
#include "windowing/backend_view.h"

namespace plat::x11 {

class WindowImage {
  public:
    // counts, when not null, adds up what each present sends.
    WindowImage(Connection& connection, PresentCounts* counts);
    ~WindowImage();
    WindowImage(const WindowImage&) = delete;
    WindowImage& operator=(const WindowImage&) = delete;

    // Whether the next present of a picture of this size sends all of it: the first one,
    // the one after Forget and the one after a change of size.
    bool WantsAll(int width, int height) const;
    // Repeats the moves on what the window shows, in their order, then pushes the parts of
    // picture that damage names (all of it, and no move, when WantsAll).
    void Present(::Window window, GC gc, const gdi::Surface& picture, const gdi::Damage& damage,
                 const std::vector<windowing::PixelMove>& moves);
    // The window lost its contents (an exposure): the next present sends all of it.
    void Forget();

  private:
    void Resize(int width, int height);
    // An image in shared memory, or null when the server cannot attach it (a remote one).
    XImage* CreateSharedImage(int width, int height);
    void ReleaseImage();
    // The pixels of area that differ from what the image holds (what the window shows).
    std::uint64_t ChangedPixels(const gdi::Surface& picture, const RECT& area) const;
    void CopyIntoImage(const gdi::Surface& picture, const RECT& area);
    // Returns once the server has read the shared image that the last present sent, so that
    // it may be written again.
    void WaitForServerRead();
    static Bool IsCompletion(Display* display, XEvent* event, XPointer connection);
    // The server copies what the window shows; counting, the image follows, since it stands
    // for what the window shows.
    void Move(::Window window, GC gc, const windowing::PixelMove& move);

    Connection& connection_;
    Display* display_;
    Visual* visual_;
    int depth_;
    PixelFormat format_;
    PresentCounts* counts_;
    int width_ = 0;
    int height_ = 0;
    bool valid_ = false;
    bool tryShared_;
    XShmSegmentInfo segment_{};
    bool shared_ = false;
    bool putPending_ = false;          // the server may still read the shared image
    unsigned long lastSharedPut_ = 0;  // the request number of the last shared put
    std::vector<RECT> areas_;          // of the present being made
    std::vector<char> data_;
    XImage* image_ = nullptr;
};

}  // namespace plat::x11
