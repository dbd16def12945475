// One full-screen saver at a time on a display: a selection named for the saver window's
// class, whose owner is the saver window of the one program that runs full screen. The
// check for a running saver and the claim are one step under a server grab, so that of
// many savers started at once exactly one finds none; and a saver is found by the
// registration alone, never by a window that only says the class and title.
#pragma once

#include <X11/Xlib.h>

#include "backends/x11/connection.h"

namespace plat::x11 {

// The class and title of the full-screen saver window that the registration stands for.
inline constexpr const char* kSaverClass = "WindowsScreenSaverClass";
inline constexpr const char* kFullScreenTitle = "Screen Saver";

class SaverRegistration {
  public:
    explicit SaverRegistration(Connection& connection);
    ~SaverRegistration();
    SaverRegistration(const SaverRegistration&) = delete;
    SaverRegistration& operator=(const SaverRegistration&) = delete;

    // The X window that holds the registration for another program; 0 when this program
    // holds it or nobody does. With claim, nobody's registration becomes this program's,
    // in the same step: it is then the one that may start a full-screen saver.
    ::Window FindOrClaim(bool claim);
    // Once this program's full-screen saver window has its X window, the registration
    // names it (the window that another start brings to the front).
    void Follow(::Window saverWindow);
    // Whether the registration is this program's and names no saver window yet.
    bool AwaitsItsWindow() const { return placeholder_ != 0 && named_ == 0; }

  private:
    Connection& connection_;
    Display* display_;
    Atom selection_;
    ::Window placeholder_ = 0;  // holds the registration until the saver window has come
    ::Window named_ = 0;        // the saver window it was handed to then
};

}  // namespace plat::x11
