#include "backends/x11/saver_registration.h"

#include <string>

namespace plat::x11 {

SaverRegistration::SaverRegistration(Connection& connection)
    : connection_(connection),
      display_(connection.display()),
      selection_(
          XInternAtom(display_, (std::string("_SAVER_RUNNING_") + kSaverClass).c_str(), False)) {}

SaverRegistration::~SaverRegistration() {
    if (placeholder_ != 0 && !connection_.Lost()) {
        XDestroyWindow(display_, placeholder_);
    }
}

::Window SaverRegistration::FindOrClaim(bool claim) {
    if (connection_.Lost()) {
        return 0;
    }
    // No other client's request comes between the look and the claim.
    XGrabServer(display_);
    ::Window owner = XGetSelectionOwner(display_, selection_);
    if (owner == None && claim) {
        if (placeholder_ == 0) {
            XSetWindowAttributes attributes{};
            attributes.override_redirect = True;
            placeholder_ =
                XCreateWindow(display_, connection_.root(), -1, -1, 1, 1, 0, 0, InputOnly,
                              CopyFromParent, CWOverrideRedirect, &attributes);
        }
        XSetSelectionOwner(display_, selection_, placeholder_, CurrentTime);
        owner = placeholder_;
        named_ = 0;
    }
    XUngrabServer(display_);
    XSync(display_, False);
    return owner == placeholder_ || owner == named_ ? 0 : owner;
}

void SaverRegistration::Follow(::Window saverWindow) {
    if (!AwaitsItsWindow() || connection_.Lost()) {
        return;
    }
    // Another saver claims only a registration that nobody holds: none comes between the
    // look and the hand-over. The placeholder stays while the program runs: another start
    // may have found it a moment ago and is about to ask whether it is a window.
    if (XGetSelectionOwner(display_, selection_) == placeholder_) {
        XSetSelectionOwner(display_, selection_, saverWindow, CurrentTime);
        XFlush(display_);
    }
    named_ = saverWindow;
}

}  // namespace plat::x11
