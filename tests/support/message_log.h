// A window class whose procedure records every message, for the window manager's tests.
#pragma once

#include <functional>
#include <vector>

#include "platform/test_api.h"
#include "win32.h"

namespace support {

struct Logged {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Messages seen by the logging procedure, in order.
std::vector<Logged>& Log();
// Only the message numbers of the log that are in wanted, in order.
std::vector<UINT> MessagesAmong(const std::vector<UINT>& wanted);
// Optional per-message override: return true and set result to answer a message instead
// of DefWindowProcA.
using Answer = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT& result)>;
void SetAnswer(Answer answer);

constexpr const char* kLogClass = "CoreTestLog";

// Resets the layer and registers kLogClass with that brush and class style.
void FreshLayer(HBRUSH background = nullptr, UINT classStyle = 0);

HWND MakePopup(int x, int y, int w, int h, DWORD extraStyle = 0, const char* title = "");
HWND MakeChild(HWND parent, int x, int y, int w, int h, int id = 0);

}  // namespace support
