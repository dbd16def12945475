// The pointer over a full-screen saver: hidden, as SetCursor(NULL) asks.
// GoogleTest comes before X's headers, whose None macro would hit it.
#include <gtest/gtest.h>

#include <X11/extensions/Xfixes.h>

#include <filesystem>

#include "x_session.h"

namespace {

constexpr int kPatience = 30000;

struct CursorImage {
    int width = 0;
    int height = 0;
    unsigned long firstPixel = 0;  // ARGB
};

CursorImage CurrentCursor(Display* display) {
    CursorImage out;
    if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
        out = CursorImage{image->width, image->height, image->pixels[0]};
        XFree(image);
    }
    return out;
}

TEST(X11Cursor, TheFullScreenSaverHidesThePointer) {
    support::PrivateServer server(320, 240);
    ASSERT_TRUE(server.Running()) << "Xvfb could not be started (Debian package xvfb)";
    int event = 0;
    int error = 0;
    ASSERT_TRUE(XFixesQueryExtension(server.display(), &event, &error));
    server.WarpPointer(100, 100);
    // The server's own cursor over the bare root is a visible shape.
    const CursorImage before = CurrentCursor(server.display());
    EXPECT_GT(before.width * before.height, 1);

    const std::filesystem::path windir =
        std::filesystem::temp_directory_path() / ("x11_cursor_" + std::to_string(getpid()));
    support::Program saver(
        SHELLTEST, {"/s"},
        {"DISPLAY=" + server.Name(), "SAVER_VIDEO=x11", "SAVER_WINDIR=" + windir.string()});
    ASSERT_TRUE(server.WaitForTopLevelWindow(kPatience).has_value());
    // One transparent pixel: nothing of the pointer shows.
    EXPECT_TRUE(server.WaitUntil(
        [&] {
            CursorImage now = CurrentCursor(server.display());
            return now.width == 1 && now.height == 1 && (now.firstPixel >> 24) == 0;
        },
        kPatience));
    std::filesystem::remove_all(windir);
}

}  // namespace
