// ChooseColorA: a modal chooser over the owner with the basic colours and the caller's
// custom colours in grids, and a part that opens on request with the chosen colour's
// sample and its red, green, blue, hue, saturation and luminosity fields.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common_dialogs/choose_color/color_model.h"
#include "common_dialogs/choose_color/hue_plane.h"
#include "common_dialogs/choose_color/swatch_grid.h"
#include "common_dialogs/chooser_dialog.h"
#include "common_dialogs/chooser_ids.h"
#include "common_dialogs/extended_error.h"
#include "dialogs/dialog_window.h"
#include "dialogs/planned_dialog.h"
#include "w32/common_dialogs.h"
#include "w32/user.h"

namespace plat::common_dialogs {
namespace {

using namespace choose_color_ids;

constexpr int kCustomCount = 16;
constexpr int kMargin = 8;
constexpr int kCellWidth = 28;
constexpr int kCellHeight = 24;
constexpr int kGridWidth = 8 * kCellWidth;
constexpr int kLeftWidth = kGridWidth + 2 * kMargin;
constexpr int kFullWidth = kLeftWidth + 256;
constexpr int kHeight = 316;

struct ChooserState {
    CHOOSECOLORA* record = nullptr;
    COLORREF current = 0;
    Hls hls;  // of the current colour, as the spectrum and the fields show it
    std::array<COLORREF, kCustomCount> custom{};
    int nextCustom = 0;  // where "Add to Custom Colors" puts the colour
    bool open = false;
    bool syncing = false;  // the fields are being set from the colour
};

constexpr std::array<int, 3> kRgbFields = {kRedField, kGreenField, kBlueField};
constexpr std::array<int, 3> kHlsFields = {kHueField, kSatField, kLumField};

void SetField(HWND dialog, int id, int value) {
    SetDlgItemInt(dialog, id, static_cast<UINT>(value), FALSE);
}

// A field's value, brought into 0..limit; the field shows the value it was brought to.
int ReadField(HWND dialog, int id, int limit) {
    BOOL ok = FALSE;
    const UINT typed = GetDlgItemInt(dialog, id, &ok, FALSE);
    const int value = ok ? static_cast<int>(std::min<UINT>(typed, static_cast<UINT>(limit))) : 0;
    if (ok && typed > static_cast<UINT>(limit)) {
        SetField(dialog, id, value);
        SendDlgItemMessageA(dialog, id, EM_SETSEL, 4, 4);
    }
    return value;
}

enum class Source { Swatch, RgbFields, HlsFields, Spectrum };

// Makes the colour the current one and shows it everywhere but where it came from. The
// hue, saturation and luminosity that made it are kept as they are, since the colour gives
// back close ones only.
void SetCurrent(ChooserState& state, HWND dialog, COLORREF colour, Source source,
                std::optional<Hls> hls = std::nullopt) {
    state.current = colour & 0x00FFFFFF;
    state.hls = hls.value_or(HlsFromRgb(state.current));
    SendDlgItemMessageA(dialog, kSample, kGridSetColor, 0, static_cast<LPARAM>(state.current));
    SendDlgItemMessageA(dialog, kSpectrum, kSpectrumSetHls, 0, PackHls(state.hls));
    SendDlgItemMessageA(dialog, kLumBar, kSpectrumSetHls, 0, PackHls(state.hls));
    state.syncing = true;
    if (source != Source::RgbFields) {
        SetField(dialog, kRedField, GetRValue(state.current));
        SetField(dialog, kGreenField, GetGValue(state.current));
        SetField(dialog, kBlueField, GetBValue(state.current));
    }
    if (source != Source::HlsFields) {
        SetField(dialog, kHueField, state.hls.hue);
        SetField(dialog, kSatField, state.hls.sat);
        SetField(dialog, kLumField, state.hls.lum);
    }
    state.syncing = false;
}

void OnFieldChanged(ChooserState& state, HWND dialog, int id) {
    if (state.syncing) {
        return;
    }
    state.syncing = true;
    if (std::find(kRgbFields.begin(), kRgbFields.end(), id) != kRgbFields.end()) {
        const int r = ReadField(dialog, kRedField, 255);
        const int g = ReadField(dialog, kGreenField, 255);
        const int b = ReadField(dialog, kBlueField, 255);
        state.syncing = false;
        SetCurrent(state, dialog, RGB(r, g, b), Source::RgbFields);
    } else {
        Hls hls;
        hls.hue = ReadField(dialog, kHueField, kHueCount - 1);
        hls.sat = ReadField(dialog, kSatField, kHlsMax);
        hls.lum = ReadField(dialog, kLumField, kHlsMax);
        state.syncing = false;
        SetCurrent(state, dialog, RgbFromHls(hls), Source::HlsFields, hls);
    }
}

// A pick in the spectrum changes the hue and saturation, one in the bar the luminosity.
void OnSpectrumPicked(ChooserState& state, HWND dialog, int id) {
    const Hls picked = UnpackHls(SendDlgItemMessageA(dialog, id, kSpectrumGetHls, 0, 0));
    Hls hls = state.hls;
    if (id == kSpectrum) {
        hls.hue = picked.hue;
        hls.sat = picked.sat;
    } else {
        hls.lum = picked.lum;
    }
    SetCurrent(state, dialog, RgbFromHls(hls), Source::Spectrum, hls);
}

// Selects the swatch of the colour: a basic one first, else a custom one.
void SelectMatching(HWND dialog, COLORREF colour) {
    const auto basic = std::find(kBasicColors.begin(), kBasicColors.end(), colour);
    const int basicAt =
        basic != kBasicColors.end() ? static_cast<int>(basic - kBasicColors.begin()) : -1;
    SendDlgItemMessageA(dialog, kBasicGrid, kGridSetSelection, static_cast<WPARAM>(basicAt), 0);
    int customAt = -1;
    if (basicAt < 0) {
        for (int i = 0; i < kCustomCount && customAt < 0; ++i) {
            const auto at = SendDlgItemMessageA(dialog, kCustomGrid, kGridGetColor, i, 0);
            customAt = static_cast<COLORREF>(at) == colour ? i : -1;
        }
    }
    SendDlgItemMessageA(dialog, kCustomGrid, kGridSetSelection, static_cast<WPARAM>(customAt), 0);
}

void OnSwatchChosen(ChooserState& state, HWND dialog, int gridId) {
    const int otherId = gridId == kBasicGrid ? kCustomGrid : kBasicGrid;
    SendDlgItemMessageA(dialog, otherId, kGridSetSelection, static_cast<WPARAM>(-1), 0);
    const auto at = static_cast<int>(SendDlgItemMessageA(dialog, gridId, kGridGetSelection, 0, 0));
    if (at < 0) {
        return;
    }
    if (gridId == kCustomGrid) {
        state.nextCustom = at;
    }
    const auto colour = static_cast<COLORREF>(
        SendDlgItemMessageA(dialog, gridId, kGridGetColor, static_cast<WPARAM>(at), 0));
    SetCurrent(state, dialog, colour, Source::Swatch);
}

void OnAdd(ChooserState& state, HWND dialog) {
    const int at = state.nextCustom;
    state.custom[static_cast<std::size_t>(at)] = state.current;
    SendDlgItemMessageA(dialog, kCustomGrid, kGridSetColor, static_cast<WPARAM>(at),
                        static_cast<LPARAM>(state.current));
    SendDlgItemMessageA(dialog, kBasicGrid, kGridSetSelection, static_cast<WPARAM>(-1), 0);
    SendDlgItemMessageA(dialog, kCustomGrid, kGridSetSelection, static_cast<WPARAM>(at), 0);
    state.nextCustom = (at + 1) % kCustomCount;
}

// Shows or hides the part with the sample and the fields, the controls right of the left
// part, and sizes the chooser for it.
void ShowFullPart(HWND dialog, bool show) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        POINT at{r.left, r.top};
        ScreenToClient(dialog, &at);
        if (at.x >= kLeftWidth) {
            ShowWindow(child, show ? SW_SHOWNA : SW_HIDE);
        }
    }
    // It grows to the right, moved left as far as the screen needs.
    RECT now{};
    GetWindowRect(dialog, &now);
    const int width = show ? kFullWidth : kLeftWidth;
    const int left = std::max(0, std::min<int>(now.left, GetSystemMetrics(SM_CXSCREEN) - width));
    SetWindowPos(dialog, nullptr, left, now.top, width, now.bottom - now.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void OpenFullPart(ChooserState& state, HWND dialog) {
    if (state.open) {
        return;
    }
    state.open = true;
    ShowFullPart(dialog, true);
    HWND define = GetDlgItem(dialog, kDefineButton);
    if (GetFocus() == define) {
        dialogs::SetDialogFocus(GetDlgItem(dialog, kRedField));
    }
    EnableWindow(define, FALSE);
}

void OnInit(ChooserState& state, HWND dialog) {
    SendDlgItemMessageA(dialog, kBasicGrid, kGridSetColors, kBasicColors.size(),
                        reinterpret_cast<LPARAM>(kBasicColors.data()));
    SendDlgItemMessageA(dialog, kCustomGrid, kGridSetColors, state.custom.size(),
                        reinterpret_cast<LPARAM>(state.custom.data()));
    SendDlgItemMessageA(dialog, kSample, kGridSetColors, 1,
                        reinterpret_cast<LPARAM>(&state.current));
    for (int id : kRgbFields) {
        SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 3, 0);
    }
    for (int id : kHlsFields) {
        SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 3, 0);
    }
    SetCurrent(state, dialog, state.current, Source::Swatch);
    SelectMatching(dialog, state.current);
    const DWORD flags = state.record->Flags;
    if ((flags & CC_PREVENTFULLOPEN) != 0) {
        EnableWindow(GetDlgItem(dialog, kDefineButton), FALSE);
    }
    if ((flags & CC_FULLOPEN) != 0) {
        OpenFullPart(state, dialog);
    } else {
        ShowFullPart(dialog, false);
    }
    const bool customChosen =
        SendDlgItemMessageA(dialog, kCustomGrid, kGridGetSelection, 0, 0) >= 0;
    dialogs::SetDialogFocus(GetDlgItem(dialog, customChosen ? kCustomGrid : kBasicGrid));
}

bool Hooked(const ChooserState& state) {
    return (state.record->Flags & CC_ENABLEHOOK) != 0;
}

INT_PTR CALLBACK ChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<ChooserState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        state = reinterpret_cast<ChooserState*>(lParam);
        OnInit(*state, dialog);
        // The hook's WM_INITDIALOG carries the caller's record, as Win32's does.
        if (Hooked(*state)) {
            state->record->lpfnHook(dialog, message, wParam,
                                    reinterpret_cast<LPARAM>(state->record));
        }
        return FALSE;
    }
    if (state == nullptr) {
        return FALSE;
    }
    // A hook that handles a message keeps it from the chooser.
    if (Hooked(*state) && state->record->lpfnHook(dialog, message, wParam, lParam) != 0) {
        return TRUE;
    }
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            if ((id == IDOK || id == IDCANCEL) && code == BN_CLICKED) {
                EndDialog(dialog, id);
            } else if (id == kDefineButton && code == BN_CLICKED) {
                OpenFullPart(*state, dialog);
            } else if (id == kAddButton && code == BN_CLICKED) {
                OnAdd(*state, dialog);
            } else if ((id == kBasicGrid || id == kCustomGrid) && code == kGridSelectionChanged) {
                OnSwatchChosen(*state, dialog, id);
            } else if ((id == kSpectrum || id == kLumBar) && code == kSpectrumPicked) {
                OnSpectrumPicked(*state, dialog, id);
            } else if (id >= kHueField && id <= kBlueField && code == EN_CHANGE) {
                OnFieldChanged(*state, dialog, id);
            } else {
                return FALSE;
            }
            return TRUE;
        }
        default:
            return FALSE;
    }
}

// The left part: the grids, the button that opens the right part, OK and Cancel.
void PlanLeftPart(std::vector<dialogs::ControlPlan>& controls) {
    constexpr DWORD label = SS_LEFT;
    constexpr DWORD grid = WS_TABSTOP | WS_GROUP;
    constexpr int right = kMargin + kGridWidth;
    constexpr int basicTop = 24;
    constexpr int basicBottom = basicTop + 6 * kCellHeight;
    constexpr int customTop = basicBottom + 24;
    constexpr int customBottom = customTop + 2 * kCellHeight;
    constexpr int defineTop = customBottom + 10;
    constexpr int buttonsTop = kHeight - 31;
    controls.push_back(dialogs::PlannedControl("Static", U"&Basic colors:", label,
                                               RECT{kMargin, 8, right, basicTop - 2}, -1));
    controls.push_back(dialogs::PlannedControl(
        kSwatchGridClass, U"", grid, RECT{kMargin, basicTop, right, basicBottom}, kBasicGrid));
    controls.push_back(dialogs::PlannedControl("Static", U"&Custom colors:", label,
                                               RECT{kMargin, basicBottom + 8, right, customTop - 2},
                                               -1));
    controls.push_back(dialogs::PlannedControl(
        kSwatchGridClass, U"", grid, RECT{kMargin, customTop, right, customBottom}, kCustomGrid));
    controls.push_back(dialogs::PlannedControl(
        "Button", U"&Define Custom Colors >>", WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON,
        RECT{kMargin, defineTop, right, defineTop + 23}, kDefineButton));
    controls.push_back(
        dialogs::PlannedControl("Button", U"OK", WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
                                RECT{kMargin, buttonsTop, kMargin + 75, buttonsTop + 23}, IDOK));
    controls.push_back(dialogs::PlannedControl(
        "Button", U"Cancel", WS_TABSTOP | BS_PUSHBUTTON,
        RECT{kMargin + 83, buttonsTop, kMargin + 158, buttonsTop + 23}, IDCANCEL));
}

// The right part, shown once the chooser opens: the spectrum and the luminosity bar, the
// sample, the fields and the add button.
void PlanFullPart(std::vector<dialogs::ControlPlan>& controls) {
    constexpr int left = kLeftWidth + kMargin;
    constexpr int right = kFullWidth - kMargin;
    constexpr int spectrumBottom = 24 + 6 * kCellHeight - 12;
    controls.push_back(dialogs::PlannedControl(kSpectrumClass, U"", WS_TABSTOP | WS_GROUP,
                                               RECT{left, 8, right - 40, spectrumBottom},
                                               kSpectrum));
    controls.push_back(
        dialogs::PlannedControl(kSpectrumClass, U"", WS_TABSTOP | WS_GROUP | kLuminosityBar,
                                RECT{right - 30, 8, right, spectrumBottom}, kLumBar));
    constexpr int rowsTop = spectrumBottom + 10;
    constexpr int sampleRight = left + 64;
    controls.push_back(dialogs::PlannedControl(
        kSwatchGridClass, U"", WS_DISABLED,
        RECT{left - 3, rowsTop - 3, sampleRight + 3, rowsTop + 57}, kSample));
    controls.push_back(dialogs::PlannedControl(
        "Static", U"Color", SS_CENTER, RECT{left, rowsTop + 60, sampleRight, rowsTop + 74}, -1));
    struct Field {
        const char32_t* label;
        int id;
    };
    // Hue, saturation and luminosity in the first column, red, green and blue in the second.
    constexpr Field kFields[] = {{U"Hu&e:", kHueField},     {U"&Sat:", kSatField},
                                 {U"&Lum:", kLumField},     {U"&Red:", kRedField},
                                 {U"&Green:", kGreenField}, {U"Bl&ue:", kBlueField}};
    constexpr int columnWidth = (right - sampleRight) / 2;
    for (int i = 0; i < 6; ++i) {
        const int x = sampleRight + i / 3 * columnWidth;
        const int y = rowsTop + i % 3 * 26;
        controls.push_back(dialogs::PlannedControl("Static", kFields[i].label, SS_RIGHT,
                                                   RECT{x, y + 4, x + 44, y + 20}, -1));
        controls.push_back(dialogs::PlannedControl(
            "Edit", U"", WS_BORDER | WS_TABSTOP | WS_GROUP | ES_NUMBER | ES_AUTOHSCROLL,
            RECT{x + 48, y, x + columnWidth - 4, y + 22}, kFields[i].id));
    }
    const int addTop = kHeight - 66;
    controls.push_back(dialogs::PlannedControl("Button", U"&Add to Custom Colors",
                                               WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON,
                                               RECT{left, addTop, right, addTop + 23}, kAddButton));
}

dialogs::DialogPlan PlanChooser(HWND owner, bool open) {
    dialogs::DialogPlan plan =
        dialogs::CentredPlan(U"Color", owner, open ? kFullWidth : kLeftWidth, kHeight);
    PlanLeftPart(plan.controls);
    PlanFullPart(plan.controls);
    return plan;
}

}  // namespace
}  // namespace plat::common_dialogs

using namespace plat::common_dialogs;

BOOL WINAPI ChooseColorA(LPCHOOSECOLORA record) {
    SetExtendedError(0);
    if (record == nullptr || record->lStructSize != sizeof(CHOOSECOLORA)) {
        SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if ((record->Flags & CC_ENABLEHOOK) != 0 && record->lpfnHook == nullptr) {
        SetExtendedError(CDERR_NOHOOK);
        return FALSE;
    }
    ChooserState state;
    state.record = record;
    if (record->lpCustColors != nullptr) {
        std::copy_n(record->lpCustColors, kCustomCount, state.custom.begin());
    }
    state.current = (record->Flags & CC_RGBINIT) != 0 ? record->rgbResult & 0x00FFFFFF : 0;
    const INT_PTR result =
        RunChooser(PlanChooser(record->hwndOwner, (record->Flags & CC_FULLOPEN) != 0),
                   record->hwndOwner, &ChooserProc, reinterpret_cast<LPARAM>(&state));
    if (result != IDOK) {
        return FALSE;
    }
    record->rgbResult = state.current;
    if (record->lpCustColors != nullptr) {
        std::copy(state.custom.begin(), state.custom.end(), record->lpCustColors);
    }
    return TRUE;
}
