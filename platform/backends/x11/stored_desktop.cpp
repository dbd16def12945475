// The layer's headers come before X's, whose macros (None) would hit them.
#include "gdi/surface.h"

#include "backends/x11/stored_desktop.h"

#include <X11/Xatom.h>

#include <algorithm>

#include "backends/x11/pixel_format.h"

namespace plat::x11 {
namespace {

// The pixmap that the property names, or 0.
Pixmap StoredPixmap(Display* display, ::Window host) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Pixmap pixmap = 0;
    ErrorTrap trap(display);
    if (XGetWindowProperty(display, host, XInternAtom(display, "_SCREENSAVER_SCREENSHOT", False), 0,
                           1, False, XA_PIXMAP, &type, &format, &items, &after, &data) == Success &&
        type == XA_PIXMAP && format == 32 && items == 1 && after == 0 && data != nullptr) {
        pixmap = static_cast<Pixmap>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data != nullptr) {
        XFree(data);
    }
    return trap.Failed() ? 0 : pixmap;
}

}  // namespace

bool TakeStoredDesktop(Connection& connection, ::Window host, const RECT& screenRect,
                       gdi::Surface& screen) {
    Display* display = connection.display();
    const Pixmap pixmap = StoredPixmap(display, host);
    if (pixmap == 0) {
        return false;
    }
    ::Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    {
        ErrorTrap trap(display);
        const Status ok =
            XGetGeometry(display, pixmap, &root, &x, &y, &width, &height, &border, &depth);
        // A picture in another depth would need another pixel format than the screen's.
        if (trap.Failed() || ok == 0 || static_cast<int>(depth) != connection.depth()) {
            return false;
        }
    }
    const gdi::Surface picture =
        ReadWindowPixels(display, pixmap, static_cast<int>(width), static_cast<int>(height),
                         PixelFormat(connection.visual()));
    if (picture.width == 0) {
        return false;
    }
    const int left = std::max<int>({screenRect.left, 0});
    const int top = std::max<int>({screenRect.top, 0});
    const int right = std::min<int>({screenRect.right, picture.width, screen.width});
    const int bottom = std::min<int>({screenRect.bottom, picture.height, screen.height});
    for (int row = top; row < bottom; ++row) {
        std::copy(picture.Row(row) + left, picture.Row(row) + right, screen.Row(row) + left);
    }
    return true;
}

}  // namespace plat::x11
