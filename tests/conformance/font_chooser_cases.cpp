// The font chooser's record contract: ChooseFontA opened on a font and closed with OK at once
// by its hook, and the record as it comes back; the refused record sizes; the face name that
// GetTextFaceA gives for a face both sides have.
#include "canvas.h"
#include "cases.h"

#include <cstring>
#include <string>

namespace {

struct Start {
    const char* name;
    const char* face;
    LONG height;
    LONG weight;
    BYTE italic;
    BYTE charset;
};

const Start kStarts[] = {
    {"dejavu-bold-16", "DejaVu Sans", -16, FW_BOLD, 0, DEFAULT_CHARSET},
    {"dejavu-15", "DejaVu Sans", -15, FW_NORMAL, 0, DEFAULT_CHARSET},
    {"mono-italic-13", "Liberation Mono", -13, FW_NORMAL, 1, DEFAULT_CHARSET},
    {"serif-bold-italic-40", "Liberation Serif", -40, FW_BOLD, 1, ANSI_CHARSET},
    {"ipa-japanese-16", "IPAGothic", -16, FW_NORMAL, 0, SHIFTJIS_CHARSET},
    {"serif-cell-20", "Liberation Serif", 20, FW_NORMAL, 0, DEFAULT_CHARSET},
    {"terminal-default", "System", 0, FW_NORMAL, 0, DEFAULT_CHARSET},
    {"not-installed", "No Such Face", -16, FW_NORMAL, 0, DEFAULT_CHARSET},
};

LOGFONTA shownAtStart;

// Reads the font that the chooser shows as it opens, then presses OK.
UINT_PTR CALLBACK PressOk(HWND chooser, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        shownAtStart = LOGFONTA{};
        SendMessageA(chooser, WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(&shownAtStart));
        PostMessageA(chooser, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(chooser, IDOK)));
    }
    return 0;
}

void AddFont(Record& record, const LOGFONTA& font) {
    record.Add("height", font.lfHeight);
    record.Add("width", font.lfWidth);
    record.Add("escapement", font.lfEscapement);
    record.Add("orientation", font.lfOrientation);
    record.Add("weight", font.lfWeight);
    record.Add("italic", font.lfItalic);
    record.Add("underline", font.lfUnderline);
    record.Add("strike-out", font.lfStrikeOut);
    record.Add("charset", font.lfCharSet);
    record.Add("out-precision", font.lfOutPrecision);
    record.Add("clip-precision", font.lfClipPrecision);
    record.Add("quality", font.lfQuality);
    record.Add("pitch-and-family", font.lfPitchAndFamily);
    record.Add("face", font.lfFaceName);
}

// Runs the chooser on the start's font; the font type goes to its own record, so that the
// record of the font can match where the type does not.
void ChooseOnStart(Record& record, const Start& start, Record* typeRecord) {
    LOGFONTA font = {};
    font.lfHeight = start.height;
    font.lfWeight = start.weight;
    font.lfItalic = start.italic;
    font.lfCharSet = start.charset;
    font.lfQuality = DRAFT_QUALITY;
    std::strncpy(font.lfFaceName, start.face, LF_FACESIZE - 1);
    CHOOSEFONTA chooser = {};
    chooser.lStructSize = sizeof chooser;
    chooser.lpLogFont = &font;
    chooser.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_ENABLEHOOK;
    chooser.lpfnHook = &PressOk;
    chooser.nFontType = SCREEN_FONTTYPE;
    const BOOL chosen = ChooseFontA(&chooser);
    if (typeRecord != nullptr) {
        typeRecord->Add("type", chooser.nFontType);
        return;
    }
    record.Add("result", chosen);
    record.Add("error", static_cast<long long>(CommDlgExtendedError()));
    AddFont(record, font);
    record.Add("point-size", chooser.iPointSize);
    record.Add("shown", "");
    AddFont(record, shownAtStart);
}

// With the effects the chooser starts on the font's underline and strike-out and on the
// record's colour, and gives them back.
void Effects(Record& record, COLORREF color) {
    LOGFONTA font = {};
    std::strcpy(font.lfFaceName, "Liberation Sans");
    font.lfHeight = -20;
    font.lfUnderline = 1;
    font.lfStrikeOut = 1;
    CHOOSEFONTA chooser = {};
    chooser.lStructSize = sizeof chooser;
    chooser.lpLogFont = &font;
    chooser.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_ENABLEHOOK;
    chooser.lpfnHook = &PressOk;
    chooser.rgbColors = color;
    record.Add("result", ChooseFontA(&chooser));
    AddFont(record, font);
    record.Add("color", static_cast<long long>(chooser.rgbColors));
    record.Add("shown", "");
    AddFont(record, shownAtStart);
}

void RefusedSize(Record& record, DWORD size) {
    LOGFONTA font = {};
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    font.lfHeight = -16;
    CHOOSEFONTA chooser = {};
    chooser.lStructSize = size;
    chooser.lpLogFont = &font;
    chooser.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_ENABLEHOOK;
    chooser.lpfnHook = &PressOk;
    record.Add("result", ChooseFontA(&chooser));
    record.Add("error", static_cast<long long>(CommDlgExtendedError()));
    AddFont(record, font);
}

void TextFace(Record& record, const char* requested) {
    Canvas canvas(8, 8);
    HFONT font =
        CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, requested);
    HGDIOBJ old = SelectObject(canvas.Dc(), font);
    char face[LF_FACESIZE] = {};
    record.Add("copied", GetTextFaceA(canvas.Dc(), sizeof face, face));
    record.Add("face", face);
    record.Add("needed", GetTextFaceA(canvas.Dc(), 0, nullptr));
    char shortBuffer[5] = {'x', 'x', 'x', 'x', 'x'};
    record.Add("short-copied", GetTextFaceA(canvas.Dc(), sizeof shortBuffer, shortBuffer));
    record.Add("short", std::string(shortBuffer, sizeof shortBuffer).c_str());
    SelectObject(canvas.Dc(), old);
    DeleteObject(font);
}

}  // namespace

CaseTable FontChooserCases() {
    CaseTable table;
    for (const Start& start : kStarts) {
        table.push_back({std::string("choose-font/ok-") + start.name,
                         [&start](Record& record) { ChooseOnStart(record, start, nullptr); }});
        table.push_back({std::string("choose-font/type-") + start.name,
                         [&start](Record& record) { ChooseOnStart(record, start, &record); }});
    }
    table.push_back(
        {"choose-font/effects-maroon", [](Record& record) { Effects(record, RGB(128, 0, 0)); }});
    table.push_back({"choose-font/effects-unnamed-colour",
                     [](Record& record) { Effects(record, RGB(1, 2, 3)); }});
    const struct {
        const char* name;
        DWORD size;
    } sizes[] = {
        {"zero", 0}, {"short", sizeof(CHOOSEFONTA) - 4}, {"long", sizeof(CHOOSEFONTA) + 4}};
    for (const auto& size : sizes) {
        table.push_back({std::string("choose-font/refused-size-") + size.name,
                         [size = size.size](Record& record) { RefusedSize(record, size); }});
    }
    const struct {
        const char* name;
        const char* face;
    } faces[] = {{"dejavu-sans", "DejaVu Sans"}, {"lower-case", "liberation mono"}};
    for (const auto& face : faces) {
        table.push_back({std::string("text/face-") + face.name,
                         [face = face.face](Record& record) { TextFace(record, face); }});
    }
    return table;
}
