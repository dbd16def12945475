// The top-level windows of the other programs on the display: found by their class and
// title, brought to the front, and sent the messages that this program posts to them. A
// posted message travels as a ClientMessage (message, wParam, lParam); of those that reach
// this program, only the ones a preview passes on to its host are let in.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <optional>

#include "backends/x11/connection.h"
#include "w32/base.h"

namespace plat::x11 {

struct CarriedMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class DisplayWindows {
  public:
    explicit DisplayWindows(Connection& connection);

    // The topmost client window whose WM_CLASS class and WM_NAME title match (null matches
    // any; case is ignored, as FindWindowA does), leaving out those that skip says are
    // this program's own; 0 when none.
    ::Window Find(const char* className, const char* title,
                  const std::function<bool(::Window)>& skip) const;
    // An override-redirect window is raised and given the focus directly; a managed one is
    // activated through the window manager (_NET_ACTIVE_WINDOW) when one runs.
    void Activate(::Window id) const;
    // False when the window does not exist.
    bool Post(::Window id, const CarriedMessage& carried) const;
    // A message that another program posted to a window of this one, when it is one that
    // is accepted from outside (WM_HELP, WM_CONTEXTMENU).
    std::optional<CarriedMessage> Accept(const XClientMessageEvent& event) const;

  private:
    bool Matches(::Window id, const char* className, const char* title) const;
    ::Window ClientOf(::Window frame, int depth) const;
    bool HasProperty(::Window id, Atom property) const;

    Connection& connection_;
    Display* display_;
    Atom messageType_;
    Atom activeWindow_;
    Atom supportingCheck_;
    Atom wmState_;
};

}  // namespace plat::x11
