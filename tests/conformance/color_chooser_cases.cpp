// The colour chooser's record contract: ChooseColorA opened on a colour and ended at once by
// its hook with OK or Cancel, and the record and custom colours as they come back; the
// refused record sizes.
#include "cases.h"

#include <string>

namespace {

WORD endWith = IDOK;

UINT_PTR CALLBACK EndAtOnce(HWND chooser, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        PostMessageA(chooser, WM_COMMAND, MAKEWPARAM(endWith, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(chooser, endWith)));
    }
    return 0;
}

struct Start {
    const char* name;
    DWORD flags;
    COLORREF colour;
};

// Custom colours that no basic swatch has, one of them with a high byte.
void FillCustom(COLORREF (&custom)[16]) {
    for (int i = 0; i < 16; ++i) {
        custom[i] = RGB(10 + i, 20, 30);
    }
    custom[9] = 0x01000000 | RGB(19, 20, 30);
}

void Choose(Record& record, const Start& start, WORD button, DWORD size) {
    COLORREF custom[16];
    FillCustom(custom);
    CHOOSECOLORA chooser = {};
    chooser.lStructSize = size;
    chooser.rgbResult = start.colour;
    chooser.lpCustColors = custom;
    chooser.Flags = start.flags | CC_ENABLEHOOK;
    chooser.lpfnHook = &EndAtOnce;
    endWith = button;
    record.Add("result", ChooseColorA(&chooser));
    record.Add("error", static_cast<long long>(CommDlgExtendedError()));
    record.Add("rgb", static_cast<long long>(chooser.rgbResult));
    record.Add("flags", static_cast<long long>(chooser.Flags));
    for (COLORREF c : custom) {
        record.Add("custom", static_cast<long long>(c));
    }
}

const Start kStarts[] = {
    {"basic-red", CC_RGBINIT, RGB(255, 0, 0)},
    {"custom", CC_RGBINIT, RGB(13, 20, 30)},
    {"no-swatch", CC_RGBINIT, RGB(1, 2, 3)},
    {"full-open", CC_RGBINIT | CC_FULLOPEN, RGB(64, 128, 128)},
    {"prevent-full-open", CC_RGBINIT | CC_PREVENTFULLOPEN, RGB(0, 0, 160)},
    {"high-byte", CC_RGBINIT, 0x01000000 | RGB(255, 0, 0)},
    {"without-rgbinit", 0, RGB(255, 0, 0)},
};

}  // namespace

CaseTable ColorChooserCases() {
    CaseTable table;
    for (const Start& start : kStarts) {
        table.push_back({std::string("choose-color/ok-") + start.name, [&start](Record& record) {
                             Choose(record, start, IDOK, sizeof(CHOOSECOLORA));
                         }});
        table.push_back(
            {std::string("choose-color/cancel-") + start.name,
             [&start](Record& record) { Choose(record, start, IDCANCEL, sizeof(CHOOSECOLORA)); }});
    }
    const struct {
        const char* name;
        DWORD size;
    } sizes[] = {
        {"zero", 0}, {"short", sizeof(CHOOSECOLORA) - 4}, {"long", sizeof(CHOOSECOLORA) + 4}};
    for (const auto& size : sizes) {
        table.push_back(
            {std::string("choose-color/refused-size-") + size.name,
             [size = size.size](Record& record) { Choose(record, kStarts[0], IDOK, size); }});
    }
    return table;
}
