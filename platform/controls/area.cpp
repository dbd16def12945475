/*
 * Registers a window class for each of the layer's basic controls from one table of name, window
 * procedure and class style.
 */
#include "controls/area.h"

#include "controls/button/button.h"
#include "controls/combo_box/combo_box.h"
#include "controls/edit/edit.h"
#include "controls/list_box/list_box.h"
#include "controls/static/static_control.h"
#include "w32/user.h"

namespace plat::controls {

void InitArea() {
    struct Class {
        const char* name;
        WNDPROC proc;
        UINT style;
    };
    // Without CS_DBLCLKS, a button gets the second press of a quick pair as another
    // WM_LBUTTONDOWN, so both presses count.
    static constexpr Class kClasses[] = {
        {"Button", &ButtonProc, 0},
        {"Static", &StaticProc, 0},
        {"Edit", &EditProc, 0},
        {"ListBox", &ListBoxProc, CS_DBLCLKS},
        {"ComboBox", &ComboBoxProc, CS_DBLCLKS},
        {"ComboLBox", &ComboListProc, CS_DBLCLKS},
    };
    for (const Class& c : kClasses) {
        WNDCLASSA cls{};
        cls.style = c.style;
        cls.lpfnWndProc = c.proc;
        cls.lpszClassName = c.name;
        RegisterClassA(&cls);
    }
}

}  // namespace plat::controls
