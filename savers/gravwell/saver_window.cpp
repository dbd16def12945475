#include "hole_field.h"
#include "hole_settings.h"
#include "platform/calendar.h"
#include "random_source.h"
#include "resource_ids.h"
#include "saver_module.h"

HICON sinkIcon;
HICON sourceIcon;
HBITMAP snapshot;

namespace {

constexpr UINT_PTR kDriftTimer = 1;
constexpr UINT_PTR kCirculationTimer = 2;

void TakeSnapshot(HWND window) {
    HDC windowDc = GetDC(window);
    snapshot = CreateCompatibleBitmap(windowDc, fieldWidth, fieldHeight);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    SelectObject(memoryDc, snapshot);
    BitBlt(memoryDc, 0, 0, fieldWidth, fieldHeight, windowDc, 0, 0, SRCCOPY);
    DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);
}

void RestoreSnapshot(HWND window) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    HDC windowDc = GetDC(window);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    SelectObject(memoryDc, snapshot);
    BitBlt(windowDc, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top, memoryDc, 0, 0,
           SRCCOPY);
    DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);
}

void CreateHoleField(HWND window) {
    LoadHoleSettings();
    sinkIcon = LoadIconA(appInstance, MAKEINTRESOURCEA(IDI_SINK));
    sourceIcon = LoadIconA(appInstance, MAKEINTRESOURCEA(IDI_SOURCE));
    SeedRandomSource(CalendarSeconds());
    SetTimer(window, kDriftTimer, holeSettings.interval, nullptr);
    if (holeSettings.circlation != 0) {
        SetTimer(window, kCirculationTimer, holeSettings.cycle, nullptr);
    }
    RECT bounds;
    GetWindowRect(window, &bounds);
    fieldWidth = bounds.right - bounds.left;
    fieldHeight = bounds.bottom - bounds.top;
    // A hand-edited Number outside the table is brought into it.
    if (holeSettings.location == kCenterLocation || holeSettings.number < 1) {
        holeSettings.number = 1;
    } else if (holeSettings.number > kMaxHoles) {
        holeSettings.number = kMaxHoles;
    }
    PlaceHoles();
    if (holeSettings.circlation != 0 && holeSettings.clear != 0) {
        TakeSnapshot(window);
    }
}

void Circulate(HWND window) {
    PlaceHoles();
    if (holeSettings.clear != 0) {
        RestoreSnapshot(window);
    }
}

// The handles are cleared once released, so that a later window of the process
// never releases them twice.
void DestroyHoleField(HWND window) {
    DeleteObject(snapshot);
    snapshot = nullptr;
    DestroyIcon(sinkIcon);
    DestroyIcon(sourceIcon);
    sinkIcon = nullptr;
    sourceIcon = nullptr;
    KillTimer(window, kDriftTimer);
    KillTimer(window, kCirculationTimer);
}

}  // namespace

LRESULT CALLBACK SaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            CreateHoleField(window);
            break;
        case WM_TIMER:
            if (holeSettings.circlation != 0 && wParam == kCirculationTimer) {
                Circulate(window);
            } else {
                DriftTick(window);
            }
            return 0;
        case WM_ERASEBKGND:
            return 0;
        case WM_DESTROY:
            DestroyHoleField(window);
            break;
        default:
            break;
    }
    return DefaultSaverProc(window, message, wParam, lParam);
}
