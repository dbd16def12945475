// A window of ours inside another program's window (a preview in its host) whose host
// destroys its window before the server has told us: our window is gone with it, and
// destroying ours then is no error worth a line on stderr.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/test_api.h"
#include "win32.h"
#include "x_session.h"

namespace {

constexpr int kWaitMs = 30000;

TEST(X11Host, DestroyingAChildThatWentWithItsHostSaysNothing) {
    support::PrivateServer server(160, 120);
    ASSERT_TRUE(server.Running()) << "Xvfb could not be started (Debian package xvfb)";
    setenv("DISPLAY", server.Name().c_str(), 1);
    plat::test::Reset();
    ASSERT_TRUE(plat::test::StartBackend("x11"));
    const ::Window host =
        XCreateSimpleWindow(server.display(), server.root(), 10, 10, 80, 60, 0, 0, 0x808080);
    XMapWindow(server.display(), host);
    XSync(server.display(), False);

    HWND hostWindow = reinterpret_cast<HWND>(static_cast<UINT_PTR>(host));
    ASSERT_TRUE(IsWindow(hostWindow));
    WNDCLASSA cls{};
    cls.lpfnWndProc = DefWindowProcA;
    cls.lpszClassName = "X11HostChild";
    RegisterClassA(&cls);
    HWND child = CreateWindowExA(0, "X11HostChild", "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 60,
                                 hostWindow, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(server.WaitUntil(
        [&] {
            plat::test::RunUntilIdle();
            // Shown, so that no request of ours about it is still on its way to the server.
            const std::vector<::Window> children = server.ChildrenOf(host);
            XWindowAttributes a{};
            return children.size() == 1 &&
                   XGetWindowAttributes(server.display(), children[0], &a) != 0 &&
                   a.map_state == IsViewable;
        },
        kWaitMs))
        << "the child never showed in its host";

    // The host goes first; ours is destroyed before any event is read.
    XDestroyWindow(server.display(), host);
    XSync(server.display(), False);
    testing::internal::CaptureStderr();
    DestroyWindow(child);
    plat::test::RunUntilIdle();
    plat::test::Reset();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("X error"), std::string::npos) << said;
    unsetenv("DISPLAY");
}

}  // namespace
