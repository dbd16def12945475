// The colour chooser's spectrum and luminosity bar: the spectrum shows every hue (left to
// right) and saturation (top to bottom) at the middle luminosity with a cross at the
// current one; the bar shows the current hue and saturation from full luminosity (top) to
// none, with an arrow at the current one. A click or a drag picks a point of either, and
// the arrows step from the current one.
#pragma once

#include "common_dialogs/choose_color/color_model.h"
#include "w32/base.h"
#include "w32/user.h"

namespace plat::common_dialogs {

constexpr const char* kSpectrumClass = "ColorSpectrum";
// The class's style that makes a window the luminosity bar.
constexpr DWORD kLuminosityBar = 0x0001;

// lParam the packed hue, saturation and luminosity to show (PackHls).
constexpr UINT kSpectrumSetHls = WM_USER + 1;
// Returns the packed values, changed by the user's last pick or step.
constexpr UINT kSpectrumGetHls = WM_USER + 2;
// The notification, in WM_COMMAND's high word, when a click, a drag or a key picks a point.
constexpr WORD kSpectrumPicked = 1;

LPARAM PackHls(Hls hls);
Hls UnpackHls(LRESULT packed);

LRESULT CALLBACK SpectrumProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace plat::common_dialogs
