// Calls between the parts of the window manager. Internal to core.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gdi/surface.h"
#include "w32/user.h"

namespace plat::core {

// Activation: window is a top-level window (ours or foreign) or null. Sends
// WM_ACTIVATE, and WM_ACTIVATEAPP when this program gains or loses the foreground.
void ChangeForeground(HWND window);
HWND ForegroundWindow();
// Focus and capture forget the windows of a subtree that is going away.
void ForgetFocusAndCapture(const std::vector<HWND>& windows);
// The window that gets a key: the focus, else the foreground window when it is ours,
// else the topmost shown window of this program (a preview inside a foreign host).
HWND KeyboardTarget();
// The window of this program that takes the mouse at a screen point, or null (a foreign
// window, a disabled top-level window, the desktop). The capture window wins.
HWND MouseTarget(POINT screen);

// Shows or hides as ShowWindow does; activate is for top-level windows being shown.
BOOL ShowWindowWith(HWND window, bool show, bool activate);
// Destroys a window with its owned windows and children; foreign ones only when asked.
// A window whose creation failed gets WM_NCDESTROY only, as the peer does.
enum class DestroyKind { Destroy, FailedCreation };
BOOL DestroyWindowTree(HWND window, bool allowForeign, DestroyKind kind = DestroyKind::Destroy);
HWND CreateForeignWindowRecord(const std::string& className, const std::string& title,
                               const RECT& screenRect, std::uint32_t handle);

// Fills dst with what the screen shows at screenArea (its size is dst's).
void CopyScreenArea(gdi::Surface& dst, const RECT& screenArea);

// Messages and timers of windows that are going away.
void PurgeMessagesFor(const std::vector<HWND>& windows);
void KillTimersOf(HWND window);
// The earliest instant at which a timer falls due after now, if any timer runs.
std::optional<std::uint64_t> NextTimerInstant();

// The message retrieval steps after the queues: a WM_PAINT for a window with a non-empty
// update region, a WM_TIMER of a timer that is due (taken out when remove is set).
bool FindPaintMessage(HWND filter, MSG* out);
bool TakeDueTimer(HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* out);
// DefWindowProcA's WM_ERASEBKGND.
LRESULT EraseWithClassBrush(HWND window);
// Whether a WM_TIMER names a live timer with that procedure.
bool IsTimerProc(HWND window, UINT_PTR id, LPARAM proc);

// Whether a message for window passes a GetMessage/PeekMessage window filter.
bool PassesWindowFilter(HWND messageWindow, HWND filter);

// The queue's own steps, for the pump of the test API.
bool RetrieveMessage(MSG* out, HWND filter, UINT filterMin, UINT filterMax, bool remove);
void QueueInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool QuitIsPosted();
int PostedQuitCode();

// Input queued by the devices (the test API, the backend).
void QueueKey(UINT vk, bool down);
void QueueMouseMove(POINT screen);
void QueueMouseButton(UINT downMessage, bool down);
void SetCursorScreenPos(POINT screen);
POINT CursorScreenPos();
void NoteKeyState(UINT vk, bool down);
bool CursorIsHidden();
HCURSOR CurrentCursorShape();
WPARAM MouseKeyFlags();

// Messages to a foreign window are recorded here instead of delivered.
void RecordForeignMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool posted);

// The queue has nothing to give: let time pass until something can happen (the backend's
// wait). Returns false when nothing ever will.
bool WaitForEvents();
// Ends a run in which nothing is left to happen.
[[noreturn]] void EndIdleRun();

}  // namespace plat::core
