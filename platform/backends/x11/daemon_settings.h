// What the user told the screen-saver daemon in its settings file, ~/.xscreensaver: lines
// "name: value" as in an X resource file, a backslash at a line's end continuing it on the
// next, "#" or "!" starting a comment.
#pragma once

#include <string_view>

namespace plat::x11 {

// False when the settings text turns "grabDesktopImages" off (False, Off, No or 0, in any
// case): the user asked not to see the screen's contents in a saver. True without the
// setting, as the daemon takes it then.
bool GrabsDesktopImages(std::string_view settings);

// The same for the user's settings file; true when there is none.
bool DaemonGrabsDesktopImages();

}  // namespace plat::x11
