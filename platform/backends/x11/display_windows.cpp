// The layer's headers come before X's, whose macros (None) would hit them.
#include "kernel/names.h"
#include "w32/user.h"

#include "backends/x11/display_windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

#include "backends/x11/window_identity.h"

namespace plat::x11 {
namespace {

// How deep under a window manager's frame its client window is looked for.
constexpr int kFrameDepth = 3;

// Children bottom first; nothing for a window that is gone.
std::vector<::Window> ChildrenOf(Display* display, ::Window id) {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    std::vector<::Window> out;
    if (XQueryTree(display, id, &root, &parent, &children, &count) != 0 && children != nullptr) {
        out.assign(children, children + count);
        XFree(children);
    }
    return out;
}

bool NameMatches(const char* wanted, bool found, const std::string& value) {
    return wanted == nullptr || (found && kernel::NamesEqual(value, wanted));
}

}  // namespace

DisplayWindows::DisplayWindows(Connection& connection)
    : connection_(connection),
      display_(connection.display()),
      messageType_(XInternAtom(display_, "_SAVER_WINDOW_MESSAGE", False)),
      activeWindow_(XInternAtom(display_, "_NET_ACTIVE_WINDOW", False)),
      supportingCheck_(XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False)),
      wmState_(XInternAtom(display_, "WM_STATE", False)) {}

bool DisplayWindows::HasProperty(::Window id, Atom property) const {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display_, id, property, 0, 1, False, AnyPropertyType,
                                          &type, &format, &items, &after, &data) == Success &&
                       type != 0;
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

bool DisplayWindows::Matches(::Window id, const char* className, const char* title) const {
    std::string foundClass;
    std::string foundTitle;
    const bool hasClass = ReadClassName(display_, id, foundClass);
    const bool hasTitle = ReadTitle(display_, id, foundTitle);
    return (hasClass || hasTitle) && NameMatches(className, hasClass, foundClass) &&
           NameMatches(title, hasTitle, foundTitle);
}

// The window under a frame that the window manager manages (it carries WM_STATE), or 0.
::Window DisplayWindows::ClientOf(::Window frame, int depth) const {
    std::vector<::Window> children = ChildrenOf(display_, frame);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (HasProperty(*it, wmState_)) {
            return *it;
        }
    }
    if (depth > 1) {
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (::Window client = ClientOf(*it, depth - 1)) {
                return client;
            }
        }
    }
    return 0;
}

::Window DisplayWindows::Find(const char* className, const char* title,
                              const std::function<bool(::Window)>& skip) const {
    if (connection_.Lost()) {
        return 0;
    }
    // Windows may go while they are read: their requests fail inside the trap.
    ErrorTrap trap(display_);
    std::vector<::Window> tops = ChildrenOf(display_, connection_.root());
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        ::Window candidate = *it;
        if (!HasProperty(candidate, wmState_) && !Matches(candidate, nullptr, nullptr)) {
            candidate = ClientOf(candidate, kFrameDepth);
        }
        if (candidate != 0 && !skip(candidate) && Matches(candidate, className, title)) {
            return candidate;
        }
    }
    return 0;
}

void DisplayWindows::Activate(::Window id) const {
    if (connection_.Lost()) {
        return;
    }
    ErrorTrap trap(display_);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, id, &attributes) == 0) {
        return;
    }
    if (!attributes.override_redirect && HasProperty(connection_.root(), supportingCheck_)) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = id;
        event.xclient.message_type = activeWindow_;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;  // asked for by the user, who started this program
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, connection_.root(), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
        return;
    }
    XRaiseWindow(display_, id);
    if (attributes.map_state == IsViewable) {
        XSetInputFocus(display_, id, RevertToParent, CurrentTime);
    }
}

bool DisplayWindows::Post(::Window id, const CarriedMessage& carried) const {
    if (connection_.Lost()) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = messageType_;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(carried.message);
    event.xclient.data.l[1] = static_cast<long>(static_cast<std::uint32_t>(carried.wParam));
    event.xclient.data.l[2] = static_cast<long>(static_cast<std::uint32_t>(carried.lParam));
    ErrorTrap trap(display_);
    // No event mask: the event goes to the program that made the window.
    XSendEvent(display_, id, False, NoEventMask, &event);
    return !trap.Failed();
}

std::optional<CarriedMessage> DisplayWindows::Accept(const XClientMessageEvent& event) const {
    if (event.message_type != messageType_ || event.format != 32) {
        return std::nullopt;
    }
    // Each item is a 32-bit value on the wire; Xlib widens it into a long.
    const auto item = [&event](int i) { return static_cast<std::uint32_t>(event.data.l[i]); };
    const UINT message = item(0);
    if (message != WM_HELP && message != WM_CONTEXTMENU) {
        return std::nullopt;
    }
    return CarriedMessage{message, static_cast<WPARAM>(item(1)), static_cast<LPARAM>(item(2))};
}

}  // namespace plat::x11
