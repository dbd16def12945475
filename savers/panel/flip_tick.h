// The tile flip of the panel saver: once per tick a random tile of two grid cells is
// outlined, blacked out and turned over like a card.
#pragma once

#include "win32.h"

// The saver window's size in pixels, taken on WM_CREATE.
extern INT windowWidth;
extern INT windowHeight;

// Turns one tile of the window over. With no cell to pick (cellSize 0, or larger than the
// window's width or height as unsigned values) it draws nothing and makes no random draw.
void FlipTick(HWND window);
