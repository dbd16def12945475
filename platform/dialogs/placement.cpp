#include "dialogs/placement.h"

#include <algorithm>

#include "w32/user.h"

namespace plat::dialogs {

POINT CentredOver(HWND owner, int frameWidth, int frameHeight) {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner != nullptr) {
        GetWindowRect(owner, &area);
    }
    return POINT{area.left + (area.right - area.left - frameWidth) / 2,
                 area.top + (area.bottom - area.top - frameHeight) / 2};
}

POINT KeptOnScreen(POINT corner, int frameWidth, int frameHeight) {
    const LONG right = GetSystemMetrics(SM_CXSCREEN) - frameWidth;
    const LONG bottom = GetSystemMetrics(SM_CYSCREEN) - frameHeight;
    return POINT{std::max<LONG>(0, std::min(corner.x, right)),
                 std::max<LONG>(0, std::min(corner.y, bottom))};
}

}  // namespace plat::dialogs
