// Keyboard and mouse: the device side (queueing input as the system would), key state,
// the cursor, and TranslateMessage.
#include <array>
#include <cstdlib>

#include "kernel/clock.h"
#include "windowing/manager.h"
#include "windowing/reset.h"
#include "windowing/window_access.h"
#include "windowing/window_table.h"

namespace plat::windowing {
namespace {

// The last button press, for telling a double click (classes with CS_DBLCLKS).
struct LastPress {
    // Zero matches no button message, so an empty record never pairs with a press.
    UINT message = 0;
    HWND window = nullptr;
    POINT at{0, 0};
    std::uint64_t time = 0;
};

// Two key tables are kept because input waits in the queue: the device one runs ahead, and the
// program's one follows as messages are taken out. Mixing them up would give a handler the state
// of keys it has not been told about yet.
struct Input {
    LastPress lastPress;
    std::array<bool, 256> deviceDown{};  // as the devices see it, at injection
    std::array<bool, 256> down{};        // as the program sees it, at retrieval
    std::array<bool, 256> toggled{};
    POINT cursor{0, 0};
    HCURSOR shape = nullptr;
    // Not the same as a null shape: at the start the shape is null, yet the pointer is shown.
    // SetCursor is what ties the two together.
    bool hidden = false;
};

Input& State() {
    static Input input;
    return input;
}

bool DeviceDown(UINT vk) {
    return State().deviceDown[vk & 0xFF];
}

// Builds the key message's flags: bit 30 says the key was down before, bit 31 that it is being
// released. A normal release gives 0xC0000001, a first press 1.
LPARAM KeyLParam(bool down, bool wasDown) {
    LPARAM lp = 1;  // repeat count
    if (wasDown) {
        lp |= LPARAM{1} << 30;
    }
    if (!down) {
        lp |= LPARAM{1} << 31;
    }
    return static_cast<LPARAM>(static_cast<DWORD>(lp));
}

// The character a key gives on a US keyboard, or 0 when it gives none.
char CharacterOf(UINT vk, bool shift, bool control) {
    if (vk >= 'A' && vk <= 'Z') {
        if (control) {
            // Control with a letter gives the control codes from 1 on, so Ctrl+C becomes 3.
            return static_cast<char>(vk - 'A' + 1);
        }
        return static_cast<char>(shift ? vk : vk - 'A' + 'a');
    }
    if (control) {
        return 0;
    }
    if (vk >= '0' && vk <= '9') {
        // Indexed by the digit, starting with 0: Shift+2 picks '@'.
        static constexpr char kShifted[] = ")!@#$%^&*(";
        return shift ? kShifted[vk - '0'] : static_cast<char>(vk);
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        return static_cast<char>('0' + (vk - VK_NUMPAD0));
    }
    struct Pair {
        UINT vk;
        char plain;
        char shifted;
    };
    static constexpr Pair kKeys[] = {
        {VK_SPACE, ' ', ' '},      {VK_RETURN, '\r', '\r'},     {VK_BACK, '\b', '\b'},
        {VK_TAB, '\t', '\t'},      {VK_ESCAPE, '\x1b', '\x1b'}, {VK_OEM_1, ';', ':'},
        {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},    {VK_OEM_MINUS, '-', '_'},
        {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},        {VK_OEM_3, '`', '~'},
        {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},       {VK_OEM_6, ']', '}'},
        {VK_OEM_7, '\'', '"'},     {VK_MULTIPLY, '*', '*'},     {VK_ADD, '+', '+'},
        {VK_SUBTRACT, '-', '-'},   {VK_DECIMAL, '.', '.'},      {VK_DIVIDE, '/', '/'},
    };
    for (const Pair& p : kKeys) {
        if (p.vk == vk) {
            return shift ? p.shifted : p.plain;
        }
    }
    return 0;
}

bool IsButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

// A second press of the same button on the same window, within the double-click time and
// rectangle of the first, is a double click when the window's class asks for them.
UINT WithDoubleClick(UINT message, HWND target, POINT at) {
    LastPress& last = State().lastPress;
    if (!IsButtonDown(message)) {
        return message;
    }
    std::uint64_t now = kernel::NowMs();
    // The rectangle is centred on the first press, so half its size is allowed each way: a width
    // of 4 accepts 2 pixels to either side. An earlier press of another button or on another
    // window does not count.
    bool twice = last.message == message && last.window == target &&
                 now - last.time <= GetDoubleClickTime() &&
                 std::abs(at.x - last.at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                 std::abs(at.y - last.at.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    if (twice && (ClassStyle(target) & CS_DBLCLKS) != 0) {
        last = LastPress{};  // a third press starts over
        // Each button's double-click message lies as far from its press as the left one's does, so
        // a single offset serves all three: 0x0204 becomes 0x0206 for the right button.
        return message + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
    }
    last = LastPress{message, target, at, now};
    return message;
}

// Reads the position from the shared state, so callers must store a new cursor place before
// calling. With no window to take it, the message is dropped and the last press is left as it was.
void QueueMouseMessage(UINT message, WPARAM keys) {
    POINT at = State().cursor;
    HWND target = MouseTarget(at);
    if (target == nullptr) {
        return;
    }
    message = WithDoubleClick(message, target, at);
    POINT client = at;
    ScreenToClient(target, &client);
    QueueInputMessage(target, message, keys, MAKELPARAM(client.x, client.y));
}

}  // namespace

void QueueKey(UINT vk, bool down) {
    Input& s = State();
    vk &= 0xFF;
    // Read before the table is overwritten; a second press without a release between them then
    // carries bit 30, as key repeat does.
    bool wasDown = s.deviceDown[vk];
    s.deviceDown[vk] = down;
    // With Alt held (and for F10 and Alt itself) keys are system keys.
    bool alt = DeviceDown(VK_MENU) || (vk == VK_MENU && !down);
    // Alt+F4 is a system key, but with Control held as well it is an ordinary one. Releasing Alt
    // has already cleared its entry in the table, which is why that release is tested for
    // separately above.
    bool system = (alt && !DeviceDown(VK_CONTROL)) || vk == VK_F10;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM lp = KeyLParam(down, wasDown);
    if (system && alt) {
        lp |= LPARAM{1} << 29;  // context code: Alt is down
    }
    // The window is null because the device side picks no target for a key.
    QueueInputMessage(nullptr, message, vk, lp);
}

void QueueMouseMove(POINT screen) {
    State().cursor = screen;
    QueueMouseMessage(WM_MOUSEMOVE, MouseKeyFlags());
}

// A message other than the left or right press is taken as the middle button.
void QueueMouseButton(UINT downMessage, bool down) {
    UINT vk = downMessage == WM_LBUTTONDOWN   ? VK_LBUTTON
              : downMessage == WM_RBUTTONDOWN ? VK_RBUTTON
                                              : VK_MBUTTON;
    // Stored before the flags are worked out, so a press reports its own button as held and a
    // release does not.
    State().deviceDown[vk] = down;
    // The release message follows its press by one: 0x0201 down, 0x0202 up.
    QueueMouseMessage(down ? downMessage : downMessage + 1, MouseKeyFlags());
}

// Uses the device table, so the flags describe the moment the input was queued and not the moment
// the program reads it.
WPARAM MouseKeyFlags() {
    WPARAM flags = 0;
    flags |= DeviceDown(VK_LBUTTON) ? MK_LBUTTON : 0;
    flags |= DeviceDown(VK_RBUTTON) ? MK_RBUTTON : 0;
    flags |= DeviceDown(VK_MBUTTON) ? MK_MBUTTON : 0;
    flags |= DeviceDown(VK_SHIFT) ? MK_SHIFT : 0;
    flags |= DeviceDown(VK_CONTROL) ? MK_CONTROL : 0;
    return flags;
}

void SetCursorScreenPos(POINT screen) {
    State().cursor = screen;
}

POINT CursorScreenPos() {
    return State().cursor;
}

// Brings the program's table up to date. The toggle flips only when a key goes from up to down, so
// repeated presses of a held key leave it alone.
void NoteKeyState(UINT vk, bool down) {
    Input& s = State();
    vk &= 0xFF;
    if (down && !s.down[vk]) {
        s.toggled[vk] = !s.toggled[vk];
    }
    s.down[vk] = down;
}

bool CursorIsHidden() {
    return State().hidden;
}

HCURSOR CurrentCursorShape() {
    return State().shape;
}

void ResetInput() {
    State() = Input{};
}

}  // namespace plat::windowing

using namespace plat::windowing;

// Works from the program's key table, so Shift counts as it stood when the program reached this
// message, even if the key has been let go since. TRUE means a key message, whether or not a
// character was posted.
BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (msg == nullptr) {
        return FALSE;
    }
    switch (msg->message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            const Input& s = State();
            bool shift = s.down[VK_SHIFT];
            // Control is ignored for system keys, so a letter there stays a letter and does not
            // become a control code.
            bool control = s.down[VK_CONTROL] && msg->message == WM_KEYDOWN;
            char c = CharacterOf(static_cast<UINT>(msg->wParam & 0xFF), shift, control);
            if (c != 0) {
                PostMessageA(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR,
                             static_cast<unsigned char>(c), msg->lParam);
            }
            return TRUE;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP:
            return TRUE;
        default:
            return FALSE;
    }
}

SHORT WINAPI GetKeyState(int vk) {
    const Input& s = State();
    auto index = static_cast<std::size_t>(vk & 0xFF);
    // The top bit makes the SHORT negative while the key is down, and the lowest bit is the
    // toggle: a held key that is also toggled on gives 0x8001.
    int state = (s.down[index] ? 0x8000 : 0) | (s.toggled[index] ? 1 : 0);
    return static_cast<SHORT>(state);
}

// Unlike GetKeyState, this reads the device table, so it sees a key whose message is still waiting
// in the queue.
SHORT WINAPI GetAsyncKeyState(int vk) {
    return static_cast<SHORT>(DeviceDown(static_cast<UINT>(vk)) ? 0x8000 : 0);
}

BOOL WINAPI GetCursorPos(LPPOINT point) {
    if (point == nullptr) {
        return FALSE;
    }
    *point = State().cursor;
    return TRUE;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    Input& s = State();
    HCURSOR previous = s.shape;
    s.shape = cursor;
    // Only null hides the pointer; setting a cursor again shows it.
    s.hidden = cursor == nullptr;
    return previous;
}

UINT WINAPI GetDoubleClickTime() {
    // In milliseconds, with the limit itself included: presses at 1000 and 1500 can still make a
    // double click.
    return 500;
}

HCURSOR WINAPI GetCursor() {
    return State().shape;
}
