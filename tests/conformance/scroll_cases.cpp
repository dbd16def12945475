// ScrollWindow by every move of the drift animation, over rectangles inside, across and past
// every edge of the client area. Each case records the pixels right after the scroll (the
// uncovered strip keeps what it had, since nobody has repainted it yet) and then the update
// region, made visible by a paint that fills the whole client area through BeginPaint.
#include "canvas.h"
#include "cases.h"
#include "test_window.h"

#include <cstdio>
#include <memory>

namespace {

const int kWidth = 40;
const int kHeight = 30;

struct Move {
    int dx;
    int dy;
};

const Move kMoves[] = {{1, 1}, {1, -1},  {-1, 1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1},
                       {2, 1}, {-2, -1}, {1, 2},  {-1, -2}, {2, 0}, {-2, 0}, {0, 2}, {0, -2}};

struct Area {
    const char* name;
    RECT rect;
};

const Area kAreas[] = {
    {"inside", {10, 8, 22, 18}},         {"across-left", {-5, 8, 6, 18}},
    {"across-right", {34, 8, 45, 18}},   {"across-top", {10, -4, 22, 5}},
    {"across-bottom", {10, 25, 22, 34}}, {"across-corner", {33, 24, 48, 37}},
    {"at-left", {0, 8, 9, 18}},          {"at-bottom", {10, 21, 22, 30}},
    {"past-left", {-12, 8, 0, 18}},      {"past-right", {40, 8, 50, 18}},
    {"past-top", {10, -10, 22, 0}},      {"past-bottom", {10, 30, 22, 38}},
    {"whole", {0, 0, 40, 30}},           {"over-all", {-3, -3, 43, 33}},
};

// The window and its picture, made once for all scroll cases.
struct ScrollStage {
    HWND window = nullptr;
    std::unique_ptr<Canvas> picture;
    std::unique_ptr<Canvas> copy;
    HBRUSH marker = nullptr;
};

ScrollStage& Stage() {
    static ScrollStage stage;
    if (stage.window == nullptr) {
        stage.window = CreateTestWindow(60, 50, kWidth, kHeight);
        stage.picture = std::make_unique<Canvas>(kWidth, kHeight);
        stage.copy = std::make_unique<Canvas>(kWidth, kHeight);
        PaintPattern(stage.picture->Dc(), stage.picture->Bounds());
        stage.marker = CreateSolidBrush(RGB(0xFF, 0x00, 0xFF));
        Settle();
    }
    return stage;
}

void RecordClient(Record& record, const char* label, const ScrollStage& stage) {
    HDC dc = GetDC(stage.window);
    BitBlt(stage.copy->Dc(), 0, 0, kWidth, kHeight, dc, 0, 0, SRCCOPY);
    ReleaseDC(stage.window, dc);
    record.AddPixels(label, stage.copy->Dc(), stage.copy->Bounds());
}

void RunScroll(Record& record, const RECT& area, const Move& move) {
    ScrollStage& stage = Stage();
    HDC dc = GetDC(stage.window);
    BitBlt(dc, 0, 0, kWidth, kHeight, stage.picture->Dc(), 0, 0, SRCCOPY);
    ReleaseDC(stage.window, dc);
    ValidateRect(stage.window, nullptr);

    record.Add("result", ScrollWindow(stage.window, move.dx, move.dy, &area, nullptr) != 0);
    RECT update = {};
    const BOOL pending = GetUpdateRect(stage.window, &update, FALSE);
    record.Add("pending", pending != 0);
    if (pending) {
        char text[64];
        std::snprintf(text, sizeof text, "%ld,%ld,%ld,%ld", static_cast<long>(update.left),
                      static_cast<long>(update.top), static_cast<long>(update.right),
                      static_cast<long>(update.bottom));
        record.Add("update-box", text);
    }
    RecordClient(record, "after", stage);

    testLog.clear();
    testBehaviour.log = true;
    testBehaviour.paintBrush = stage.marker;
    PumpMessages();
    testBehaviour = TestWindowBehaviour();
    record.Add("messages", testLog.c_str());
    RecordClient(record, "repainted", stage);
}

}  // namespace

CaseTable ScrollCases() {
    CaseTable table;
    for (const Area& area : kAreas) {
        for (const Move& move : kMoves) {
            char name[96];
            std::snprintf(name, sizeof name, "scroll/%s/%+d%+d", area.name, move.dx, move.dy);
            table.push_back(
                {name, [area, move](Record& record) { RunScroll(record, area.rect, move); }});
        }
    }
    return table;
}
