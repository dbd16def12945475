#include "flip_tick.h"

#include "panel_settings.h"
#include "random_source.h"

INT windowWidth;
INT windowHeight;

namespace {

struct Tile {
    int x, y, w, h;
    bool horizontal;  // turned across its width; else across its height
};

// The three draws of a tick: column, row, shape. False when there is no cell to pick.
bool PickTile(Tile& tile) {
    const UINT cell = static_cast<UINT>(panelSettings.cellSize);
    const UINT width = static_cast<UINT>(windowWidth);
    const UINT height = static_cast<UINT>(windowHeight);
    if (cell == 0 || cell > width || cell > height) {
        return false;
    }
    const UINT column = static_cast<UINT>(DrawRandomSource()) % (width / cell);
    const UINT row = static_cast<UINT>(DrawRandomSource()) % (height / cell);
    tile.horizontal = (DrawRandomSource() & 1) == 0;
    tile.x = static_cast<int>(column * cell);
    tile.y = static_cast<int>(row * cell);
    tile.w = static_cast<int>(tile.horizontal ? 2 * cell : cell);
    tile.h = static_cast<int>(tile.horizontal ? cell : 2 * cell);
    return true;
}

}  // namespace

void FlipTick(HWND window) {
    Tile tile;
    if (!PickTile(tile)) {
        return;
    }
    const int x = tile.x;
    const int y = tile.y;
    const int w = tile.w;
    const int h = tile.h;

    HDC dc = GetDC(window);
    HDC copyDC = CreateCompatibleDC(dc);
    HDC workDC = CreateCompatibleDC(dc);
    HBITMAP copyBitmap = CreateCompatibleBitmap(dc, w, h);
    HBITMAP workBitmap = CreateCompatibleBitmap(dc, w, h);
    SelectObject(copyDC, copyBitmap);
    SelectObject(workDC, workBitmap);

    // The outline is one pixel larger than the tile to the right and below.
    HRGN region = CreateRectRgn(x, y, x + w + 1, y + h + 1);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
    FrameRgn(dc, region, brush, 1, 1);
    // Taken after the outline: the copy's top row and left column are black.
    BitBlt(copyDC, 0, 0, w, h, dc, x, y, SRCCOPY);
    PatBlt(dc, x, y, w, h, BLACKNESS);

    // Each step squeezes the whole copy into a band |L - 2i| wide about the middle line;
    // past the middle the extent is negative and the picture comes out mirrored.
    const int length = tile.horizontal ? w : h;
    for (int i = 1; i <= length; ++i) {
        const int extent = length - 2 * i;
        PatBlt(workDC, 0, 0, w, h, BLACKNESS);
        if (tile.horizontal) {
            StretchBlt(workDC, i, 0, extent, h, copyDC, 0, 0, w, h, SRCCOPY);
        } else {
            StretchBlt(workDC, 0, i, w, extent, copyDC, 0, 0, w, h, SRCCOPY);
        }
        BitBlt(dc, x, y, w, h, workDC, 0, 0, SRCCOPY);
    }

    // Each bitmap goes after the context that holds it.
    DeleteObject(brush);
    DeleteObject(region);
    DeleteDC(copyDC);
    DeleteDC(workDC);
    DeleteObject(copyBitmap);
    DeleteObject(workBitmap);
    ReleaseDC(window, dc);
}
