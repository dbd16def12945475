// The field of holes over the saver window and the drift that moves pixels toward them.
#pragma once

#include "win32.h"

struct Hole {
    INT kind;
    INT x;
    INT y;
};

constexpr INT kMaxHoles = 10;

extern Hole holes[kMaxHoles];
extern INT fieldWidth;
extern INT fieldHeight;
// The saver window's objects: the icons drawn at the holes, and the start picture kept
// for circulation with Clear (null otherwise).
extern HICON sinkIcon;
extern HICON sourceIcon;
extern HBITMAP snapshot;

// Fills holes[0 .. number - 1] from the settings; number must be within 0 and kMaxHoles.
void PlaceHoles();
INT FindNearestHole(INT x, INT y);
void DriftTick(HWND window);
