// The message skeleton that the control classes share. A class names its record type (a
// ControlData), a painter and a handler for its own messages; the record is made at the
// window's first message and lives in the window record.
#pragma once

#include <memory>
#include <optional>

#include "controls/common/controls.h"
#include "w32/user.h"

namespace plat::controls {

template <class Record>
struct ControlClass {
    // Sees each message but WM_PAINT first: its result, or nullopt to leave the message
    // to the skeleton.
    std::optional<LRESULT> (*handle)(HWND window, Record& record, UINT message, WPARAM wParam,
                                     LPARAM lParam);
    // Draws the control on the device context of BeginPaint.
    void (*paint)(HWND window, Record& record, HDC dc);
};

// The skeleton's own part: WM_CREATE takes the initial text, WM_SETTEXT keeps the text,
// WM_SETFONT and WM_GETFONT the font, WM_ENABLE redraws, WM_ERASEBKGND is left to the
// painter; anything else goes to DefWindowProcA.
LRESULT ControlDefault(HWND window, ControlData& data, UINT message, WPARAM wParam, LPARAM lParam);

// The window's record, made when it has none yet; null for a window that is unknown or
// keeps a record of another kind (another class's procedure called on it).
template <class Record>
Record* RecordOf(HWND window) {
    windowing::WindowData* data = windowing::WindowDataOf(window);
    if (data == nullptr) {
        return static_cast<Record*>(windowing::SetWindowData(window, std::make_unique<Record>()));
    }
    return dynamic_cast<Record*>(data);
}

template <class Record, const ControlClass<Record>& kClass>
LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Record* record = RecordOf<Record>(window);
    if (record == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT ps{};
        if (HDC dc = BeginPaint(window, &ps)) {
            kClass.paint(window, *record, dc);
        }
        EndPaint(window, &ps);
        return 0;
    }
    if (std::optional<LRESULT> result = kClass.handle(window, *record, message, wParam, lParam)) {
        return *result;
    }
    return ControlDefault(window, *record, message, wParam, lParam);
}

}  // namespace plat::controls
