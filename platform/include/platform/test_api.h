// The layer's own driver for tests: resets it, injects input, moves the virtual clock,
// reads pixels. Not part of the Win32 subset.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "w32/base.h"
#include "w32/kernel.h"

namespace plat::test {

// Back to a fresh layer: no windows, classes (but the layer's own), messages, timers,
// modules (but the program), scheduled actions; clock and tick count at 0; calendar time 0;
// cursor at (0, 0) and shown; no foreground window; screen of 1024x768 showing the
// desktop picture; command line "program"; no open files of _lopen.
void Reset();

// --- backend ---
// Starts the backend of that name as a program's start does (headless: the screen, the
// key press or the host's end at SAVER_RUN_MS, the snapshot); false when none has it.
bool StartBackend(const std::string& name);

// --- modules ---
struct ModuleFunction {
    std::string name;
    FARPROC address;
};
// A module that LoadLibraryA can find by name (compared without case); when loaded is
// true it is already in the process, so GetModuleHandleA finds it too.
HMODULE AddModule(const std::string& name, std::vector<ModuleFunction> functions,
                  bool loaded = false);
// How many LoadLibraryA references the module holds (0: not loaded).
int ModuleLoadCount(const std::string& name);

// --- command line ---
void SetCommandLineArgs(const std::vector<std::string>& argv);

// --- clock ---
// Moves the virtual clock forward by ms, running the scheduled actions that fall due
// (timers only come due; their messages are made when the queue is read).
void AdvanceClock(std::uint64_t ms);
std::uint64_t Now();  // virtual milliseconds since the reset
// GetTickCount at the current instant becomes tick (to test its wrap).
void SetTickCount(DWORD tick);
// The calendar time (the C library's time()) becomes seconds at the current instant.
void SetCalendarTime(std::int64_t seconds);
// Runs action when the virtual clock reaches atMs (before the timers due then).
void ScheduleAt(std::uint64_t atMs, std::function<void()> action);

// --- input, queued as the devices would: to the focus (else the foreground) window
// for keys, to the window under the cursor for the mouse ---
void KeyDown(UINT vk);
void KeyUp(UINT vk);
void PressKey(UINT vk);  // down, then up
enum class MouseButton { Left, Right, Middle };
void MoveMouse(int screenX, int screenY);  // queues WM_MOUSEMOVE, moves the cursor
void MouseDown(MouseButton button);        // at the cursor
void MouseUp(MouseButton button);
void Click(int screenX, int screenY, MouseButton button = MouseButton::Left);

// --- the message pump ---
// Retrieves and dispatches (with TranslateMessage) every message there is, without moving
// the clock. Returns how many were dispatched. A WM_QUIT is taken out and ends the pump;
// QuitPosted and QuitCode report it until the next reset.
int RunUntilIdle();
// Runs the pump while moving the clock up to atMs, firing timers and scheduled actions.
int RunUntil(std::uint64_t atMs);
bool QuitPosted();
int QuitCode();

// --- screen and pixels ---
void SetScreenSize(int width, int height);
void SetScreenPicture(const Picture& picture);
Picture ReadScreen();             // the desktop with every visible window over it
Picture ReadWindow(HWND window);  // the window's own pixels (its client area)
// The rectangles of the window's picture (its pixels with its shown children over them,
// client coordinates) that drawing wrote since the last call or present, which together
// cover every pixel that changed; the call clears them.
std::vector<RECT> TakeDamage(HWND window);

// --- cursor and system ---
bool CursorHidden();
HCURSOR CurrentCursor();
POINT CursorPos();
struct SpiCall {
    UINT action;
    UINT uiParam;
    UINT winIni;
};
std::vector<SpiCall> SystemParameterCalls();

// --- windows of other processes (a host's preview area, another saver) ---
// A top-level window of another program: FindWindowA and IsWindow see it, messages
// posted or sent to it are recorded, not delivered. handle 0 picks a free one.
HWND CreateForeignWindow(const std::string& className, const std::string& title,
                         const RECT& screenRect, std::uint32_t handle = 0);
void DestroyForeignWindow(HWND window);
struct ForeignMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool posted;
};
std::vector<ForeignMessage> ForeignMessages();
// Another program takes the foreground: our windows get WM_ACTIVATEAPP FALSE.
void ActivateOtherProgram();

}  // namespace plat::test
