#include "controls/area.h"

#include "controls/button/button.h"
#include "controls/common/controls.h"
#include "controls/edit/edit.h"
#include "controls/static/static_control.h"
#include "w32/user.h"

namespace plat::controls {

void InitArea() {
    struct Class {
        const char* name;
        WNDPROC proc;
    };
    static constexpr Class kClasses[] = {
        {"Button", &ButtonProc},
        {"Static", &StaticProc},
        {"Edit", &EditProc},
    };
    for (const Class& c : kClasses) {
        WNDCLASSA cls{};
        cls.lpfnWndProc = c.proc;
        cls.lpszClassName = c.name;
        RegisterClassA(&cls);
    }
}

void ResetArea() {
    TakePendingControlText();
}

}  // namespace plat::controls
