/*
 * Keeps the record of each window, found by its 32-bit handle value, along with the stacking order
 * of the top-level windows. Other code adds a record, fills it in and links it by handle to its
 * parent, owner and children; the walks up and down the tree look up each handle again instead of
 * holding pointers. A lookup can itself add a record, when the display backend recognises a handle
 * that is not in the table. All state is in one static table, which ResetWindowTable replaces.
 */
#include "windowing/window_table.h"

#include "windowing/backend.h"
#include "windowing/manager.h"

#include <algorithm>
#include <map>

namespace plat::windowing {
namespace {

// Handles of this process start here and step by 2, leaving the small values (1 is the
// headless preview host) to windows that stand for other programs.
constexpr std::uint32_t kFirstHandle = 0x00010010;

// The map owns the records through pointers, so a Window keeps its address while others come and
// go. The topLevel list runs from bottom to top.
struct Table {
    std::map<std::uint32_t, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevel;
    std::uint32_t nextHandle = kFirstHandle;
};

Table& State() {
    static Table table;
    return table;
}

}  // namespace

HWND HwndFromValue(std::uint32_t value) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
}

std::uint32_t ValueFromHwnd(HWND window) {
    auto bits = reinterpret_cast<std::uintptr_t>(window);
    // A value wider than 32 bits becomes 0, which lookups treat as unknown, rather than being cut
    // down to the handle of some other window.
    return bits > 0xFFFFFFFFu ? 0 : static_cast<std::uint32_t>(bits);
}

Window* FindWindowRecord(HWND window) {
    std::uint32_t value = ValueFromHwnd(window);
    if (value == 0) {
        return nullptr;
    }
    auto& windows = State().windows;
    auto it = windows.find(value);
    if (it != windows.end()) {
        return it->second.get();
    }
    // A window of the display that the layer has not met yet (a host's preview area).
    const BackendDriver* driver = CurrentBackend();
    RECT screenRect{};
    if (driver != nullptr && driver->findForeignWindow != nullptr &&
        driver->findForeignWindow(value, &screenRect)) {
        CreateForeignWindowRecord("", "", screenRect, value);
        // Searched again because the record is added by the call above, not returned by it.
        it = windows.find(value);
        return it == windows.end() ? nullptr : it->second.get();
    }
    return nullptr;
}

Window* FindOwnWindow(HWND window) {
    Window* w = FindWindowRecord(window);
    return w != nullptr && !w->foreign ? w : nullptr;
}

bool IsOwnWindow(HWND window) {
    return FindOwnWindow(window) != nullptr;
}

std::optional<WindowFacts> OwnWindowFacts(HWND window) {
    const Window* w = FindOwnWindow(window);
    if (w == nullptr) {
        return std::nullopt;
    }
    // Reads the class name through cls, so a window's class must be set before its facts are asked
    // for.
    return WindowFacts{w->style, w->parent, w->owner, w->cls->name, w->title, w->unicodeTitle};
}

// A wanted handle that is already taken is not an error: the record gets the next free one, so
// callers must read the handle from the record. From a fresh table the first two are 0x10010 and
// 0x10012.
Window& AddWindowRecord(std::uint32_t wantedHandle) {
    Table& t = State();
    std::uint32_t value = wantedHandle;
    if (value == 0 || t.windows.count(value) != 0) {
        while (t.windows.count(t.nextHandle) != 0) {
            t.nextHandle += 2;
        }
        value = t.nextHandle;
        t.nextHandle += 2;
    }
    auto record = std::make_unique<Window>();
    record->handle = HwndFromValue(value);
    // Taken before the move; the reference stays good because only the owning pointer moves, not
    // the Window.
    Window& w = *record;
    t.windows.emplace(value, std::move(record));
    return w;
}

// Unlinks the handle from its parent and the z-order before the erase frees the record and all it
// owns. Records of its children are not removed here.
void RemoveWindowRecord(HWND window) {
    Table& t = State();
    Window* w = FindWindowRecord(window);
    if (w == nullptr) {
        return;
    }
    if (Window* parent = FindWindowRecord(w->parent)) {
        std::erase(parent->children, window);
    }
    std::erase(t.topLevel, window);
    t.windows.erase(ValueFromHwnd(window));
}

std::vector<HWND>& TopLevelOrder() {
    return State().topLevel;
}

HWND TopLevelOf(HWND window) {
    Window* w = FindWindowRecord(window);
    while (w != nullptr && w->parent != nullptr) {
        Window* up = FindWindowRecord(w->parent);
        if (up == nullptr) {
            break;
        }
        w = up;
    }
    return w != nullptr ? w->handle : nullptr;
}

std::vector<HWND> SubtreeOf(HWND window) {
    std::vector<HWND> out;
    if (FindWindowRecord(window) == nullptr) {
        return out;
    }
    out.push_back(window);
    // The list is both result and work queue: A with children B and C, and D under B, gives A, B,
    // C, D. It is walked by index because the insert can reallocate it.
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (Window* w = FindWindowRecord(out[i])) {
            out.insert(out.end(), w->children.begin(), w->children.end());
        }
    }
    return out;
}

bool IsInSubtree(HWND root, HWND window) {
    for (Window* w = FindWindowRecord(window); w != nullptr; w = FindWindowRecord(w->parent)) {
        if (w->handle == root) {
            return true;
        }
    }
    return false;
}

// Every window up the parent chain needs WS_VISIBLE; owners are not consulted.
bool IsShown(HWND window) {
    for (Window* w = FindWindowRecord(window); w != nullptr; w = FindWindowRecord(w->parent)) {
        if ((w->style & WS_VISIBLE) == 0) {
            return false;
        }
    }
    // An unknown handle skips the loop, and this keeps it from counting as shown.
    return FindWindowRecord(window) != nullptr;
}

RECT ScreenRectOf(const Window& window) {
    RECT r = window.rect;
    for (Window* up = FindWindowRecord(window.parent); up != nullptr;
         up = FindWindowRecord(up->parent)) {
        // Each step adds the parent's corner: a child at (10, 20) in a top-level window at (100,
        // 200) starts at (110, 220) on the screen.
        r = gdi::OffsetRectBy(r, up->rect.left, up->rect.top);
    }
    return r;
}

namespace {

// The flag is inherited through owners, so a plain dialog owned by a topmost window stacks with
// it.
bool RecordStacksAsTopmost(const Window* w) {
    // Owners come before the windows they own; the bound only guards against a cycle.
    for (int depth = 0; w != nullptr && depth < 64; ++depth) {
        if ((w->exStyle & WS_EX_TOPMOST) != 0) {
            return true;
        }
        w = FindWindowRecord(w->owner);
    }
    return false;
}

}  // namespace

bool StacksAsTopmost(HWND window) {
    return RecordStacksAsTopmost(FindWindowRecord(window));
}

void RaiseTopLevel(HWND window) {
    Window* w = FindWindowRecord(window);
    auto& order = State().topLevel;
    if (w == nullptr || std::find(order.begin(), order.end(), window) == order.end()) {
        return;
    }
    // Removed first so that the search sees only the others. With A, B and topmost T, raising A
    // leaves B, T and puts A before T: B, A, T.
    std::erase(order, window);
    // Insert below the first topmost window unless this one is topmost itself.
    auto at = order.end();
    if (!RecordStacksAsTopmost(w)) {
        at = std::find_if(order.begin(), order.end(), StacksAsTopmost);
    }
    order.insert(at, window);
}

// A copy in ascending handle order, so the caller can remove records while walking it.
std::vector<HWND> AllWindows() {
    std::vector<HWND> all;
    for (const auto& entry : State().windows) {
        all.push_back(entry.second->handle);
    }
    return all;
}

// Handle numbering starts over too, so a handle kept from before the reset may name a new window.
void ResetWindowTable() {
    State() = Table{};
}

}  // namespace plat::windowing
