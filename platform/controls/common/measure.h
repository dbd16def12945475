// Text measures of a control outside its painting: a DC of the window with the control's
// font selected, released at the end of the scope.
#pragma once

#include "controls/common/classic_look.h"
#include "w32/gdi.h"
#include "w32/user.h"

namespace plat::controls {

class Measure {
  public:
    Measure(HWND window, HFONT font) : window_(window), dc_(GetDC(window)), painter_(dc_, font) {}
    ~Measure() { ReleaseDC(window_, dc_); }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;
    Painter& painter() { return painter_; }

  private:
    HWND window_;
    HDC dc_;
    Painter painter_;
};

}  // namespace plat::controls
