// The colour chooser's grids of swatches: a control that shows colours in rows of up to
// eight, one of them selected, chosen with a click or moved with the arrows. The sample
// of the chosen colour is a grid of one disabled swatch.
#pragma once

#include "w32/base.h"
#include "w32/user.h"

namespace plat::common_dialogs {

constexpr const char* kSwatchGridClass = "ColorSwatches";

// wParam the number of colours, lParam a COLORREF array of them; the selection goes. The
// swatches keep the colours without their high byte.
constexpr UINT kGridSetColors = WM_USER + 1;
// wParam an index: its colour, or CLR_INVALID past the end.
constexpr UINT kGridGetColor = WM_USER + 2;
// wParam an index, or -1 for none; returns the index selected, -1 for none.
constexpr UINT kGridSetSelection = WM_USER + 3;
constexpr UINT kGridGetSelection = WM_USER + 4;
// wParam the index, lParam the colour to put there.
constexpr UINT kGridSetColor = WM_USER + 5;

// The notification, in WM_COMMAND's high word, when a click or a key moves the selection.
constexpr WORD kGridSelectionChanged = 1;

// The rectangle of a swatch in the grid's client area (empty past the end).
RECT SwatchRect(HWND grid, int index);

LRESULT CALLBACK SwatchGridProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace plat::common_dialogs
