#include "message_log.h"

#include <algorithm>

namespace support {
namespace {

Answer& CurrentAnswer() {
    static Answer answer;
    return answer;
}

LRESULT CALLBACK LogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Log().push_back(Logged{window, message, wParam, lParam});
    LRESULT result = 0;
    if (CurrentAnswer() && CurrentAnswer()(window, message, wParam, lParam, result)) {
        return result;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

std::vector<Logged>& Log() {
    static std::vector<Logged> log;
    return log;
}

std::vector<UINT> MessagesAmong(const std::vector<UINT>& wanted) {
    std::vector<UINT> out;
    for (const Logged& l : Log()) {
        if (std::find(wanted.begin(), wanted.end(), l.message) != wanted.end()) {
            out.push_back(l.message);
        }
    }
    return out;
}

void SetAnswer(Answer answer) {
    CurrentAnswer() = std::move(answer);
}

void FreshLayer(HBRUSH background, UINT classStyle) {
    plat::test::Reset();
    Log().clear();
    SetAnswer(nullptr);
    WNDCLASSA cls{};
    cls.style = classStyle;
    cls.lpfnWndProc = LogProc;
    cls.hbrBackground = background;
    cls.lpszClassName = kLogClass;
    RegisterClassA(&cls);
}

HWND MakePopup(int x, int y, int w, int h, DWORD extraStyle, const char* title) {
    return CreateWindowExA(0, kLogClass, title, WS_POPUP | extraStyle, x, y, w, h, nullptr, nullptr,
                           nullptr, nullptr);
}

HWND MakeChild(HWND parent, int x, int y, int w, int h, int id) {
    return CreateWindowExA(0, kLogClass, "", WS_CHILD | WS_VISIBLE, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr,
                           nullptr);
}

}  // namespace support
