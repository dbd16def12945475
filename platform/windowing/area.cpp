/*
 * Resets the window manager's parts in a fixed order; the backend is detached before the windows
 * go, so NotifyBackend reaches no driver during their teardown.
 */
#include "windowing/area.h"

#include "windowing/backend.h"
#include "windowing/reset.h"
#include "windowing/window_access.h"

namespace plat::windowing {

void ResetArea() {
    ResetTestPump();
    SetBackend(nullptr);
    ResetWindows();
    ResetClasses();
    ResetMessages();
    ResetTimers();
    ResetFramePacing();
    ResetInput();
    ResetInputFocus();
    SetPaintHooks(nullptr, nullptr);
    SetCaretScrollHooks(nullptr, nullptr);
    ResetSystem();
    ResetScreen();
}

}  // namespace plat::windowing
