#include "dialogs/area.h"

#include "dialogs/dialog_window.h"
#include "w32/user.h"
#include "windowing/window_access.h"

namespace plat::dialogs {

void InitArea() {
    WNDCLASSA dialog{};
    dialog.lpfnWndProc = &DialogClassProc;
    dialog.cbWndExtra = DLGWINDOWEXTRA;
    dialog.lpszClassName = kDialogClass;
    RegisterClassA(&dialog);
    WNDCLASSA frame{};
    frame.lpfnWndProc = &FrameProc;
    frame.lpszClassName = kFrameClass;
    RegisterClassA(&frame);
    windowing::SetFocusHook(&FollowFocus);
}

}  // namespace plat::dialogs
