#include "backends/x11/input_grab.h"

#include <cstdio>

namespace plat::x11 {
namespace {

// How long a grab that another program holds is tried for.
constexpr std::uint64_t kRetryMs = 3000;

constexpr unsigned kPointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

}  // namespace

InputGrab::InputGrab(Display* display) : display_(display) {}

bool InputGrab::TryGrab(::Window window) {
    const int keyboard =
        XGrabKeyboard(display_, window, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (keyboard != GrabSuccess) {
        return false;
    }
    const int pointer = XGrabPointer(display_, window, True, kPointerEvents, GrabModeAsync,
                                     GrabModeAsync, None, None, CurrentTime);
    if (pointer != GrabSuccess) {
        XUngrabKeyboard(display_, CurrentTime);
        return false;
    }
    return true;
}

void InputGrab::Follow(::Window wanted, std::uint64_t nowMs) {
    if (wanted != target_) {
        Release();
        target_ = wanted;
        gaveUp_ = false;
        firstTry_ = nowMs;
    }
    if (target_ == 0 || held_ || gaveUp_) {
        return;
    }
    held_ = TryGrab(target_);
    if (!held_ && nowMs - firstTry_ >= kRetryMs) {
        gaveUp_ = true;
        std::fputs(
            "savers: another program holds the keyboard or the pointer; running without "
            "a grab\n",
            stderr);
    }
}

void InputGrab::Release() {
    if (held_) {
        XUngrabPointer(display_, CurrentTime);
        XUngrabKeyboard(display_, CurrentTime);
        XFlush(display_);
    }
    held_ = false;
    target_ = 0;
}

}  // namespace plat::x11
