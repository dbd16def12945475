// What the system calls recorded, for the test API. Internal to core.
#pragma once

#include <vector>

#include "w32/user.h"

namespace plat::core {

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

}  // namespace plat::core
