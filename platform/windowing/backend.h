// The backends of the layer (headless, x11): one table of functions each, chosen at start,
// which the window manager calls and knows no backend by name.
#pragma once

#include <cstdint>

#include "w32/base.h"

namespace plat::windowing {

enum class WindowEvent { Shown, Hidden, Moved, Destroyed };

// Whether a backend can run here: Absent when nothing points at it (no display is named),
// Unreachable when something does but it cannot be used (the display does not answer).
enum class Availability { Ready, Absent, Unreachable };

struct BackendDriver {
    const char* name = nullptr;
    // Optional (null: always Ready).
    Availability (*availability)() = nullptr;
    // What stderr is told when the backend was wanted and is Unreachable.
    const char* unreachableNote = nullptr;
    // Sets up the screen and the environment's start-up state.
    void (*start)() = nullptr;
    // The queue has nothing to give: wait (or let virtual time pass) until something can
    // happen. Returns false when nothing ever will.
    bool (*waitForEvents)() = nullptr;
    // The process is about to end (ExitProcess).
    void (*finish)() = nullptr;
    // The test reset: forget the run (close the display), as before start.
    void (*reset)() = nullptr;
    // Optional: called each time the queue is read, before anything is taken, so that the
    // backend takes in its events and presents even when the queue never empties.
    void (*poll)() = nullptr;
    // Optional (null when unused): a window of this program was shown, hidden, moved or
    // resized, or is being destroyed (called before its record goes).
    void (*windowEvent)(HWND window, WindowEvent event) = nullptr;
    // Optional: whether a handle that names no window of the layer is a window of the
    // display (a host's preview area), and where it lies on the screen. The window manager then
    // keeps a foreign window record with that handle.
    bool (*findForeignWindow)(std::uint32_t handle, RECT* screenRect) = nullptr;
    // Optional: the topmost top-level window of another program on the display whose class
    // and title match (null matches any), as FindWindowA compares them; 0 when none.
    std::uint32_t (*findDisplayWindow)(const char* className, const char* title) = nullptr;
    // Optional: brings a foreign top-level window to the front with the keyboard focus.
    void (*activateForeignWindow)(std::uint32_t handle) = nullptr;
    // Optional: carries a message posted to a foreign window to its program; false when the
    // window is gone.
    bool (*postForeignMessage)(std::uint32_t handle, UINT message, WPARAM wParam,
                               LPARAM lParam) = nullptr;
    // Optional (null: never): whether the display draws the caption and frame of a top-level
    // window of this style and owner (a window manager's frame), so that the layer draws none.
    bool (*decorates)(DWORD style, HWND owner) = nullptr;
};

// The backend in use (set by the program's start and the test API's), or null: none.
void SetBackend(const BackendDriver* driver);
const BackendDriver* CurrentBackend();

}  // namespace plat::windowing
