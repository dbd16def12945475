// What a backend sees of the window manager: this program's window records (with a slot
// for the backend's own data on each), the screen, and the message queue that the display's
// input goes into. The backends reach the windows through this header alone.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "w32/base.h"
#include "windowing/window_tree.h"

namespace plat::windowing {

// Largest width or height of a window; larger requests are cut to it.
constexpr int kMaxWindowExtent = 8192;

// A window handle is a 32-bit value; a foreign window's is the display's id for it.
HWND HwndFromValue(std::uint32_t value);
std::uint32_t ValueFromHwnd(HWND window);

// A live window of this program, not one of another program's.
bool IsOwnWindow(HWND window);
// A window is visible when it and all its ancestors have WS_VISIBLE.
bool IsShown(HWND window);
// A window owned by a topmost window stacks with the topmost ones, so that a dialog of a
// full-screen window comes over it, as on Windows.
bool StacksAsTopmost(HWND window);

// What a display shows of one of this program's windows besides its pixels.
struct WindowFacts {
    DWORD style = 0;
    HWND parent = nullptr;
    HWND owner = nullptr;
    std::string className;
    std::string title;  // in the ANSI code page
    // The title as Unicode text when the window was made with one (a dialog's caption), which
    // the ANSI code page may not be able to say; nothing once the title was set anew.
    std::optional<std::u32string> unicodeTitle;
};
// Nothing for an unknown or foreign window.
std::optional<WindowFacts> OwnWindowFacts(HWND window);

// What a backend keeps for each window of this program that it shows (its window on the
// display). The window record owns it, so that it goes with the window and at the reset; a
// backend that ends before its windows drops it itself.
struct BackendData {
    virtual ~BackendData() = default;
};
// Null for an unknown or foreign window, or one that has none.
BackendData* BackendDataOf(HWND window);
// Gives the window the backend's data, replacing any (null drops it); returns it, or null
// (and drops it) for an unknown or foreign window.
BackendData* SetBackendData(HWND window, std::unique_ptr<BackendData> data);

// A window of another program (a host's preview area) at screenRect; its handle is the
// given one when that is free. Returns its handle.
HWND CreateForeignWindowRecord(const std::string& className, const std::string& title,
                               const RECT& screenRect, std::uint32_t handle);
// A window of another program went: its record goes, with the windows of this program
// inside it, which get WM_DESTROY as on Windows. Nothing for any other window.
void DestroyForeignWindow(HWND window);

// The active top-level window (ours or foreign), or null. Changing it sends WM_ACTIVATE,
// and WM_ACTIVATEAPP when this program gains or loses the foreground.
HWND ForegroundWindow();
void ChangeForeground(HWND window);

// The display's input, queued as the devices give it.
void QueueKey(UINT vk, bool down);
void QueueMouseMove(POINT screen);
void QueueMouseButton(UINT downMessage, bool down);
// The cursor's place on the screen (a display's pointer at start: no message).
void SetCursorScreenPos(POINT screen);
POINT CursorScreenPos();
// SetCursor(NULL) hides the pointer over the program's windows.
bool CursorIsHidden();

// The earliest instant at which a timer or a scheduled action falls due, if any.
std::optional<std::uint64_t> NextEventInstant();
// Milliseconds from now until then (0 when it is due), for a display's wait; -1 when
// nothing is set.
int MsToNextEvent();
// The virtual clock's wait: jumps to the next timer or scheduled action; false when there
// is none.
bool AdvanceToNextEvent();

}  // namespace plat::windowing
