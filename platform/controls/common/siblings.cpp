#include "controls/common/siblings.h"

#include "controls/common/controls.h"
#include "w32/dialogs.h"
#include "w32/user.h"
#include "windowing/window_access.h"

namespace plat::controls {

bool Usable(HWND control) {
    return IsWindowVisible(control) && IsWindowEnabled(control);
}

HWND ChildOf(HWND parent, HWND window) {
    while (window != nullptr && windowing::ParentOf(window) != parent) {
        window = windowing::ParentOf(window);
    }
    return window;
}

int IndexIn(const std::vector<HWND>& children, HWND child) {
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i] == child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace plat::controls

using namespace plat::controls;

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    const std::vector<HWND> children = plat::windowing::ChildrenOf(dialog);
    const int count = static_cast<int>(children.size());
    if (count == 0) {
        return nullptr;
    }
    int start = IndexIn(children, control != nullptr ? ChildOf(dialog, control) : nullptr);
    if (start < 0) {
        start = previous ? 0 : count - 1;
    }
    for (int step = 1; step <= count; ++step) {
        const int index = previous ? (start - step + count * 2) % count : (start + step) % count;
        HWND child = children[static_cast<std::size_t>(index)];
        if ((StyleOf(child) & WS_TABSTOP) != 0 && Usable(child)) {
            return child;
        }
    }
    return control;
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    const std::vector<HWND> children = plat::windowing::ChildrenOf(dialog);
    const int at = IndexIn(children, control != nullptr ? ChildOf(dialog, control) : nullptr);
    if (at < 0) {
        return nullptr;
    }
    int first = at;
    while (first > 0 && (StyleOf(children[static_cast<std::size_t>(first)]) & WS_GROUP) == 0) {
        --first;
    }
    int last = at + 1;
    while (last < static_cast<int>(children.size()) &&
           (StyleOf(children[static_cast<std::size_t>(last)]) & WS_GROUP) == 0) {
        ++last;
    }
    const int size = last - first;
    for (int step = 1; step < size; ++step) {
        const int offset =
            previous ? (at - first - step + size * 2) % size : (at - first + step) % size;
        HWND child = children[static_cast<std::size_t>(first + offset)];
        if (Usable(child)) {
            return child;
        }
    }
    return control;
}
