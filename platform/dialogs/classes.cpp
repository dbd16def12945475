#include <mutex>

#include "core/window_access.h"
#include "dialogs/controls.h"
#include "dialogs/dialog_window.h"
#include "w32/user.h"

namespace plat::dialogs {

void RegisterDialogClasses() {
    struct Class {
        const char* name;
        WNDPROC proc;
        int extra;
        UINT style;
    };
    static const Class kClasses[] = {
        {"Button", &ButtonProc, 0, 0},   {"Static", &StaticProc, 0, 0},
        {"Edit", &EditProc, 0, 0},       {kDialogClass, &DialogClassProc, DLGWINDOWEXTRA, 0},
        {kFrameClass, &FrameProc, 0, 0},
    };
    static std::once_flag once;
    std::call_once(once, [] {
        for (const Class& c : kClasses) {
            WNDCLASSA cls{};
            cls.style = c.style;
            cls.lpfnWndProc = c.proc;
            cls.cbWndExtra = c.extra;
            cls.lpszClassName = c.name;
            core::RegisterSystemClass(cls);
        }
    });
}

}  // namespace plat::dialogs

namespace plat::dialogs {
namespace {
// The control classes exist from the start, for programs that make controls themselves.
[[maybe_unused]] const bool classesRegistered = (RegisterDialogClasses(), true);
}  // namespace
}  // namespace plat::dialogs
