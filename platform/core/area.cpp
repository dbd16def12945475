#include "core/area.h"

#include "core/backend.h"
#include "core/reset.h"
#include "core/window_access.h"

namespace plat::core {

void ResetArea() {
    ResetTestPump();
    SetBackend(nullptr);
    ResetWindows();
    ResetClasses();
    ResetMessages();
    ResetTimers();
    ResetClock();
    ResetInput();
    ResetInputFocus();
    SetPaintHooks(nullptr, nullptr);
    SetCaretScrollHooks(nullptr, nullptr);
    ResetModules();
    ResetSystem();
    ResetCommandLine();
    ResetScreen();
    ResetOldFiles();
}

}  // namespace plat::core
