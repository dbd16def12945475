// The caret as a typing saver uses it: sizes computed from a font height (negative, zero), the
// caret carried by a scroll of the whole client area, and a whole-window erase under a caret.
// Each case reads the window's pixels right after the calls, before the caret can blink.
#include "canvas.h"
#include "cases.h"
#include "test_window.h"

#include <cstdio>

namespace {

const int kWidth = 40;
const int kHeight = 30;
const COLORREF kGround = RGB(0xFF, 0xFF, 0xFF);

void RecordClient(Record& record, const char* label, HWND window) {
    Canvas copy(kWidth, kHeight);
    HDC dc = GetDC(window);
    BitBlt(copy.Dc(), 0, 0, kWidth, kHeight, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    record.AddPixels(label, copy.Dc(), copy.Bounds());
}

void RecordCaretPos(Record& record, const char* label) {
    POINT position = {};
    const BOOL known = GetCaretPos(&position);
    char text[48];
    std::snprintf(text, sizeof text, "%d:%ld,%ld", known, static_cast<long>(position.x),
                  static_cast<long>(position.y));
    record.Add(label, text);
}

void FillClient(HWND window, COLORREF colour) {
    HDC dc = GetDC(window);
    const RECT client = {0, 0, kWidth, kHeight};
    FillSolid(dc, client, colour);
    ReleaseDC(window, dc);
}

// A fresh settled window filled with the ground colour, with nothing left to paint.
template <typename Body>
Case CaretCase(const char* name, bool brushed, Body body) {
    return {name, [brushed, body](Record& record) {
                testBehaviour = TestWindowBehaviour();
                HWND window = CreateTestWindow(120, 60, kWidth, kHeight, nullptr, brushed);
                Settle();
                FillClient(window, kGround);
                ValidateRect(window, nullptr);
                testLog.clear();
                body(record, window);
                DestroyCaret();
                testBehaviour = TestWindowBehaviour();
                DestroyWindow(window);
                PumpMessages();
            }};
}

void ShownCaret(Record& record, HWND window, int width, int height, int x, int y) {
    record.Add("create", CreateCaret(window, nullptr, width, height) != 0);
    SetCaretPos(x, y);
    record.Add("show", ShowCaret(window) != 0);
    RecordCaretPos(record, "position");
    RecordClient(record, "shown", window);
}

void SizeCase(Record& record, HWND window, int width, int height) {
    ShownCaret(record, window, width, height, 10, 5);
}

void ScrollCase(Record& record, HWND window, int y, bool hidden) {
    ShownCaret(record, window, 2, 6, 4, y);
    if (hidden) {
        HideCaret(window);
    }
    // Rows that show where the picture went.
    HDC dc = GetDC(window);
    const RECT band = {20, 20, 30, 24};
    FillSolid(dc, band, RGB(0x20, 0x40, 0xC0));
    ReleaseDC(window, dc);
    record.Add("scroll", ScrollWindow(window, 0, -8, nullptr, nullptr) != 0);
    RecordCaretPos(record, "carried");
    RecordClient(record, "scrolled", window);
    RECT update = {};
    record.Add("pending", GetUpdateRect(window, &update, FALSE) != 0);
    char text[64];
    std::snprintf(text, sizeof text, "%ld,%ld,%ld,%ld", static_cast<long>(update.left),
                  static_cast<long>(update.top), static_cast<long>(update.right),
                  static_cast<long>(update.bottom));
    record.Add("update-box", text);
}

void EraseWholeCase(Record& record, HWND window) {
    ShownCaret(record, window, 3, 7, 12, 9);
    testBehaviour.log = true;
    testBehaviour.defaultErase = true;
    testBehaviour.defaultPaint = true;
    record.Add("invalidate", InvalidateRect(window, nullptr, TRUE) != 0);
    PumpMessages();
    record.Add("messages", testLog.c_str());
    RecordCaretPos(record, "after");
    RecordClient(record, "erased", window);
}

}  // namespace

CaseTable CaretCases() {
    return {
        // A horizontal-line caret of a font whose height is given as +12: (-3 * 12) / 4 wide.
        CaretCase("caret/negative-width", false,
                  [](Record& record, HWND window) { SizeCase(record, window, -9, 1); }),
        CaretCase("caret/negative-width-block", false,
                  [](Record& record, HWND window) { SizeCase(record, window, -9, 12); }),
        CaretCase("caret/height-zero", false,
                  [](Record& record, HWND window) { SizeCase(record, window, 1, 0); }),
        CaretCase("caret/size-zero", false,
                  [](Record& record, HWND window) { SizeCase(record, window, 0, 0); }),
        CaretCase("caret/block", false,
                  [](Record& record, HWND window) { SizeCase(record, window, 12, 16); }),
        CaretCase("caret/scroll-carries", false,
                  [](Record& record, HWND window) { ScrollCase(record, window, 22, false); }),
        CaretCase("caret/scroll-carries-hidden", false,
                  [](Record& record, HWND window) { ScrollCase(record, window, 22, true); }),
        CaretCase("caret/scroll-carries-above-top", false,
                  [](Record& record, HWND window) { ScrollCase(record, window, 3, false); }),
        CaretCase("caret/erase-whole-window", true, EraseWholeCase),
    };
}
