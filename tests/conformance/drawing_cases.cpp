// Blits, fills, stretching, icons and region frames on memory canvases.
#include "canvas.h"
#include "cases.h"
#include "conformance_ids.h"

namespace {

const COLORREF kBackground = RGB(0x33, 0x33, 0x33);

struct Placement {
    const char* name;
    int x;
    int y;
};

// A 6 x 5 block placed on a 16 x 12 canvas inside, across and past every edge and corner.
const Placement kPlacements[] = {
    {"inside", 5, 3},
    {"across-left", -3, 3},
    {"across-right", 13, 3},
    {"across-top", 5, -2},
    {"across-bottom", 5, 10},
    {"across-top-left", -3, -2},
    {"across-bottom-right", 13, 10},
    {"past-left", -6, 3},
    {"past-right", 16, 3},
    {"past-top", 5, -5},
    {"past-bottom", 5, 12},
    {"over-all", -2, -2},
};

void AddBitBlt(CaseTable& table) {
    for (const Placement& place : kPlacements) {
        table.push_back({std::string("bitblt/") + place.name, [place](Record& record) {
                             Canvas source(6, 5);
                             PaintPattern(source.Dc(), source.Bounds());
                             Canvas target(16, 12);
                             FillSolid(target.Dc(), target.Bounds(), kBackground);
                             const bool big = place.x == -2;
                             record.Add("result",
                                        BitBlt(target.Dc(), place.x, place.y, big ? 20 : 6,
                                               big ? 16 : 5, source.Dc(), 0, 0, SRCCOPY) != 0);
                             record.AddPixels("pixels", target.Dc(), target.Bounds());
                         }});
    }
    table.push_back({"bitblt/source-offset", [](Record& record) {
                         Canvas source(6, 5);
                         PaintPattern(source.Dc(), source.Bounds());
                         Canvas target(16, 12);
                         FillSolid(target.Dc(), target.Bounds(), kBackground);
                         BitBlt(target.Dc(), 2, 3, 3, 2, source.Dc(), 2, 1, SRCCOPY);
                         BitBlt(target.Dc(), 9, 3, 4, 4, source.Dc(), 1, 0, SRCCOPY);
                         record.AddPixels("pixels", target.Dc(), target.Bounds());
                     }});
}

void AddPatBlt(CaseTable& table) {
    for (const Placement& place : kPlacements) {
        table.push_back({std::string("patblt/") + place.name, [place](Record& record) {
                             Canvas target(16, 12);
                             FillSolid(target.Dc(), target.Bounds(), kBackground);
                             HBRUSH brush = CreateSolidBrush(RGB(0xE0, 0x20, 0x10));
                             HGDIOBJ old = SelectObject(target.Dc(), brush);
                             const bool big = place.x == -2;
                             record.Add("result", PatBlt(target.Dc(), place.x, place.y,
                                                         big ? 20 : 6, big ? 16 : 5, PATCOPY) != 0);
                             SelectObject(target.Dc(), old);
                             DeleteObject(brush);
                             record.AddPixels("pixels", target.Dc(), target.Bounds());
                         }});
    }
    struct Rop {
        const char* name;
        DWORD rop;
    };
    const Rop rops[] = {{"patinvert", PATINVERT},
                        {"dstinvert", DSTINVERT},
                        {"blackness", BLACKNESS},
                        {"whiteness", WHITENESS}};
    for (const Rop& rop : rops) {
        table.push_back({std::string("patblt/rop-") + rop.name, [rop](Record& record) {
                             Canvas target(16, 12);
                             PaintPattern(target.Dc(), target.Bounds());
                             HBRUSH brush = CreateSolidBrush(RGB(0xF0, 0x0F, 0x3C));
                             HGDIOBJ old = SelectObject(target.Dc(), brush);
                             PatBlt(target.Dc(), 3, 2, 9, 7, rop.rop);
                             SelectObject(target.Dc(), old);
                             DeleteObject(brush);
                             record.AddPixels("pixels", target.Dc(), target.Bounds());
                         }});
    }
}

void AddFillRect(CaseTable& table) {
    struct Fill {
        const char* name;
        RECT rect;
    };
    const Fill fills[] = {
        {"inside", {3, 2, 9, 7}},         {"across-edges", {-4, -3, 5, 4}},
        {"past-right", {16, 0, 20, 12}},  {"bottom-right", {10, 8, 30, 30}},
        {"empty-inverted", {9, 7, 3, 2}}, {"zero-width", {4, 2, 4, 9}},
    };
    for (const Fill& fill : fills) {
        table.push_back({std::string("fillrect/") + fill.name, [fill](Record& record) {
                             Canvas target(16, 12);
                             PaintPattern(target.Dc(), target.Bounds());
                             HBRUSH brush = CreateSolidBrush(RGB(0x10, 0xC0, 0x70));
                             record.Add("result", FillRect(target.Dc(), &fill.rect, brush) != 0);
                             DeleteObject(brush);
                             record.AddPixels("pixels", target.Dc(), target.Bounds());
                         }});
    }
    table.push_back(
        {"fillrect/stock-brushes", [](Record& record) {
             Canvas target(16, 12);
             PaintPattern(target.Dc(), target.Bounds());
             const RECT black = {1, 1, 7, 6};
             const RECT white = {8, 5, 15, 11};
             FillRect(target.Dc(), &black, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
             FillRect(target.Dc(), &white, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
             record.AddPixels("pixels", target.Dc(), target.Bounds());
         }});
}

struct Stretch {
    const char* name;
    int x, y, w, h;
    int sx, sy, sw, sh;
};

// Source: a 4 x 3 pattern; target: 14 x 10. Shrinking takes the 8 x 6 source below.
const Stretch kStretches[] = {
    {"grow", 1, 1, 9, 7, 0, 0, 4, 3},
    {"grow-double", 1, 1, 8, 6, 0, 0, 4, 3},
    {"same-size", 2, 2, 4, 3, 0, 0, 4, 3},
    {"mirror-x", 9, 1, -4, 3, 0, 0, 4, 3},
    {"mirror-y", 1, 7, 4, -3, 0, 0, 4, 3},
    {"mirror-xy", 9, 7, -4, -3, 0, 0, 4, 3},
    {"mirror-x-grow", 10, 1, -8, 6, 0, 0, 4, 3},
    {"mirror-y-grow", 1, 8, 8, -6, 0, 0, 4, 3},
    {"mirror-source-x", 2, 2, 4, 3, 3, 0, -4, 3},
    {"zero-width", 2, 2, 0, 3, 0, 0, 4, 3},
    {"zero-height", 2, 2, 4, 0, 0, 0, 4, 3},
    {"across-edge", 11, 8, 8, 6, 0, 0, 4, 3},
};

// Shrinking an 8 x 6 source whose pixels AND together differently from any one of them.
const Stretch kShrinks[] = {
    {"shrink-half", 1, 1, 4, 3, 0, 0, 8, 6},      {"shrink-odd", 1, 1, 3, 2, 0, 0, 8, 6},
    {"shrink-to-one", 1, 1, 1, 1, 0, 0, 8, 6},    {"shrink-mirror-x", 9, 1, -3, 2, 0, 0, 8, 6},
    {"shrink-mirror-y", 1, 9, 3, -2, 0, 0, 8, 6}, {"shrink-x-grow-y", 1, 1, 3, 9, 0, 0, 8, 6},
};

COLORREF ShrinkColour(int x, int y) {
    static const COLORREF colours[] = {RGB(0xF7, 0xEF, 0xDF), RGB(0xBF, 0x7F, 0xFE),
                                       RGB(0xFD, 0xFB, 0x7F), RGB(0xEF, 0xDF, 0xF7),
                                       RGB(0x7E, 0xBF, 0xEF)};
    return colours[(x + 2 * y) % 5];
}

void RunStretch(Record& record, const Stretch& stretch, bool shrinking) {
    Canvas source(shrinking ? 8 : 4, shrinking ? 6 : 3);
    if (shrinking) {
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                SetPixel(source.Dc(), x, y, ShrinkColour(x, y));
            }
        }
    } else {
        PaintPattern(source.Dc(), source.Bounds());
    }
    Canvas target(14, 10);
    FillSolid(target.Dc(), target.Bounds(), kBackground);
    record.Add("mode", GetStretchBltMode(target.Dc()));
    StretchBlt(target.Dc(), stretch.x, stretch.y, stretch.w, stretch.h, source.Dc(), stretch.sx,
               stretch.sy, stretch.sw, stretch.sh, SRCCOPY);
    record.AddPixels("pixels", target.Dc(), target.Bounds());
}

void AddStretchBlt(CaseTable& table) {
    for (const Stretch& stretch : kStretches) {
        table.push_back({std::string("stretchblt/") + stretch.name,
                         [stretch](Record& record) { RunStretch(record, stretch, false); }});
    }
    for (const Stretch& stretch : kShrinks) {
        table.push_back({std::string("stretchblt/") + stretch.name,
                         [stretch](Record& record) { RunStretch(record, stretch, true); }});
    }
}

void AddFrameRgn(CaseTable& table) {
    struct Frame {
        const char* name;
        RECT rect;
        int w, h;
    };
    const Frame frames[] = {
        {"thin", {2, 2, 10, 8}, 1, 1},         {"wide", {2, 2, 12, 9}, 2, 1},
        {"tall", {2, 2, 12, 9}, 1, 2},         {"thick", {1, 1, 14, 11}, 3, 3},
        {"across-edge", {-2, -2, 6, 5}, 1, 1}, {"small", {5, 5, 7, 7}, 2, 2},
        {"empty", {5, 5, 5, 5}, 1, 1},
    };
    for (const Frame& frame : frames) {
        table.push_back(
            {std::string("framergn/") + frame.name, [frame](Record& record) {
                 Canvas target(16, 12);
                 FillSolid(target.Dc(), target.Bounds(), kBackground);
                 HRGN region = CreateRectRgn(frame.rect.left, frame.rect.top, frame.rect.right,
                                             frame.rect.bottom);
                 HBRUSH brush = CreateSolidBrush(RGB(0x20, 0x40, 0xF0));
                 record.Add("result", FrameRgn(target.Dc(), region, brush, frame.w, frame.h) != 0);
                 DeleteObject(brush);
                 DeleteObject(region);
                 record.AddPixels("pixels", target.Dc(), target.Bounds());
             }});
    }
}

void AddDrawIcon(CaseTable& table) {
    struct IconPlace {
        const char* name;
        int icon;
        int x, y;
    };
    const IconPlace places[] = {
        {"sink-inside", IDI_SINK, 8, 4},      {"source-inside", IDI_SOURCE, 8, 4},
        {"sink-top-left", IDI_SINK, -10, -7}, {"source-bottom-right", IDI_SOURCE, 30, 20},
        {"sink-past-right", IDI_SINK, 48, 4},
    };
    for (const IconPlace& place : places) {
        table.push_back(
            {std::string("drawicon/") + place.name, [place](Record& record) {
                 Canvas target(48, 40);
                 PaintPattern(target.Dc(), target.Bounds());
                 HICON icon = LoadIconA(conformanceInstance, MAKEINTRESOURCEA(place.icon));
                 record.Add("loaded", icon != nullptr);
                 record.Add("result", DrawIcon(target.Dc(), place.x, place.y, icon) != 0);
                 DestroyIcon(icon);
                 record.AddPixels("pixels", target.Dc(), target.Bounds());
             }});
    }
}

}  // namespace

CaseTable DrawingCases() {
    CaseTable table;
    AddBitBlt(table);
    AddPatBlt(table);
    AddFillRect(table);
    AddStretchBlt(table);
    AddFrameRgn(table);
    AddDrawIcon(table);
    return table;
}
