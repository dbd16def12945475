// SystemParametersInfoA, GetSysColor and the record of messages to foreign windows.
#include <vector>

#include "gdi/kinds.h"
#include "w32/kernel.h"
#include "windowing/manager.h"
#include "windowing/reset.h"
#include "windowing/system_record.h"
#include "windowing/window_access.h"

namespace plat::windowing {
namespace {

// Everything here sits in one object with its defaults as the starting state, so ResetSystem can
// restore it by assignment and a field added later is reset with the rest.
struct System {
    bool saverRunning = false;
    std::vector<SpiRecord> spiCalls;
    std::vector<ForeignRecord> foreign;
};

System& State() {
    static System system;
    return system;
}

}  // namespace

void RecordForeignMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool posted) {
    State().foreign.push_back(ForeignRecord{window, message, wParam, lParam, posted});
}

// This is the live vector, not a copy: the next recorded message can move its elements, and
// ResetSystem empties it.
const std::vector<ForeignRecord>& ForeignMessageRecord() {
    return State().foreign;
}

const std::vector<SpiRecord>& SpiCallRecord() {
    return State().spiCalls;
}

void ResetSystem() {
    State() = System{};
}

}  // namespace plat::windowing

using namespace plat::windowing;

BOOL WINAPI SystemParametersInfoA(UINT action, UINT uiParam, PVOID pvParam, UINT winIni) {
    System& s = State();
    // Recorded before the switch, so an action that ends in the default branch and fails is listed
    // too. The pvParam pointer is not kept.
    s.spiCalls.push_back(SpiRecord{action, uiParam, winIni});
    switch (action) {
        case SPI_SETSCREENSAVERRUNNING: {
            // Read before the flag changes, so the caller gets the old state: with the flag false
            // and uiParam 1, pvParam receives FALSE and the flag becomes true.
            BOOL previous = s.saverRunning ? TRUE : FALSE;
            s.saverRunning = uiParam != 0;
            if (pvParam != nullptr) {
                *static_cast<BOOL*>(pvParam) = previous;
            }
            return TRUE;
        }
        case SPI_GETSCREENSAVERRUNNING:
            if (pvParam == nullptr) {
                return FALSE;
            }
            *static_cast<BOOL*>(pvParam) = s.saverRunning ? TRUE : FALSE;
            return TRUE;
        // The work area is the whole screen surface, with nothing held back for a taskbar.
        case SPI_GETWORKAREA:
            if (pvParam == nullptr) {
                return FALSE;
            }
            *static_cast<RECT*>(pvParam) = ScreenSurface().Bounds();
            return TRUE;
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
    }
}

DWORD WINAPI GetSysColor(int index) {
    return plat::gdi::SystemColour(index);
}
