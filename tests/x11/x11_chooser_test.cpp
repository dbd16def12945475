// The choosers as real windows on a private Xvfb: chooser_demo opens one over its owner,
// the test looks at the screen, leaves a snapshot in the build folder and answers with keys.
// GoogleTest comes before X's headers, whose None macro would hit it.
#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "x_session.h"

namespace {

using support::PrivateServer;
using support::Program;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kPatience = 30000;  // ms; only a bound for a hang, never a measure

std::string NameOf(Display* display, ::Window window) {
    char* name = nullptr;
    std::string text;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        text = name;
        XFree(name);
    }
    return text;
}

std::optional<::Window> TopLevelNamed(PrivateServer& server, const std::string& name) {
    for (::Window w : server.TopLevelWindows()) {
        if (NameOf(server.display(), w) == name) {
            return w;
        }
    }
    return std::nullopt;
}

// The window's client origin on the screen.
struct Origin {
    int x = 0;
    int y = 0;
};

Origin OriginOf(PrivateServer& server, ::Window window) {
    Origin at;
    ::Window child = 0;
    XTranslateCoordinates(server.display(), window, server.root(), 0, 0, &at.x, &at.y, &child);
    return at;
}

// A click of the left button at a point of the window, as the pointer would give it.
void SendClick(PrivateServer& server, ::Window window, int x, int y) {
    XButtonEvent button{};
    button.display = server.display();
    button.window = window;
    button.root = server.root();
    button.same_screen = True;
    button.button = Button1;
    button.x = x;
    button.y = y;
    const Origin at = OriginOf(server, window);
    button.x_root = at.x + x;
    button.y_root = at.y + y;
    for (int type : {ButtonPress, ButtonRelease}) {
        button.type = type;
        button.state = type == ButtonRelease ? Button1Mask : 0;
        XEvent event{};
        event.xbutton = button;
        XSendEvent(server.display(), window, False,
                   type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
    }
    XSync(server.display(), False);
}

plat::Picture Screen(PrivateServer& server) {
    plat::Picture out(kWidth, kHeight);
    XImage* image =
        XGetImage(server.display(), server.root(), 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return plat::Picture();
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            out.Row(y)[x] = static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return out;
}

class X11Chooser : public ::testing::Test {
  protected:
    // Waits for the demo to open its chooser, the top-level window of that title, and checks
    // that the chooser is transient for the demo's owner window.
    void WaitForChooser(Program& demo, const std::string& title, ::Window* chooser) {
        ASSERT_TRUE(demo.WaitForLine("opening", kPatience)) << "the demo never opened a chooser";
        std::optional<::Window> found;
        ASSERT_TRUE(server_.WaitUntil(
            [&] { return (found = TopLevelNamed(server_, title)).has_value(); }, kPatience))
            << "no window named " << title << " came up";
        std::optional<::Window> owner = TopLevelNamed(server_, "Chooser owner");
        ASSERT_TRUE(owner.has_value());
        ::Window transientFor = 0;
        XGetTransientForHint(server_.display(), *found, &transientFor);
        EXPECT_EQ(transientFor, *owner);
        *chooser = *found;
    }

    PrivateServer server_{kWidth, kHeight};
};

// The colour chooser starts on red (CC_RGBINIT), shows the basic swatches in its grid over
// the owner it is transient for, and gives red back on Enter; Escape cancels. Opened at the
// start (CC_FULLOPEN) or by a click on its Define button, its window grows to show the
// sample of red.
TEST_F(X11Chooser, TheColourChooserIsAWindowOverItsOwner) {
    ASSERT_TRUE(server_.Running());
    struct Case {
        const char* flags;
        bool clickDefine;
        unsigned key;
        std::string line;
        int exitCode;
        const char* snapshot;
    };
    const Case cases[] = {
        {"1", false, XK_Return, "ok 0000ff", 0, "x11_choose_color.png"},
        {"1", false, XK_Escape, "cancel 0", 1, nullptr},
        {"3", false, XK_Return, "ok 0000ff", 0, "x11_choose_color_open.png"},
        {"1", true, XK_Escape, "cancel 0", 1, nullptr},
    };
    for (const Case& c : cases) {
        Program demo(CHOOSER_DEMO, {"color", c.flags, "0x0000ff"},
                     {"DISPLAY=" + server_.Name(), "SAVER_VIDEO=x11"});
        ::Window chooser = 0;
        ASSERT_NO_FATAL_FAILURE(WaitForChooser(demo, "Color", &chooser));

        // The swatches' middles: the first basic one and pure red below it; the sample in
        // the middle of the opened part, below the spectrum.
        const Origin at = OriginOf(server_, chooser);
        const int x = at.x + 8 + 14;
        const int y = at.y + 24 + 12;
        if (c.clickDefine) {
            ASSERT_TRUE(
                server_.WaitUntil([&] { return server_.ScreenPixel(x, y) == 0xFF8080; }, kPatience))
                << "the chooser never showed";
            SendClick(server_, chooser, 120, 261);
        }
        const bool open = std::string(c.flags) == "3" || c.clickDefine;
        const int sampleX = at.x + 280;
        const int sampleY = at.y + 190;
        EXPECT_TRUE(server_.WaitUntil(
            [&] {
                return server_.ScreenPixel(x, y) == 0xFF8080 &&
                       server_.ScreenPixel(x, y + 24) == 0xFF0000 &&
                       (!open || server_.ScreenPixel(sampleX, sampleY) == 0xFF0000);
            },
            kPatience))
            << "the swatches never showed at " << x << "," << y << " (flags " << c.flags << ")";
        if (c.snapshot != nullptr) {
            plat::WritePng(std::string(SNAPSHOTS) + "/" + c.snapshot, Screen(server_));
        }

        server_.SendKey(chooser, c.key);
        EXPECT_TRUE(demo.WaitForLine(c.line, kPatience)) << "no line " << c.line;
        EXPECT_EQ(demo.Wait(kPatience), c.exitCode);
    }
}

// Whether the screen shows text-coloured pixels inside the rectangle.
bool ShowsInk(const plat::Picture& screen, int left, int top, int right, int bottom) {
    for (int y = std::max(top, 0); y < std::min(bottom, screen.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, screen.width); ++x) {
            if (screen.At(x, y) == 0x000000) {
                return true;
            }
        }
    }
    return false;
}

// The font chooser starts on the given font, over the owner it is transient for, draws its
// sample, and gives the font back on Enter or a click on OK; Escape cancels.
TEST_F(X11Chooser, TheFontChooserIsAWindowOverItsOwner) {
    ASSERT_TRUE(server_.Running());
    struct Case {
        std::vector<std::string> font;
        bool clickOk;
        unsigned key;
        std::string line;
        int exitCode;
        const char* snapshot;
    };
    const Case cases[] = {
        {{"-16", "700", "DejaVu Sans"},
         false,
         XK_Return,
         "ok DejaVu Sans -16 700 0 120",
         0,
         "x11_choose_font.png"},
        {{"-32", "400", "Liberation Serif"},
         true,
         0,
         "ok Liberation Serif -32 400 0 240",
         0,
         nullptr},
        {{"0", "400", "System"}, false, XK_Escape, "cancel 0", 1, "x11_choose_font_system.png"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"font"};
        args.insert(args.end(), c.font.begin(), c.font.end());
        Program demo(CHOOSER_DEMO, args, {"DISPLAY=" + server_.Name(), "SAVER_VIDEO=x11"});
        ::Window chooser = 0;
        ASSERT_NO_FATAL_FAILURE(WaitForChooser(demo, "Font", &chooser));

        // The sample's frame lies at (192, 192)-(440, 274) of the chooser's client area.
        const Origin at = OriginOf(server_, chooser);
        EXPECT_TRUE(server_.WaitUntil(
            [&] {
                return ShowsInk(Screen(server_), at.x + 200, at.y + 202, at.x + 432, at.y + 270);
            },
            kPatience))
            << "the sample never showed (" << c.font.back() << ")";
        if (c.snapshot != nullptr) {
            plat::WritePng(std::string(SNAPSHOTS) + "/" + c.snapshot, Screen(server_));
        }
        if (c.clickOk) {
            SendClick(server_, chooser, 400, 40);
        } else {
            server_.SendKey(chooser, c.key);
        }
        EXPECT_TRUE(demo.WaitForLine(c.line, kPatience)) << "no line " << c.line;
        EXPECT_EQ(demo.Wait(kPatience), c.exitCode);
    }
}

}  // namespace
