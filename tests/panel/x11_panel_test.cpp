// The panel program on a private Xvfb: full screen over the screen's picture, and the
// write-back of a preview that closes after the dialog, in another process, saved.
// GoogleTest comes before X's headers, whose None macro would hit it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "panel_keys.h"
#include "x_session.h"

namespace {

using support::PrivateServer;
using support::Program;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kPatience = 30000;  // ms; only a bound for a hang, never a measure

// No pixel of the pattern is black, so black on the screen is the saver's.
std::uint32_t RootPattern(int x, int y) {
    return static_cast<std::uint32_t>(((x * 7 + y * 13) & 0x7F) << 16 | (x & 0xFF) << 8 | 0x40);
}

struct Area {
    int left, top, right, bottom;
};

struct Census {
    int pattern = 0;  // pixels equal to RootPattern
    int black = 0;
    int other = 0;
};

Census Count(PrivateServer& server, const Area& a) {
    Census census;
    XImage* image = XGetImage(server.display(), server.root(), a.left, a.top,
                              static_cast<unsigned>(a.right - a.left),
                              static_cast<unsigned>(a.bottom - a.top), AllPlanes, ZPixmap);
    if (image == nullptr) {
        census.other = -1;
        return census;
    }
    for (int y = a.top; y < a.bottom; ++y) {
        for (int x = a.left; x < a.right; ++x) {
            const auto value =
                static_cast<std::uint32_t>(XGetPixel(image, x - a.left, y - a.top)) & 0xFFFFFF;
            if (value == RootPattern(x, y)) {
                ++census.pattern;
            } else if (value == 0) {
                ++census.black;
            } else {
                ++census.other;
            }
        }
    }
    XDestroyImage(image);
    return census;
}

// The UTF-8 title of a window (_NET_WM_NAME), or "".
std::string Utf8Title(PrivateServer& server, ::Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(server.display(), window,
                           XInternAtom(server.display(), "_NET_WM_NAME", False), 0, 256, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return title;
}

class PanelX11Test : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server_.Running()) << "Xvfb could not be started (Debian package xvfb)";
        server_.PaintRoot(RootPattern);
        directory_ = std::filesystem::temp_directory_path() /
                     ("panel_x11_" + std::to_string(getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::unique_ptr<Program> Panel(const std::vector<std::string>& args,
                                   const std::string& codePage = "1252") {
        return std::make_unique<Program>(
            PANEL_PROGRAM, args,
            std::vector<std::string>{"DISPLAY=" + server_.Name(), "SAVER_VIDEO=x11",
                                     "SAVER_WINDIR=" + directory_.string(),
                                     "SAVER_CODEPAGE=" + codePage});
    }
    // A host's window for a preview: green, so that the preview's black outlines show.
    ::Window Host(const Area& a) {
        XSetWindowAttributes attributes{};
        attributes.background_pixel = 0x00FF00;
        const ::Window host = XCreateWindow(
            server_.display(), server_.root(), a.left, a.top,
            static_cast<unsigned>(a.right - a.left), static_cast<unsigned>(a.bottom - a.top), 0,
            CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attributes);
        XMapRaised(server_.display(), host);
        XSync(server_.display(), False);
        return host;
    }
    void WriteIni(const std::string& text) const {
        std::ofstream(directory_ / "control.ini", std::ios::binary) << text;
    }
    std::string ReadIni() const {
        std::ifstream file(directory_ / "control.ini", std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    PrivateServer server_{kWidth, kHeight};
    std::filesystem::path directory_;
};

TEST_F(PanelX11Test, FullScreenOverTheScreensPictureUntilTheFirstTick) {
    // The first turn comes after an hour: the window shows the screen as it was.
    WriteIni(panel_test::PanelIni("20", "3600000"));
    auto panel = Panel({"/s"});
    std::optional<::Window> window = server_.WaitForTopLevelWindow(kPatience);
    ASSERT_TRUE(window.has_value()) << "no full-screen window appeared";
    XWindowAttributes a{};
    ASSERT_NE(XGetWindowAttributes(server_.display(), *window, &a), 0);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 0);
    EXPECT_EQ(a.width, kWidth);
    EXPECT_EQ(a.height, kHeight);
    EXPECT_TRUE(server_.WaitUntil(
        [&] {
            return Count(server_, Area{0, 0, kWidth, kHeight}).pattern == kWidth * kHeight;
        },
        kPatience))
        << "the window does not show the screen's picture";
    server_.SendKey(*window, XK_space);
    EXPECT_EQ(panel->Wait(kPatience), 0);
}

TEST_F(PanelX11Test, FullScreenTurnsTilesAndAKeyEndsIt) {
    WriteIni(panel_test::PanelIni("20", "20"));
    auto panel = Panel({"/s"});
    std::optional<::Window> window = server_.WaitForTopLevelWindow(kPatience);
    ASSERT_TRUE(window.has_value()) << "no full-screen window appeared";
    // Outlines and turned tiles: black, and the picture moved, over the screen's picture.
    EXPECT_TRUE(server_.WaitUntil(
        [&] {
            const Census c = Count(server_, Area{0, 0, kWidth, kHeight});
            return c.black > 0 && c.pattern < kWidth * kHeight - c.black;
        },
        kPatience))
        << "no tile was turned";
    server_.SendKey(*window, XK_space);
    EXPECT_EQ(panel->Wait(kPatience), 0);
}

// The dialog's caption is Japanese in the resource (UTF-16): a Western system, whose ANSI code
// page has no such characters, still gets it whole as the X window's title.
TEST_F(PanelX11Test, OnAWesternSystemTheDialogsTitleIsTheResourcesJapanese) {
    auto dialog = Panel({"/c"}, "1252");
    std::optional<::Window> dialogWindow;
    std::string seen;
    ASSERT_TRUE(server_.WaitUntil(
        [&] {
            for (::Window w : server_.TopLevelWindows()) {
                XWindowAttributes a{};
                if (XGetWindowAttributes(server_.display(), w, &a) != 0 &&
                    a.map_state == IsViewable) {
                    seen = Utf8Title(server_, w);
                    dialogWindow = w;
                    return seen == "設定";
                }
            }
            return false;
        },
        kPatience))
        << "no dialog titled 設定 appeared (the last one shown was titled \"" << seen << "\")";
    server_.SendKey(*dialogWindow, XK_Escape);
    EXPECT_EQ(dialog->Wait(kPatience), 0);
}

// Two processes as on a real system: a preview runs while the user saves in the dialog; the
// preview's close must not put back the values it read at its start.
TEST_F(PanelX11Test, WhatTheDialogSavedWhileAPreviewRanSurvivesThePreviewsClose) {
    WriteIni(panel_test::PanelIni("30", "50"));
    const Area hostArea{20, 20, 180, 140};
    const ::Window host = Host(hostArea);
    auto preview = Panel({"/p", std::to_string(host)});
    // A tile turned in the host: the preview has read the settings and runs.
    ASSERT_TRUE(server_.WaitUntil([&] { return Count(server_, hostArea).black > 0; }, kPatience))
        << "the preview turned no tile";

    auto dialog = Panel({"/c"}, "932");
    std::optional<::Window> dialogWindow;
    ASSERT_TRUE(server_.WaitUntil(
        [&] {
            for (::Window w : server_.TopLevelWindows()) {
                XWindowAttributes a{};
                if (XGetWindowAttributes(server_.display(), w, &a) != 0 &&
                    a.map_state == IsViewable && Utf8Title(server_, w) == "設定") {
                    dialogWindow = w;
                    return true;
                }
            }
            return false;
        },
        kPatience))
        << "no dialog titled 設定 appeared";
    // The size field has the focus with its text selected: the digits replace it.
    server_.SendKey(*dialogWindow, XK_2);
    server_.SendKey(*dialogWindow, XK_0);
    server_.SendKey(*dialogWindow, XK_Return);
    ASSERT_EQ(dialog->Wait(kPatience), 1);
    ASSERT_EQ(ReadIni(), panel_test::PanelIni("20", "50"));

    XDestroyWindow(server_.display(), host);
    XSync(server_.display(), False);
    EXPECT_EQ(preview->Wait(kPatience), 0);
    EXPECT_EQ(ReadIni(), panel_test::PanelIni("20", "50"));
}

TEST_F(PanelX11Test, APreviewWithoutKeysWritesBothDefaultsWhenItsHostGoes) {
    const ::Window host = Host(Area{10, 10, 162, 122});
    auto preview = Panel({"/p", std::to_string(host)});
    // The preview window appears inside the host once it is made.
    ASSERT_TRUE(server_.WaitUntil(
        [&] {
            ::Window rootReturn = 0;
            ::Window parent = 0;
            ::Window* children = nullptr;
            unsigned count = 0;
            if (XQueryTree(server_.display(), host, &rootReturn, &parent, &children, &count) == 0) {
                return false;
            }
            if (children != nullptr) {
                XFree(children);
            }
            return count > 0;
        },
        kPatience))
        << "no preview window appeared in the host";
    XDestroyWindow(server_.display(), host);
    XSync(server_.display(), False);
    EXPECT_EQ(preview->Wait(kPatience), 0);
    EXPECT_EQ(ReadIni(), panel_test::PanelIni("50", "1000"));
}

}  // namespace
