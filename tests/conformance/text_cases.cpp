// Text metrics and extents of a face that the layer and the peer both have.
#include "canvas.h"
#include "cases.h"

namespace {

const char kFace[] = "DejaVu Sans";

void Extents(Record& record, int height) {
    Canvas canvas(8, 8);
    HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, kFace);
    HGDIOBJ old = SelectObject(canvas.Dc(), font);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(canvas.Dc(), &metrics);
    record.Add("height", metrics.tmHeight);
    record.Add("ascent", metrics.tmAscent);
    record.Add("descent", metrics.tmDescent);
    for (const char* text : {"Hello, World", "iiii", "WWWW", " ", "",
                             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"}) {
        SIZE size = {};
        const BOOL ok = GetTextExtentPointA(canvas.Dc(), text, lstrlenA(text), &size);
        record.Add(text, ok ? size.cx : -1);
        record.Add("cy", size.cy);
    }
    SelectObject(canvas.Dc(), old);
    DeleteObject(font);
}

}  // namespace

CaseTable TextCases() {
    // Both sides run with the same ANSI code page, 1252, so that 8-bit texts mean the same.
    CaseTable table = {{"text/ansi-code-page", [](Record& record) {
                            record.Add("acp", static_cast<long long>(GetACP()));
                        }}};
    for (int height : {-11, -13, 16, 24}) {
        table.push_back({"text/extent-" + std::to_string(height),
                         [height](Record& record) { Extents(record, height); }});
    }
    return table;
}
