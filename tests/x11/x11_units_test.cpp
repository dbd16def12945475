// The backend's translations that need no display: key symbols, pixel values and the
// screen-saver daemon's settings.
#include <gtest/gtest.h>

#include "w32/user.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "backends/keysyms/keysyms.h"
#include "backends/x11/daemon_settings.h"
#include "backends/x11/pixel_format.h"

#include <X11/keysym.h>

#include "temporary_folder.h"

namespace {

using plat::x11::DaemonGrabsDesktopImages;
using plat::x11::GrabsDesktopImages;
using plat::x11::PixelFormat;
using plat::keysyms::VirtualKeyOf;

TEST(X11Keys, SymbolsGiveTheirVirtualKeys) {
    struct Case {
        KeySym keysym;
        UINT vk;
    };
    const Case cases[] = {
        {XK_a, 'A'},
        {XK_z, 'Z'},
        {XK_Q, 'Q'},
        {XK_0, '0'},
        {XK_9, '9'},
        {XK_F1, VK_F1},
        {XK_F12, VK_F12},
        {XK_F13, 0x7C},
        {XK_Escape, VK_ESCAPE},
        {XK_Return, VK_RETURN},
        {XK_KP_Enter, VK_RETURN},
        {XK_Tab, VK_TAB},
        {XK_BackSpace, VK_BACK},
        {XK_space, VK_SPACE},
        {XK_Shift_L, VK_SHIFT},
        {XK_Shift_R, VK_SHIFT},
        {XK_Control_R, VK_CONTROL},
        {XK_Alt_L, VK_MENU},
        {XK_Left, VK_LEFT},
        {XK_Next, VK_NEXT},
        {XK_KP_0, VK_NUMPAD0},
        {XK_KP_7, VK_NUMPAD7},
        {XK_KP_Home, VK_HOME},
        {XK_KP_Add, VK_ADD},
        {XK_semicolon, VK_OEM_1},
        {XK_apostrophe, VK_OEM_7},
        {XK_bracketleft, VK_OEM_4},
        {XK_less, 0xE2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VirtualKeyOf(c.keysym), c.vk) << std::hex << c.keysym;
    }
}

TEST(X11Keys, AKeyWithoutAVirtualKeyStillArrives) {
    EXPECT_EQ(VirtualKeyOf(XK_Hyper_L), plat::keysyms::kUnmappedKey);
    EXPECT_EQ(VirtualKeyOf(NoSymbol), plat::keysyms::kUnmappedKey);
}

TEST(X11Pixels, EightBitChannelsAreTheLayersPixels) {
    const PixelFormat format(0xFF0000, 0x00FF00, 0x0000FF);
    EXPECT_EQ(format.ToX(0x123456), 0x123456u);
    EXPECT_EQ(format.FromX(0xFF123456), 0x123456u);  // bits outside the masks are dropped
}

TEST(X11Pixels, FewerBitsKeepTheTopBitsAndFullIntensity) {
    // 5-6-5: red 0xFF -> 31, green 0x80 -> 32, blue 0x40 -> 8.
    const PixelFormat format(0xF800, 0x07E0, 0x001F);
    EXPECT_EQ(format.ToX(0xFF8040), (31ul << 11) | (32ul << 5) | 8ul);
    // Back: 31 * 255 / 31 = 255, 32 * 255 / 63 = 129, 8 * 255 / 31 = 65.
    EXPECT_EQ(format.FromX((31ul << 11) | (32ul << 5) | 8ul), 0xFF8141u);
    EXPECT_EQ(format.FromX(0xFFFF), 0xFFFFFFu);
}

TEST(X11Pixels, ChannelsInAnotherOrder) {
    const PixelFormat format(0x0000FF, 0x00FF00, 0xFF0000);
    EXPECT_EQ(format.ToX(0x123456), 0x563412u);
    EXPECT_EQ(format.FromX(0x563412), 0x123456u);
}

TEST(X11Pixels, TenBitChannels) {
    // 2-10-10-10: 0xFF -> 0x3FC, 0x01 -> 0x004, 0x80 -> 0x200; back by dropping two bits.
    const PixelFormat format(0x3FF00000, 0x000FFC00, 0x000003FF);
    const unsigned long x = (0x3FCul << 20) | (0x004ul << 10) | 0x200ul;
    EXPECT_EQ(format.ToX(0xFF0180), x);
    EXPECT_EQ(format.FromX(x), 0xFF0180u);
}

TEST(X11DaemonSettings, OnlyTheSettingTurnedOffKeepsTheDesktopFromTheSavers) {
    struct Case {
        const char* settings;
        bool grabs;
    };
    const Case cases[] = {
        {"", true},
        {"timeout:\t0:10:00\nlock:\t\tFalse\n", true},
        {"grabDesktopImages:\tFalse\n", false},
        {"grabDesktopImages: off\r\n", false},
        {"  grabDesktopImages :NO", false},
        {"grabDesktopImages:\t0\n", false},
        {"grabDesktopImages:\tTrue\n", true},
        {"grabDesktopImages:\tmaybe\n", true},
        // Of two, the later one counts, as in a resource file.
        {"grabDesktopImages: False\ngrabDesktopImages: True\n", true},
        {"grabDesktopImages: True\ngrabDesktopImages: False\n", false},
        // Comments, other names, and a continued line of another setting are no setting.
        {"# grabDesktopImages: False\n", true},
        {"! grabDesktopImages: False\n", true},
        {"grabDesktopImagesToo: False\n", true},
        {"grabVideoFrames: False\n", true},
        {"programs: \\\n grabDesktopImages: False \\n\\\n other\n", true},
        {"programs: one \\n\nlock: False\ngrabDesktopImages: False\n", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GrabsDesktopImages(c.settings), c.grabs) << '"' << c.settings << '"';
    }
}

// The user's settings file in $HOME: only a regular file is read, so that a pipe or a folder
// in its place leaves the daemon's default, and no wait.
TEST(X11DaemonSettings, TheUsersFileIsReadWhenItIsARegularFile) {
    const support::TemporaryFolder home("x11_daemon_settings");
    const std::string file = home.Path() + "/.xscreensaver";
    const char* saved = std::getenv("HOME");
    const std::string before = saved != nullptr ? saved : "";
    setenv("HOME", home.Path().c_str(), 1);
    EXPECT_TRUE(DaemonGrabsDesktopImages()) << "without a file";
    std::ofstream(file) << "lock: False\ngrabDesktopImages: False\n";
    EXPECT_FALSE(DaemonGrabsDesktopImages()) << "a file that turns the setting off";
    std::remove(file.c_str());
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_TRUE(DaemonGrabsDesktopImages()) << "a pipe in the file's place";
    std::remove(file.c_str());
    ASSERT_EQ(mkdir(file.c_str(), 0700), 0);
    EXPECT_TRUE(DaemonGrabsDesktopImages()) << "a folder in the file's place";
    setenv("HOME", "", 1);
    EXPECT_TRUE(DaemonGrabsDesktopImages()) << "without a home";
    if (saved != nullptr) {
        setenv("HOME", before.c_str(), 1);
    } else {
        unsetenv("HOME");
    }
}

}  // namespace
