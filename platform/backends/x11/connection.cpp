#include "backends/x11/connection.h"

#include <X11/extensions/XShm.h>

#include <cstdio>

namespace plat::x11 {
namespace {

bool serverLost = false;
int trappedErrors = 0;

int QuietIoError(Display*) {
    return 0;
}

// Xlib gives up on the display when this returns instead of ending the process; the
// backend then ends the run through the windows' own destruction.
void NoteServerLost(Display*, void*) {
    if (!serverLost) {
        std::fputs("savers: the connection to the X server was lost; ending the run\n", stderr);
    }
    serverLost = true;
}

// Errors outside a trap (a window the server destroyed meanwhile) are not fatal either.
int ReportError(Display* display, XErrorEvent* event) {
    char text[128] = "";
    XGetErrorText(display, event->error_code, text, sizeof text);
    std::fprintf(stderr, "savers: X error %s (request %d)\n", text, event->request_code);
    return 0;
}

int CountError(Display*, XErrorEvent*) {
    ++trappedErrors;
    return 0;
}

}  // namespace

std::unique_ptr<Connection> Connection::Open() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<Connection>(new Connection(display));
}

Connection::Connection(Display* display)
    : display_(display),
      root_(DefaultRootWindow(display)),
      visual_(DefaultVisual(display, DefaultScreen(display))),
      depth_(DefaultDepth(display, DefaultScreen(display))) {
    serverLost = false;
    if (XShmQueryExtension(display) == True) {
        completionType_ = XShmGetEventBase(display) + ShmCompletion;
    }
    XSetIOErrorHandler(QuietIoError);
    XSetIOErrorExitHandler(display, NoteServerLost, nullptr);
    XSetErrorHandler(ReportError);
}

Connection::~Connection() {
    // A lost display is left as it is: closing it would talk to the dead server.
    if (!serverLost) {
        XCloseDisplay(display_);
    }
}

bool Connection::Lost() const {
    return serverLost;
}

bool Connection::NoteCompletion(const XEvent& event) {
    if (completionType_ < 0 || event.type != completionType_) {
        return false;
    }
    // The event's serial is that of the put it answers.
    if (!completed_ || static_cast<long>(event.xany.serial - lastCompleted_) > 0) {
        lastCompleted_ = event.xany.serial;
        completed_ = true;
    }
    return true;
}

bool Connection::CompletedSince(unsigned long serial) const {
    return completed_ && static_cast<long>(lastCompleted_ - serial) >= 0;
}

ErrorTrap::ErrorTrap(Display* display) : display_(display) {
    XSync(display_, False);
    trappedErrors = 0;
    previous_ = XSetErrorHandler(CountError);
}

bool ErrorTrap::Failed() {
    XSync(display_, False);
    return trappedErrors != 0;
}

ErrorTrap::~ErrorTrap() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
}

}  // namespace plat::x11
