/*
 * Works out, with plain pixel loops, the picture that a finished tile turn should leave, for tests
 * to compare with real output. Turned draws the outline, copies the outlined tile and writes the
 * copy back mirrored. Writes past the picture's edges are dropped, and Differences lists
 * mismatches for failure messages.
 */
#include "tile_picture.h"

using plat::Picture;
using plat::Pixel;

namespace panel_test {

namespace {

void SetIfInside(Picture& picture, int x, int y, Pixel value) {
    if (picture.Contains(x, y)) {
        picture.Row(y)[x] = value;
    }
}

Picture CopyOf(const Picture& outlined, const Tile& t) {
    Picture copy(t.w, t.h, kBlack);
    for (int y = 0; y < t.h; ++y) {
        for (int x = 0; x < t.w; ++x) {
            if (outlined.Contains(t.x + x, t.y + y)) {
                copy.Row(y)[x] = outlined.At(t.x + x, t.y + y);
            }
        }
    }
    return copy;
}

}  // namespace

// Coordinates wrap at 256, so x = 256 repeats the colours of x = 0; the constant low byte rules
// out black.
Pixel FixturePixel(int x, int y) {
    return static_cast<Pixel>((x & 0xFF) << 16 | (y & 0xFF) << 8 | 0x80);
}

Picture Fixture(int width, int height) {
    Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.Row(y)[x] = FixturePixel(x, y);
        }
    }
    return picture;
}

Picture Outlined(Picture picture, const Tile& t) {
    // The inclusive bound matters: the lines at x + w and y + h lie just outside the mirrored
    // area, so the turn leaves them standing.
    for (int i = 0; i <= t.w; ++i) {
        SetIfInside(picture, t.x + i, t.y, kBlack);
        SetIfInside(picture, t.x + i, t.y + t.h, kBlack);
    }
    for (int i = 0; i <= t.h; ++i) {
        SetIfInside(picture, t.x, t.y + i, kBlack);
        SetIfInside(picture, t.x + t.w, t.y + i, kBlack);
    }
    return picture;
}

Picture Turned(const Picture& before, const Tile& t) {
    Picture after = Outlined(before, t);
    const Picture copy = CopyOf(after, t);
    for (int y = 0; y < t.h; ++y) {
        for (int x = 0; x < t.w; ++x) {
            // With w = 100, black column 0 moves to 99 and column 99 to 0, so the left outline
            // ends up beside the right one.
            const Pixel mirrored = t.horizontal ? copy.At(t.w - 1 - x, y) : copy.At(x, t.h - 1 - y);
            SetIfInside(after, t.x + x, t.y + y, mirrored);
        }
    }
    return after;
}

std::string Differences(const Picture& actual, const Picture& expected) {
    if (actual.width != expected.width || actual.height != expected.height) {
        return " sizes differ";
    }
    std::string text;
    int shown = 0;
    for (int y = 0; y < actual.height && shown < 5; ++y) {
        for (int x = 0; x < actual.width && shown < 5; ++x) {
            if (actual.At(x, y) != expected.At(x, y)) {
                text += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                ++shown;
            }
        }
    }
    return text;
}

}  // namespace panel_test
