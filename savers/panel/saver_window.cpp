#include "flip_tick.h"
#include "panel_settings.h"
#include "platform/calendar.h"
#include "random_source.h"
#include "saver_module.h"

namespace {

constexpr UINT_PTR kFlipTimer = 1;

void StartFlipping(HWND window) {
    LoadPanelSettings();
    SetTimer(window, kFlipTimer, static_cast<UINT>(panelSettings.flipPeriod), nullptr);
    SeedRandomSource(CalendarSeconds());
    RECT bounds;
    GetWindowRect(window, &bounds);
    windowWidth = bounds.right - bounds.left;
    windowHeight = bounds.bottom - bounds.top;
}

// The dialog may have saved while this window ran: only keys that the file lacks are
// written, so that its values survive and a first run still leaves both keys in the file.
void StopFlipping(HWND window) {
    WriteBackPanelSettings();
    KillTimer(window, kFlipTimer);
}

}  // namespace

LRESULT CALLBACK SaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            StartFlipping(window);
            break;
        case WM_DESTROY:
            StopFlipping(window);
            break;
        case WM_ERASEBKGND:
            return 0;
        case WM_TIMER:
            FlipTick(window);
            break;
        default:
            break;
    }
    return DefaultSaverProc(window, message, wParam, lParam);
}
