// The connection to the X server: opened once per process, with error handlers that turn
// a bad request into a result and the loss of the server into a flag.
#pragma once

#include <X11/Xlib.h>

#include <memory>

namespace plat::x11 {

class Connection {
  public:
    // Null when no display can be opened.
    static std::unique_ptr<Connection> Open();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* display() const { return display_; }
    ::Window root() const { return root_; }
    Visual* visual() const { return visual_; }
    int depth() const { return depth_; }
    int fd() const { return ConnectionNumber(display_); }
    // Set once the server has gone away; from then on no X call may be made.
    bool Lost() const;

    // The server's word that it has read a shared image (MIT-SHM's completion event): true
    // when event is one, whoever took it from the queue.
    bool NoteCompletion(const XEvent& event);
    // Whether a completion has come for the request numbered serial or a later one.
    bool CompletedSince(unsigned long serial) const;

  private:
    explicit Connection(Display* display);
    Display* display_;
    ::Window root_;
    Visual* visual_;
    int depth_;
    int completionType_ = -1;  // none without MIT-SHM
    bool completed_ = false;
    unsigned long lastCompleted_ = 0;
};

// Catches the X errors of the requests made during its life (a window id that names no
// window gives BadWindow). Requests are synchronised at the end of the scope.
class ErrorTrap {
  public:
    explicit ErrorTrap(Display* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    // Waits for the server's answers; true when any request failed.
    bool Failed();

  private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*);
};

}  // namespace plat::x11
