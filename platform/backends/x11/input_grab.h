// The keyboard and the pointer held for the full-screen window while it is shown, as a
// screen saver on X does, so that the first key or click reaches it whatever the window
// manager does and no other window can be reached. Taken with owner events, so that the
// program's own windows over it (a dialog) still get their input. When another program
// holds a grab, the grab is tried again for a few seconds and then given up, with one line
// on stderr. Nothing here waits: each try is one request, made when the mirror syncs.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace plat::x11 {

class InputGrab {
  public:
    explicit InputGrab(Display* display);
    InputGrab(const InputGrab&) = delete;
    InputGrab& operator=(const InputGrab&) = delete;

    // The viewable window that should hold the input now, or 0 for none; nowMs is the
    // real-time clock.
    void Follow(::Window wanted, std::uint64_t nowMs);
    // A grab is wanted and not held yet, and still tried: the next sync should come soon.
    bool Retrying() const { return target_ != 0 && !held_ && !gaveUp_; }
    // Lets go of the grabs held (the end of the process releases them too).
    void Release();

  private:
    bool TryGrab(::Window window);

    Display* display_;
    ::Window target_ = 0;  // the window the grab is for
    bool held_ = false;    // both grabs are held for target_
    bool gaveUp_ = false;  // tried long enough for target_
    std::uint64_t firstTry_ = 0;
};

}  // namespace plat::x11
