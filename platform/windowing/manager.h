// Calls between the parts of the window manager, sealed inside the window area.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gdi/region.h"
#include "gdi/surface.h"
#include "w32/user.h"
#include "windowing/backend.h"
#include "windowing/backend_view.h"
#include "windowing/window_access.h"

namespace plat::windowing {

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

// Fills dst with what the screen shows at screenArea (its size is dst's).
void CopyScreenArea(gdi::Surface& dst, const RECT& screenArea);
RECT ClientRectInSurface(HWND window);

// A child appeared, moved or went: its parent's picture changed at rectInParent (the
// parent's client coordinates). Nothing for a top-level window.
void DamageUnder(HWND window, const RECT& rectInParent);
// ScrollWindow moved the pixels of from by (dx, dy); the landing lies in the client area.
// A large move of a window that a display shows as it is (a top-level window, or a child of
// a foreign one, without shown children) is kept as a move, the damage that it carries
// along moving with it; any other becomes damage where it landed.
void NoteMoved(HWND window, const RECT& from, int dx, int dy);

// Adds region (client coordinates, clipped to the client area) to the update region;
// with erase, the next BeginPaint sends WM_ERASEBKGND.
void AddUpdateRegion(HWND window, const gdi::Region& region, BOOL erase);
// Moves the update region with the contents of a window scrolled whole (ScrollWindow
// without a rectangle), keeping what stays inside the client area.
void OffsetUpdateRegion(HWND window, int dx, int dy);

UINT ClassStyle(HWND window);
HBRUSH ClassBrush(HWND window);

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

// Input state that the devices' queue keeps.
void NoteKeyState(UINT vk, bool down);
HCURSOR CurrentCursorShape();
WPARAM MouseKeyFlags();

// Messages to a foreign window are recorded here instead of delivered.
void RecordForeignMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool posted);

// The current backend's part, each doing nothing without a backend or the entry: takes in
// the display's events (when it polls), hears of a window's change, and the windows of
// other programs (0, true when the backend shares no display with them).
void PollBackend();
void NotifyBackend(HWND window, WindowEvent event);
std::uint32_t FindDisplayWindow(const char* className, const char* title);
void ActivateForeignWindow(HWND window);
bool PostForeignMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The queue has nothing to give: let time pass until something can happen (the backend's
// wait). Returns false when nothing ever will.
bool WaitForEvents();
// Ends a run in which nothing is left to happen.
[[noreturn]] void EndIdleRun();

}  // namespace plat::windowing
