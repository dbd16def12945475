// The test API of the layer over the core's parts.
#include "platform/test_api.h"

#include <algorithm>

#include "core/backend.h"
#include "core/clock.h"
#include "core/command_line.h"
#include "core/modules.h"
#include "core/reset.h"
#include "core/system_record.h"
#include "core/window_access.h"
#include "core/window_table.h"
#include "core/windowing.h"
#include "gdi/desktop.h"

namespace plat::test {
namespace {

struct QuitSeen {
    bool seen = false;
    int code = 0;
};

QuitSeen& Quit() {
    static QuitSeen quit;
    return quit;
}

}  // namespace

HMODULE AddModule(const std::string& name, std::vector<ModuleFunction> functions, bool loaded) {
    std::vector<core::ModuleExport> exports;
    exports.reserve(functions.size());
    for (auto& f : functions) {
        exports.push_back(core::ModuleExport{std::move(f.name), f.address});
    }
    return core::AddCarriedModule(name, std::move(exports), loaded);
}

int ModuleLoadCount(const std::string& name) {
    return core::ModuleReferences(name);
}

void SetCommandLineArgs(const std::vector<std::string>& argv) {
    core::SetCommandLineFromArgs(argv);
}

void AdvanceClock(std::uint64_t ms) {
    core::AdvanceClockTo(core::NowMs() + ms);
}

std::uint64_t Now() {
    return core::NowMs();
}

void SetTickCount(DWORD tick) {
    core::SetTickAtNow(tick);
}

void SetCalendarTime(std::int64_t seconds) {
    core::SetCalendarSecondsAtNow(seconds);
}

void ScheduleAt(std::uint64_t atMs, std::function<void()> action) {
    core::ScheduleAction(atMs, std::move(action));
}

void KeyDown(UINT vk) {
    core::QueueKey(vk, true);
}

void KeyUp(UINT vk) {
    core::QueueKey(vk, false);
}

void PressKey(UINT vk) {
    KeyDown(vk);
    KeyUp(vk);
}

namespace {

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
    while (core::RetrieveMessage(&msg, nullptr, 0, 0, true)) {
        if (msg.message == WM_QUIT) {
            Quit() = QuitSeen{true, static_cast<int>(msg.wParam)};
            return dispatched;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        ++dispatched;
    }
    return dispatched;
}

}  // namespace

void MoveMouse(int screenX, int screenY) {
    core::QueueMouseMove(POINT{screenX, screenY});
}

void MouseDown(MouseButton button) {
    core::QueueMouseButton(DownMessage(button), true);
}

void MouseUp(MouseButton button) {
    core::QueueMouseButton(DownMessage(button), false);
}

void Click(int screenX, int screenY, MouseButton button) {
    POINT at = core::CursorScreenPos();
    if (at.x != screenX || at.y != screenY) {
        MoveMouse(screenX, screenY);
    }
    MouseDown(button);
    MouseUp(button);
}

int RunUntilIdle() {
    return Pump();
}

int RunUntil(std::uint64_t atMs) {
    int n = Pump();
    while (!Quit().seen && core::NowMs() < atMs) {
        std::uint64_t next = atMs;
        if (std::optional<std::uint64_t> timer = core::NextTimerInstant()) {
            next = std::min(next, *timer);
        }
        if (std::optional<std::uint64_t> action = core::NextActionTime()) {
            next = std::min(next, *action);
        }
        core::AdvanceClockTo(next);
        n += Pump();
    }
    return n;
}

bool QuitPosted() {
    return Quit().seen || core::QuitIsPosted();
}

int QuitCode() {
    return Quit().seen ? Quit().code : core::PostedQuitCode();
}

void SetScreenSize(int width, int height) {
    core::ScreenSurface() = gdi::DesktopPicture(std::clamp(width, 1, core::kMaxWindowExtent),
                                                std::clamp(height, 1, core::kMaxWindowExtent));
}

void SetScreenPicture(const gdi::Surface& picture) {
    core::ScreenSurface() = picture;
}

gdi::Surface ReadScreen() {
    return core::ComposeScreen();
}

gdi::Surface ReadWindow(HWND window) {
    gdi::Surface* s = core::WindowSurface(window);
    return s != nullptr ? *s : gdi::Surface{};
}

std::vector<RECT> TakeDamage(HWND window) {
    gdi::Damage damage;
    core::TakeDamage(window, damage);
    return damage.Rects();
}

bool CursorHidden() {
    return core::CursorIsHidden();
}

HCURSOR CurrentCursor() {
    return core::CurrentCursorShape();
}

POINT CursorPos() {
    return core::CursorScreenPos();
}

std::vector<SpiCall> SystemParameterCalls() {
    std::vector<SpiCall> out;
    for (const auto& r : core::SpiCallRecord()) {
        out.push_back(SpiCall{r.action, r.uiParam, r.winIni});
    }
    return out;
}

HWND CreateForeignWindow(const std::string& className, const std::string& title,
                         const RECT& screenRect, std::uint32_t handle) {
    return core::CreateForeignWindowRecord(className, title, screenRect, handle);
}

void DestroyForeignWindow(HWND window) {
    if (core::IsForeignWindow(window)) {
        core::DestroyWindowTree(window, true);
    }
}

std::vector<ForeignMessage> ForeignMessages() {
    std::vector<ForeignMessage> out;
    for (const auto& r : core::ForeignMessageRecord()) {
        out.push_back(ForeignMessage{r.window, r.message, r.wParam, r.lParam, r.posted});
    }
    return out;
}

void ActivateOtherProgram() {
    core::ChangeForeground(nullptr);
}

}  // namespace plat::test

namespace plat::core {

void ResetTestPump() {
    test::Quit() = test::QuitSeen{};
}

}  // namespace plat::core
