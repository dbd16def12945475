// Puts a PNG picture on the root window of $DISPLAY, where it stays after this tool ends
// (for looking at a saver on a display without a desktop of its own).
//   x11_root_picture <file.png>
#include "platform/picture.h"

#include "backends/x11/pixel_format.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: x11_root_picture <file.png>\n", stderr);
        return 2;
    }
    std::string reason;
    std::optional<plat::Picture> picture = plat::ReadPng(argv[1], reason);
    if (!picture) {
        std::fprintf(stderr, "x11_root_picture: %s: %s\n", argv[1], reason.c_str());
        return 1;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("x11_root_picture: cannot open the display\n", stderr);
        return 1;
    }
    const int screen = DefaultScreen(display);
    const ::Window root = RootWindow(display, screen);
    const auto width = static_cast<unsigned>(picture->width);
    const auto height = static_cast<unsigned>(picture->height);
    const auto depth = static_cast<unsigned>(DefaultDepth(display, screen));
    XImage* image = XCreateImage(display, DefaultVisual(display, screen), depth, ZPixmap, 0,
                                 nullptr, width, height, 32, 0);
    image->data =
        static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * height));
    const plat::x11::PixelFormat format(DefaultVisual(display, screen));
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x) {
            XPutPixel(image, x, y, format.ToX(picture->At(x, y)));
        }
    }
    // The pixmap outlives this client, as a desktop's background does.
    XSetCloseDownMode(display, RetainPermanent);
    Pixmap pixmap = XCreatePixmap(display, root, width, height, depth);
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, width, height);
    XFreeGC(display, gc);
    XDestroyImage(image);
    XSetWindowBackgroundPixmap(display, root, pixmap);
    XClearWindow(display, root);
    XCloseDisplay(display);
    return 0;
}
