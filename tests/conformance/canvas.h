// Small drawing surfaces for the cases: a memory DC holding a bitmap compatible with the screen.
#pragma once

#include "win32.h"

class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return dc_; }
    RECT Bounds() const { return {0, 0, width_, height_}; }

  private:
    int width_;
    int height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

// A colour of its own for every pixel up to 64 x 64, so that any shift shows.
COLORREF PatternColour(int x, int y);
void PaintPattern(HDC dc, const RECT& area);
void FillSolid(HDC dc, const RECT& area, COLORREF colour);
