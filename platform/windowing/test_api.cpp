// The test API's entries over the window manager: input, the message pump, the screen
// and pixels, the cursor, the system parameters and the windows of other programs.
#include "platform/test_api.h"

#include <algorithm>

#include "gdi/desktop.h"
#include "kernel/clock.h"
#include "windowing/manager.h"
#include "windowing/reset.h"
#include "windowing/system_record.h"

namespace plat::test {
namespace {

// Pump takes WM_QUIT off the queue, so the quit has to be remembered here for QuitPosted, QuitCode
// and RunUntil. It stays set until ResetTestPump.
struct QuitSeen {
    bool seen = false;
    int code = 0;
};

QuitSeen& Quit() {
    static QuitSeen quit;
    return quit;
}

}  // namespace

void KeyDown(UINT vk) {
    windowing::QueueKey(vk, true);
}

void KeyUp(UINT vk) {
    windowing::QueueKey(vk, false);
}

// Both halves are only queued; a window sees them once RunUntilIdle or RunUntil pumps.
void PressKey(UINT vk) {
    KeyDown(vk);
    KeyUp(vk);
}

namespace {

// Also names the button for a release: MouseUp passes the same down message with false. Any value
// other than Right or Middle counts as the left button.
UINT DownMessage(MouseButton button) {
    switch (button) {
        case MouseButton::Right:
            return WM_RBUTTONDOWN;
        case MouseButton::Middle:
            return WM_MBUTTONDOWN;
        default:
            return WM_LBUTTONDOWN;
    }
}

// Dispatches what the queue gives; a WM_QUIT ends it and is noted.
int Pump() {
    int dispatched = 0;
    MSG msg;
    while (windowing::RetrieveMessage(&msg, nullptr, 0, 0, true)) {
        if (msg.message == WM_QUIT) {
            // The quit itself is not counted: two messages followed by a WM_QUIT with code 3
            // return 2 and leave code 3 here. Whatever is queued behind it waits for the next
            // pump.
            Quit() = QuitSeen{true, static_cast<int>(msg.wParam)};
            return dispatched;
        }
        // Translation comes before dispatch, so the character messages it posts for a key are
        // picked up by this same loop and counted as well.
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        ++dispatched;
    }
    return dispatched;
}

}  // namespace

void MoveMouse(int screenX, int screenY) {
    windowing::QueueMouseMove(POINT{screenX, screenY});
}

void MouseDown(MouseButton button) {
    windowing::QueueMouseButton(DownMessage(button), true);
}

void MouseUp(MouseButton button) {
    windowing::QueueMouseButton(DownMessage(button), false);
}

void Click(int screenX, int screenY, MouseButton button) {
    POINT at = windowing::CursorScreenPos();
    // A cursor already at the target gets no move, only the two button entries.
    if (at.x != screenX || at.y != screenY) {
        MoveMouse(screenX, screenY);
    }
    MouseDown(button);
    MouseUp(button);
}

int RunUntilIdle() {
    return Pump();
}

// Pumps what is ready, then moves the clock in hops to the next event or to atMs, whichever is
// earlier, pumping after each hop so that handlers run at their own event's time. From 100 with
// atMs 250 and one event at 180, the clock stops at 180 and then at 250. A quit ends the run with
// the clock where it stands, and an atMs already reached gives just the first pump.
int RunUntil(std::uint64_t atMs) {
    int n = Pump();
    while (!Quit().seen && kernel::NowMs() < atMs) {
        std::uint64_t next = atMs;
        if (std::optional<std::uint64_t> event = windowing::NextEventInstant()) {
            next = std::min(next, *event);
        }
        kernel::AdvanceClockTo(next);
        n += Pump();
    }
    return n;
}

bool QuitPosted() {
    // True both for a quit that Pump has consumed and for one still waiting in the queue.
    return Quit().seen || windowing::QuitIsPosted();
}

int QuitCode() {
    return Quit().seen ? Quit().code : windowing::PostedQuitCode();
}

void SetScreenSize(int width, int height) {
    // A size of 0 or less becomes 1. The surface is replaced, so a picture set earlier with
    // SetScreenPicture is gone.
    windowing::ScreenSurface() =
        gdi::DesktopPicture(std::clamp(width, 1, windowing::kMaxWindowExtent),
                            std::clamp(height, 1, windowing::kMaxWindowExtent));
}

void SetScreenPicture(const gdi::Surface& picture) {
    windowing::ScreenSurface() = picture;
}

gdi::Surface ReadScreen() {
    return windowing::ComposeScreen();
}

gdi::Surface ReadWindow(HWND window) {
    // The result is a copy that later drawing does not alter, and an empty surface when the window
    // has none.
    gdi::Surface* s = windowing::WindowSurface(window);
    return s != nullptr ? *s : gdi::Surface{};
}

std::vector<RECT> TakeDamage(HWND window) {
    gdi::Damage damage;
    windowing::TakeDamage(window, damage);
    return damage.Rects();
}

bool CursorHidden() {
    return windowing::CursorIsHidden();
}

HCURSOR CurrentCursor() {
    return windowing::CurrentCursorShape();
}

POINT CursorPos() {
    return windowing::CursorScreenPos();
}

std::vector<SpiCall> SystemParameterCalls() {
    std::vector<SpiCall> out;
    for (const auto& r : windowing::SpiCallRecord()) {
        out.push_back(SpiCall{r.action, r.uiParam, r.winIni});
    }
    return out;
}

HWND CreateForeignWindow(const std::string& className, const std::string& title,
                         const RECT& screenRect, std::uint32_t handle) {
    return windowing::CreateForeignWindowRecord(className, title, screenRect, handle);
}

void DestroyForeignWindow(HWND window) {
    windowing::DestroyForeignWindow(window);
}

std::vector<ForeignMessage> ForeignMessages() {
    std::vector<ForeignMessage> out;
    for (const auto& r : windowing::ForeignMessageRecord()) {
        out.push_back(ForeignMessage{r.window, r.message, r.wParam, r.lParam, r.posted});
    }
    return out;
}

void ActivateOtherProgram() {
    windowing::ChangeForeground(nullptr);
}

}  // namespace plat::test

namespace plat::windowing {

// Without this a quit seen earlier would linger, and RunUntil would return after its first pump
// without advancing the clock.
void ResetTestPump() {
    test::Quit() = test::QuitSeen{};
}

}  // namespace plat::windowing
