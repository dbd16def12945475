// A window of ours inside another program's window (a preview in its host): a host that
// stores no picture of the desktop shows nothing of the screen to the preview, and one that
// destroys its window before the server has told us takes our window with it, destroying
// ours then being no error worth a line on stderr.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/test_api.h"
#include "win32.h"
#include "x_session.h"

namespace {

constexpr int kWaitMs = 30000;
constexpr int kHostLeft = 30;
constexpr int kHostTop = 20;
constexpr int kHostWidth = 80;
constexpr int kHostHeight = 60;

// Never black, so that a pixel of the pattern is the screen's.
std::uint32_t RootPattern(int x, int y) {
    return static_cast<std::uint32_t>(((x * 3) & 0xFF) << 16 | ((y * 7) & 0xFF) << 8 | 0x81);
}

// The X11 backend in the test's process over a root showing the pattern, and a host's
// window of another client on it.
class X11Host : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server_.Running()) << "Xvfb could not be started (Debian package xvfb)";
        server_.PaintRoot(RootPattern);
        setenv("DISPLAY", server_.Name().c_str(), 1);
        unsetenv("SAVER_DESKTOP");
        plat::test::Reset();
        ASSERT_TRUE(plat::test::StartBackend("x11"));
        host_ = XCreateSimpleWindow(server_.display(), server_.root(), kHostLeft, kHostTop,
                                    kHostWidth, kHostHeight, 0, 0, 0x808080);
        XMapWindow(server_.display(), host_);
        XSync(server_.display(), False);
    }
    void TearDown() override {
        plat::test::Reset();
        unsetenv("DISPLAY");
    }
    HWND HostWindow() const { return reinterpret_cast<HWND>(static_cast<UINT_PTR>(host_)); }

    support::PrivateServer server_{160, 120};
    ::Window host_ = 0;
};

TEST_F(X11Host, AHostThatStoresNoPictureShowsTheBuiltInDesktopNotTheScreen) {
    ASSERT_TRUE(IsWindow(HostWindow()));
    const plat::Picture under = plat::test::ReadWindow(HostWindow());
    const plat::Picture screen = plat::test::ReadScreen();
    ASSERT_EQ(under.width, kHostWidth);
    ASSERT_EQ(screen.width, 160);
    int black = 0;
    for (int y = 0; y < under.height; ++y) {
        for (int x = 0; x < under.width; ++x) {
            // What the host shows is the picture of the layer's desktop under it.
            ASSERT_EQ(under.At(x, y), screen.At(kHostLeft + x, kHostTop + y)) << x << "," << y;
            black += under.At(x, y) == 0 ? 1 : 0;
        }
    }
    EXPECT_LT(black, kHostWidth * kHostHeight / 10) << "the host shows no picture";
    int ofTheScreen = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            ofTheScreen += screen.At(x, y) == RootPattern(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(ofTheScreen, 0) << "pixels of the screen in the layer's desktop";
}

TEST_F(X11Host, DestroyingAChildThatWentWithItsHostSaysNothing) {
    ASSERT_TRUE(IsWindow(HostWindow()));
    WNDCLASSA cls{};
    cls.lpfnWndProc = DefWindowProcA;
    cls.lpszClassName = "X11HostChild";
    RegisterClassA(&cls);
    HWND child = CreateWindowExA(0, "X11HostChild", "", WS_CHILD | WS_VISIBLE, 0, 0, kHostWidth,
                                 kHostHeight, HostWindow(), nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(server_.WaitUntil(
        [&] {
            plat::test::RunUntilIdle();
            // Shown, so that no request of ours about it is still on its way to the server.
            const std::vector<::Window> children = server_.ChildrenOf(host_);
            XWindowAttributes a{};
            return children.size() == 1 &&
                   XGetWindowAttributes(server_.display(), children[0], &a) != 0 &&
                   a.map_state == IsViewable;
        },
        kWaitMs))
        << "the child never showed in its host";

    // The host goes first; ours is destroyed before any event is read.
    XDestroyWindow(server_.display(), host_);
    XSync(server_.display(), False);
    testing::internal::CaptureStderr();
    DestroyWindow(child);
    plat::test::RunUntilIdle();
    plat::test::Reset();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("X error"), std::string::npos) << said;
}

}  // namespace
