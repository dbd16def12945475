// After the test reset, the X11 backend has let go of the display: the windows of the run
// before are gone from it, and a new run starts on it as a new process would.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/test_api.h"
#include "win32.h"
#include "x_session.h"

namespace {

constexpr int kWaitMs = 30000;

HWND ShowWindowOnDisplay() {
    WNDCLASSA cls{};
    cls.lpfnWndProc = DefWindowProcA;
    cls.lpszClassName = "X11ResetWindow";
    RegisterClassA(&cls);
    return CreateWindowExA(0, "X11ResetWindow", "reset", WS_POPUP | WS_VISIBLE, 10, 10, 60, 40,
                           nullptr, nullptr, nullptr, nullptr);
}

TEST(X11Reset, TheWindowsOfTheRunBeforeLeaveTheDisplay) {
    support::PrivateServer server(320, 240);
    ASSERT_TRUE(server.Running()) << "Xvfb could not be started (Debian package xvfb)";
    setenv("DISPLAY", server.Name().c_str(), 1);
    for (int run = 0; run < 2; ++run) {
        plat::test::Reset();
        ASSERT_TRUE(plat::test::StartBackend("x11"));
        ASSERT_NE(ShowWindowOnDisplay(), nullptr);
        EXPECT_TRUE(server.WaitUntil(
            [&server] {
                plat::test::RunUntilIdle();
                return !server.TopLevelWindows().empty();
            },
            kWaitMs))
            << "run " << run << ": the window never reached the display";
        plat::test::Reset();
        EXPECT_TRUE(
            server.WaitUntil([&server] { return server.TopLevelWindows().empty(); }, kWaitMs))
            << "run " << run << ": the window stayed on the display after the reset";
    }
    unsetenv("DISPLAY");
}

}  // namespace
