// What the system calls recorded, for the test API, sealed inside the window area.
#pragma once

#include <vector>

#include "w32/user.h"

namespace plat::windowing {

struct SpiRecord {
    UINT action;
    UINT uiParam;
    UINT winIni;
};

struct ForeignRecord {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool posted;
};

const std::vector<SpiRecord>& SpiCallRecord();
const std::vector<ForeignRecord>& ForeignMessageRecord();

}  // namespace plat::windowing
