// ChooseFontA: a modal chooser over the owner with the screen's families, the styles and sizes
// of the chosen family, a field for a typed size, a sample in the chosen font, OK and Cancel.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common_dialogs/choose_font/font_choice.h"
#include "common_dialogs/choose_font/font_sample.h"
#include "common_dialogs/chooser_dialog.h"
#include "common_dialogs/chooser_ids.h"
#include "common_dialogs/extended_error.h"
#include "dialogs/planned_dialog.h"
#include "text/codepage.h"
#include "text/font.h"
#include "w32/common_dialogs.h"
#include "w32/gdi.h"
#include "w32/user.h"

namespace plat::common_dialogs {
namespace {

using namespace choose_font_ids;

constexpr int kWidth = 452;
constexpr int kHeight = 286;
// The effects' row below the sample and the script.
constexpr int kEffectsHeight = 64;
// The bottom edge, 274, also places the effects row, which PlanChooser starts 8 below it.
constexpr RECT kSampleArea{192, 192, 440, 274};

// The scripts that the layer's text draws: each a character set with its sample text.
struct ScriptEntry {
    // Kept as the script combo's item data, so CurrentChoice reads the character set straight from
    // the chosen item.
    BYTE charset;
    const char* name;
    const char32_t* sample;
};
// Western has to stay first: ScriptOf falls back to the front entry, and FillStylesAndSizes
// selects the item at index 0 when the wanted script is not offered.
constexpr std::array<ScriptEntry, 2> kScripts{{
    {ANSI_CHARSET, "Western", U"AaBbYyZz"},
    {SHIFTJIS_CHARSET, "Japanese", U"Aa \u3042\u3041\u30A2\u30A1\u4E9C\u5B87"},
}};

// The colours of the effects, as the system's chooser names them.
struct ColorEntry {
    COLORREF color;
    const char* name;
};
constexpr std::array<ColorEntry, 16> kColors{{
    {RGB(0, 0, 0), "Black"},
    {RGB(128, 0, 0), "Maroon"},
    {RGB(0, 128, 0), "Green"},
    {RGB(128, 128, 0), "Olive"},
    {RGB(0, 0, 128), "Navy"},
    {RGB(128, 0, 128), "Purple"},
    {RGB(0, 128, 128), "Teal"},
    {RGB(128, 128, 128), "Gray"},
    {RGB(192, 192, 192), "Silver"},
    {RGB(255, 0, 0), "Red"},
    {RGB(0, 255, 0), "Lime"},
    {RGB(255, 255, 0), "Yellow"},
    {RGB(0, 0, 255), "Blue"},
    {RGB(255, 0, 255), "Fuchsia"},
    {RGB(0, 255, 255), "Aqua"},
    {RGB(255, 255, 255), "White"},
}};
// In whole points, multiplied by ten before use, since sizes travel through the chooser in tenths:
// 8 points is 80.
constexpr std::array<int, 16> kPointSizes{8,  9,  10, 11, 12, 14, 16, 18,
                                          20, 22, 24, 26, 28, 36, 48, 72};
// The system face has one size.
constexpr int kSystemTenths = 100;

// The bit is both a mask tested against a family's styles and the item data of the style list,
// from which StyleOfBit finds the entry again.
struct StyleEntry {
    unsigned bit;
    const char* name;
    bool bold;
    bool italic;
};
// The four entries cover each pairing of bold and italic, which StyleOf relies on. Regular stands
// first because StyleOfBit falls back to the front, and the style list shows them in this order.
constexpr std::array<StyleEntry, 4> kStyles{{
    {text::kRegularFace, "Regular", false, false},
    {text::kItalicFace, "Italic", false, true},
    {text::kBoldFace, "Bold", true, false},
    {text::kBoldItalicFace, "Bold Italic", true, true},
}};

struct ListedFamily {
    std::string face;  // in the ANSI code page, as lfFaceName holds it
    // The faces the family really has, as a mask of the kStyles bits. OfferedStyles may offer more
    // than these, and CurrentChoice compares against them to mark a style as simulated.
    unsigned styles = 0;
    bool scalable = true;
    bool japanese = false;
};

// What one call of ChooseFontA shares with its dialog. It lives on that function's stack, and the
// dialog holds a pointer to it in DWLP_USER.
struct ChooserState {
    CHOOSEFONTA* record = nullptr;
    // The script chosen last, kept while the families that have it are chosen.
    BYTE wantedCharset = ANSI_CHARSET;
    UINT codePage = 0;
    // The family list's item data are indices into this vector, so it must not be reordered or
    // resized while the dialog is up.
    std::vector<ListedFamily> families;
    FontChoice start;
    FontChoice chosen;  // set as the dialog ends with IDOK
    // Owned here: ShowSample replaces it and deletes the one before, and ChooseFontA deletes the
    // last once the dialog has ended.
    HFONT sampleFont = nullptr;
};

bool Flag(const ChooserState& state, DWORD flag) {
    return (state.record->Flags & flag) != 0;
}

// The families the chooser offers: each name that the ANSI code page can hold in a face name.
std::vector<ListedFamily> ListFamilies(const CHOOSEFONTA& record, UINT codePage) {
    std::vector<ListedFamily> listed;
    const bool scalableOnly = (record.Flags & (CF_TTONLY | CF_SCALABLEONLY)) != 0;
    for (const text::FontFamily& family : text::ScreenFamilies()) {
        const std::u32string name = text::FromUtf8(family.name);
        std::string face = text::EncodeText(codePage, name);
        // Reads lpLogFont without a test, so ChooseFontA must have refused a null one before it
        // lists the families. A script other than Shift-JIS leaves out no family.
        const bool wrongScript = (record.Flags & CF_SELECTSCRIPT) != 0 &&
                                 record.lpLogFont->lfCharSet == SHIFTJIS_CHARSET &&
                                 !family.japanese;
        const bool wrongPitch = (record.Flags & CF_FIXEDPITCHONLY) != 0 && !family.monospace;
        // The face must fit in lfFaceName with its terminator, at most 31 bytes: a name of 16
        // double-byte characters takes 32 and is left out. Decoding the bytes again and comparing
        // catches names in which the code page lost or replaced a character, since such a face
        // could not be found again by name.
        if ((scalableOnly && !family.scalable) || wrongScript || wrongPitch || face.empty() ||
            face.size() >= LF_FACESIZE || text::DecodeText(codePage, face) != name) {
            continue;
        }
        listed.push_back(
            ListedFamily{std::move(face), family.styles, family.scalable, family.japanese});
    }
    return listed;
}

// The first family whose name matches wins; -1 makes StartSelection look for a substitute and then
// settle for the first family.
int FindFamily(const ChooserState& state, const std::string& face) {
    for (std::size_t i = 0; i < state.families.size(); ++i) {
        if (text::SameFamilyName(state.families[i].face, face)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The styles a family offers: a scalable face is drawn in each, bold or slanted by the layer
// where it has no face of that style, unless simulations are refused.
unsigned OfferedStyles(const ChooserState& state, const ListedFamily& family) {
    // A face that does not scale keeps its own styles even when simulations are allowed.
    if (!family.scalable || Flag(state, CF_NOSIMULATIONS)) {
        return family.styles;
    }
    return text::kRegularFace | text::kItalicFace | text::kBoldFace | text::kBoldItalicFace;
}

bool SizeAllowed(const CHOOSEFONTA& record, int tenths) {
    if ((record.Flags & CF_LIMITSIZE) == 0) {
        return true;
    }
    // The record's limits are in whole points and both ends count: 8 to 12 allows 80 to 120
    // tenths, so a typed 12.5, which is 125, is refused.
    return tenths >= record.nSizeMin * 10 && tenths <= record.nSizeMax * 10;
}

// The result of find_if is dereferenced without a test for the end, which holds as long as kStyles
// has an entry for each of the four pairings.
const StyleEntry& StyleOf(bool bold, bool italic) {
    return *std::find_if(kStyles.begin(), kStyles.end(), [&](const StyleEntry& style) {
        return style.bold == bold && style.italic == italic;
    });
}

// The style of a style list item's data; regular for none.
const StyleEntry& StyleOfBit(LRESULT bit) {
    const auto found = std::find_if(kStyles.begin(), kStyles.end(),
                                    [bit](const StyleEntry& style) { return style.bit == bit; });
    // ChosenData's -1 for an empty selection equals no style bit and so ends up here as Regular.
    return found != kStyles.end() ? *found : kStyles.front();
}

LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendDlgItemMessageA(dialog, id, message, wParam, lParam);
}

LRESULT AddItem(HWND dialog, int id, const std::string& text, LPARAM data) {
    // The data goes to the index the list reports for the new item, so text and data stay together
    // wherever the list puts it.
    const LRESULT at = Send(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Send(dialog, id, LB_SETITEMDATA, static_cast<WPARAM>(at), data);
    return at;
}

// The data of the combo box's chosen item, or the fallback without one.
LPARAM ComboData(HWND dialog, int id, LPARAM fallback) {
    const LRESULT at = Send(dialog, id, CB_GETCURSEL);
    return at == CB_ERR ? fallback : Send(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(at));
}

LRESULT AddComboItem(HWND dialog, int id, const char* text, LPARAM data) {
    const LRESULT at = Send(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    Send(dialog, id, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
    return at;
}

// The data of the list's chosen item, or -1.
LRESULT ChosenData(HWND dialog, int id) {
    const LRESULT at = Send(dialog, id, LB_GETCURSEL);
    // The data stored by this chooser are indices, style bits and sizes, none of them negative, so
    // -1 cannot be mistaken for an item.
    return at == LB_ERR ? -1 : Send(dialog, id, LB_GETITEMDATA, static_cast<WPARAM>(at));
}

// Selects the item that carries the data rather than one at a known position. LB_SETCURSEL sends
// no LBN_SELCHANGE, so calling this from a notification does not start another one.
void SelectData(HWND dialog, int id, LRESULT data) {
    const auto count = static_cast<int>(Send(dialog, id, LB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        if (Send(dialog, id, LB_GETITEMDATA, static_cast<WPARAM>(i)) == data) {
            Send(dialog, id, LB_SETCURSEL, static_cast<WPARAM>(i));
            return;
        }
    }
    // Without a match the selection is cleared: a typed 13 is 130 tenths, which the size list does
    // not hold, and text that is no size gives 0, which it does not hold either.
    Send(dialog, id, LB_SETCURSEL, static_cast<WPARAM>(-1));
}

// The pointer leads into state.families and is null when no family is selected, a case that
// callers have to test.
const ListedFamily* ChosenFamily(const ChooserState& state, HWND dialog) {
    const LRESULT index = ChosenData(dialog, kFamilyList);
    if (index < 0 || index >= static_cast<LRESULT>(state.families.size())) {
        return nullptr;
    }
    return &state.families[static_cast<std::size_t>(index)];
}

std::string SizeFieldText(HWND dialog) {
    // Zeroed so that an empty or failed read gives an empty string, which ParseSize turns into 0.
    // Text beyond 31 characters is cut off.
    char text[32] = {};
    GetDlgItemTextA(dialog, kSizeField, text, sizeof text);
    return text;
}

// The style nearest to the wanted one among those offered: the same weight first.
unsigned NearestStyle(unsigned offered, bool bold, bool italic) {
    // Tries the exact style, then the other slant in the same weight, then the other weight. With
    // Regular and Bold offered, a wanted Bold Italic becomes Bold; with just Bold and Bold Italic
    // offered, a wanted Italic passes over Regular and becomes Bold Italic. The result is 0 when
    // nothing is offered, and SelectData then clears the selection.
    for (const StyleEntry* style : {&StyleOf(bold, italic), &StyleOf(bold, !italic),
                                    &StyleOf(!bold, italic), &StyleOf(!bold, !italic)}) {
        if ((offered & style->bit) != 0) {
            return style->bit;
        }
    }
    return 0;
}

// Fills the style and size lists for the chosen family, keeping the style and size.
void FillStylesAndSizes(ChooserState& state, HWND dialog, bool bold, bool italic) {
    const ListedFamily* family = ChosenFamily(state, dialog);
    // Both lists are emptied before the family is tested, so no styles or sizes of an earlier
    // family remain when none is chosen.
    Send(dialog, kStyleList, LB_RESETCONTENT);
    Send(dialog, kSizeList, LB_RESETCONTENT);
    if (family == nullptr) {
        return;
    }
    const unsigned offered = OfferedStyles(state, *family);
    for (const StyleEntry& style : kStyles) {
        if ((offered & style.bit) != 0) {
            AddItem(dialog, kStyleList, style.name, style.bit);
        }
    }
    SelectData(dialog, kStyleList, NearestStyle(offered, bold, italic));
    for (const int points : kPointSizes) {
        const int tenths = points * 10;
        // A family that does not scale gets the single size of 10 points, and the caller's limits
        // can remove that too, leaving the list empty. StartSelection allows for this.
        if ((family->scalable || tenths == kSystemTenths) && SizeAllowed(*state.record, tenths)) {
            AddItem(dialog, kSizeList, SizeText(tenths), tenths);
        }
    }
    SelectData(dialog, kSizeList, ParseSize(SizeFieldText(dialog)));
    Send(dialog, kScriptCombo, CB_RESETCONTENT);
    for (const ScriptEntry& script : kScripts) {
        if (script.charset == ANSI_CHARSET || family->japanese) {
            const LRESULT at = AddComboItem(dialog, kScriptCombo, script.name, script.charset);
            // The item at index 0 is selected first as a default, and a later match takes over.
            // With Shift-JIS wanted, Western is selected at 0 and then Japanese at 1; for a family
            // without Japanese, Western stays. Selecting from code sends no CBN_SELCHANGE, so
            // wantedCharset survives and Japanese returns with the next family that has it.
            if (script.charset == state.wantedCharset || at == 0) {
                Send(dialog, kScriptCombo, CB_SETCURSEL, static_cast<WPARAM>(at));
            }
        }
    }
}

// The choice the dialog shows; false when the size field holds no size.
bool CurrentChoice(const ChooserState& state, HWND dialog, FontChoice* choice) {
    const ListedFamily* family = ChosenFamily(state, dialog);
    // The field decides the size, not the size list, so sizes missing from the list, such as 10.5,
    // can be chosen.
    const int tenths = ParseSize(SizeFieldText(dialog));
    if (family == nullptr || tenths == 0) {
        return false;
    }
    const StyleEntry& style = StyleOfBit(ChosenData(dialog, kStyleList));
    choice->face = family->face;
    choice->bold = style.bold;
    choice->italic = style.italic;
    // Judged by the faces the family has, not by the styles offered: Bold chosen in a scalable
    // family with just a regular face is simulated, and FontTypeOf reports it.
    choice->simulated = (family->styles & style.bit) == 0;
    choice->tenths = tenths;
    choice->charset = static_cast<BYTE>(ComboData(dialog, kScriptCombo, ANSI_CHARSET));
    choice->underline = IsDlgButtonChecked(dialog, kUnderlineBox) == BST_CHECKED;
    choice->strikeOut = IsDlgButtonChecked(dialog, kStrikeOutBox) == BST_CHECKED;
    choice->color = static_cast<COLORREF>(
        ComboData(dialog, kColorCombo, static_cast<LPARAM>(GetSysColor(COLOR_WINDOWTEXT))));
    return true;
}

const ScriptEntry& ScriptOf(BYTE charset) {
    const auto found =
        std::find_if(kScripts.begin(), kScripts.end(),
                     [charset](const ScriptEntry& s) { return s.charset == charset; });
    return found != kScripts.end() ? *found : kScripts.front();
}

// Shows the sample of the chosen script in the chosen font and colour.
void ShowSample(ChooserState& state, HWND dialog) {
    FontChoice choice;
    // While the size is being typed the field may be empty or unfinished; the last good sample
    // then stays on view.
    if (!CurrentChoice(state, dialog, &choice)) {
        return;
    }
    const LOGFONTA font = LogFontOf(choice);
    HFONT made = CreateFontIndirectA(&font);
    HWND sample = GetDlgItem(dialog, kSampleText);
    SendMessageA(sample, kSampleSetText, 0,
                 reinterpret_cast<LPARAM>(ScriptOf(choice.charset).sample));
    SendMessageA(sample, kSampleSetColor, choice.color, 0);
    // The new font is handed to the control before the old one is deleted, since until then the
    // control still draws with the old one.
    SendMessageA(sample, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
    if (state.sampleFont != nullptr) {
        DeleteObject(state.sampleFont);
    }
    state.sampleFont = made;
}

// Fills the dialog from state.start. The steps depend on each other: the family has to be selected
// and the size written before FillStylesAndSizes, which reads both from the controls.
void StartSelection(ChooserState& state, HWND dialog) {
    for (std::size_t i = 0; i < state.families.size(); ++i) {
        AddItem(dialog, kFamilyList, state.families[i].face, static_cast<LPARAM>(i));
    }
    int family = FindFamily(state, state.start.face);
    if (family < 0 && Flag(state, CF_INITTOLOGFONTSTRUCT)) {
        // A face that is not installed: the family that draws it in its place.
        const text::Font drawn(*state.record->lpLogFont);
        // The substitute's name is converted from UTF-8 to the ANSI code page, the form in which
        // the listed faces are kept. It may have been filtered out of the list, so the search can
        // still give -1.
        family =
            FindFamily(state, text::EncodeText(state.codePage, text::FromUtf8(drawn.FaceName())));
    }
    // Index 0 exists because ChooseFontA refuses to open the chooser with no families.
    SelectData(dialog, kFamilyList, std::max(family, 0));
    SetDlgItemTextA(dialog, kSizeField, SizeText(state.start.tenths).c_str());
    FillStylesAndSizes(state, dialog, state.start.bold, state.start.italic);
    // PlanChooser creates these controls under the same flag.
    if (Flag(state, CF_EFFECTS)) {
        CheckDlgButton(dialog, kUnderlineBox, state.start.underline ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, kStrikeOutBox, state.start.strikeOut ? BST_CHECKED : BST_UNCHECKED);
        const COLORREF start = state.record->rgbColors;
        LRESULT chosen = CB_ERR;
        for (const ColorEntry& entry : kColors) {
            const LRESULT at = AddComboItem(dialog, kColorCombo, entry.name, entry.color);
            // Remembers the item whose colour is the caller's: RGB(255, 0, 0) selects Red.
            chosen = entry.color == start ? at : chosen;
        }
        // A colour outside the table, such as RGB(10, 20, 30), gets an item of its own, so
        // pressing OK without touching the colour returns it unchanged.
        if (chosen == CB_ERR) {
            chosen = AddComboItem(dialog, kColorCombo, "Custom", start);
        }
        Send(dialog, kColorCombo, CB_SETCURSEL, static_cast<WPARAM>(chosen));
    }
    // No usable start size, for instance one that StartOf dropped for being outside the limits:
    // the first listed size takes its place.
    if (state.start.tenths == 0) {
        const LRESULT first = Send(dialog, kSizeList, LB_GETITEMDATA, 0);
        // With an empty size list LB_GETITEMDATA gives LB_ERR, which is negative, so the field is
        // left blank for the user to fill in.
        SetDlgItemTextA(dialog, kSizeField,
                        first > 0 ? SizeText(static_cast<int>(first)).c_str() : "");
        SelectData(dialog, kSizeList, first);
    }
    ShowSample(state, dialog);
}

// Leaves the dialog open and puts the user back in the size field once the message is dismissed.
void Refuse(HWND dialog, const char* message) {
    MessageBoxA(dialog, message, "Font", MB_OK | MB_ICONEXCLAMATION);
    dialogs::SetDialogFocus(GetDlgItem(dialog, kSizeField));
}

void OnOk(ChooserState& state, HWND dialog) {
    FontChoice choice;
    if (!CurrentChoice(state, dialog, &choice)) {
        Refuse(dialog, "Size must be a number.");
        return;
    }
    // The size list already holds to the limits, but a typed size has not been checked until now.
    if (!SizeAllowed(*state.record, choice.tenths)) {
        char message[80];
        std::snprintf(message, sizeof message, "Size must be between %d and %d points.",
                      state.record->nSizeMin, state.record->nSizeMax);
        Refuse(dialog, message);
        return;
    }
    // Copied before the dialog ends, because ChooseFontA needs the choice after the controls are
    // gone.
    state.chosen = choice;
    EndDialog(dialog, IDOK);
}

// Acts on the messages that the hook has let through; TRUE means handled, FALSE leaves the message
// to the dialog's default handling.
INT_PTR Handle(ChooserState& state, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Lets a hook ask for the font as it now stands. The caller's LOGFONTA is written just when
    // the dialog shows a full choice, and a null pointer is passed over.
    if (message == WM_CHOOSEFONT_GETLOGFONT) {
        FontChoice choice;
        auto* font = reinterpret_cast<LOGFONTA*>(lParam);
        if (font != nullptr && CurrentChoice(state, dialog, &choice)) {
            *font = LogFontOf(choice);
        }
        return TRUE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDOK && code == BN_CLICKED) {
        OnOk(state, dialog);
    } else if (id == IDCANCEL && code == BN_CLICKED) {
        EndDialog(dialog, IDCANCEL);
    } else if (id == kFamilyList && code == LBN_SELCHANGE) {
        // Read before the lists are refilled, so that the new family opens in the same style or
        // the nearest it offers.
        const StyleEntry& style = StyleOfBit(ChosenData(dialog, kStyleList));
        FillStylesAndSizes(state, dialog, style.bold, style.italic);
        ShowSample(state, dialog);
    } else if (id == kStyleList && code == LBN_SELCHANGE) {
        ShowSample(state, dialog);
    } else if (((id == kUnderlineBox || id == kStrikeOutBox) && code == BN_CLICKED) ||
               (id == kColorCombo && code == CBN_SELCHANGE)) {
        ShowSample(state, dialog);
    } else if (id == kScriptCombo && code == CBN_SELCHANGE) {
        // Besides the start value, this user choice is what sets the wanted script; refilling the
        // combo for another family leaves it alone.
        state.wantedCharset = static_cast<BYTE>(ComboData(dialog, kScriptCombo, ANSI_CHARSET));
        ShowSample(state, dialog);
    } else if (id == kSizeList && code == LBN_SELCHANGE) {
        const LRESULT tenths = ChosenData(dialog, kSizeList);
        if (tenths > 0) {
            // Changing the text makes the edit control send EN_CHANGE, and that branch redraws the
            // sample, so this one does not.
            SetDlgItemTextA(dialog, kSizeField, SizeText(static_cast<int>(tenths)).c_str());
        }
    } else if (id == kSizeField && code == EN_CHANGE) {
        // Keeps the list in step with typing: 12 selects its item, 12.5 clears the selection. The
        // list sends nothing back, so the two controls do not chase each other.
        SelectData(dialog, kSizeList, ParseSize(SizeFieldText(dialog)));
        ShowSample(state, dialog);
    } else {
        return FALSE;
    }
    return TRUE;
}

INT_PTR CALLBACK ChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<ChooserState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (message == WM_INITDIALOG) {
        // Stored before StartSelection runs, because writing the size field there sends
        // notifications back through this procedure, which need the state.
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        state = reinterpret_cast<ChooserState*>(lParam);
        StartSelection(*state, dialog);
        // The script combo stays visible but cannot be used when the caller asked for no script
        // selection.
        EnableWindow(GetDlgItem(dialog, kScriptCombo), Flag(*state, CF_NOSCRIPTSEL) ? FALSE : TRUE);
        dialogs::SetDialogFocus(GetDlgItem(dialog, kFamilyList));
        if (Flag(*state, CF_ENABLEHOOK)) {
            // The hook is called after the controls are filled, so it can read or change them, and
            // it receives the caller's record in lParam rather than the state.
            state->record->lpfnHook(dialog, message, wParam,
                                    reinterpret_cast<LPARAM>(state->record));
        }
        // FALSE tells the dialog manager that the focus has been set here; TRUE would move it to
        // the default control.
        return FALSE;
    }
    // Messages such as WM_SETFONT can arrive before WM_INITDIALOG, while DWLP_USER is still null.
    if (state == nullptr) {
        return FALSE;
    }
    // The hook sees a message first, and a nonzero answer keeps it from Handle, even an OK or
    // Cancel.
    if (Flag(*state, CF_ENABLEHOOK) &&
        state->record->lpfnHook(dialog, message, wParam, lParam) != 0) {
        return TRUE;
    }
    return Handle(*state, dialog, message, wParam, lParam);
}

// Lays out the dialog for the record's flags. The order of the controls is also the tab order, and
// a label stands right before its control so that the label's mnemonic moves the focus there.
dialogs::DialogPlan PlanChooser(const CHOOSEFONTA& record) {
    const bool effects = (record.Flags & CF_EFFECTS) != 0;
    dialogs::DialogPlan plan = dialogs::CentredPlan(U"Font", record.hwndOwner, kWidth,
                                                    kHeight + (effects ? kEffectsHeight : 0));
    // LBS_NOTIFY is needed for the LBN_SELCHANGE messages that Handle works from. LBS_SORT is left
    // out, so sizes stay in numeric order rather than sorted as text.
    constexpr DWORD list = WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_GROUP | LBS_NOTIFY;
    constexpr int listTop = 28;
    constexpr int listBottom = 180;
    constexpr int buttonLeft = kWidth - 87;
    plan.controls = {
        dialogs::PlannedControl("Static", U"&Font:", SS_LEFT, RECT{12, 10, 180, 26}, kFamilyLabel),
        dialogs::PlannedControl("ListBox", U"", list, RECT{12, listTop, 180, listBottom},
                                kFamilyList),
        dialogs::PlannedControl("Static", U"Font st&yle:", SS_LEFT, RECT{192, 10, 292, 26},
                                kStyleLabel),
        dialogs::PlannedControl("ListBox", U"", list, RECT{192, listTop, 292, listBottom},
                                kStyleList),
        dialogs::PlannedControl("Static", U"&Size:", SS_LEFT, RECT{304, 10, 352, 26}, kSizeLabel),
        dialogs::PlannedControl("Edit", U"", WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL,
                                RECT{304, listTop, 352, listTop + 22}, kSizeField),
        dialogs::PlannedControl("ListBox", U"", list, RECT{304, listTop + 24, 352, listBottom},
                                kSizeList),
        dialogs::PlannedControl("Button", U"OK", WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
                                RECT{buttonLeft, listTop, kWidth - 12, listTop + 23}, IDOK),
        dialogs::PlannedControl("Button", U"Cancel", WS_TABSTOP | BS_PUSHBUTTON,
                                RECT{buttonLeft, listTop + 29, kWidth - 12, listTop + 52},
                                IDCANCEL),
        dialogs::PlannedControl("Button", U"Sample", BS_GROUPBOX | WS_GROUP, kSampleArea,
                                kSampleFrame),
        dialogs::PlannedControl("Static", U"Sc&ript:", SS_LEFT, RECT{12, 192, 180, 208},
                                kScriptLabel),
        dialogs::PlannedControl("ComboBox", U"",
                                WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST,
                                RECT{12, 210, 180, 290}, kScriptCombo),
    };
    if (effects) {
        // 274 + 8 = 282. The group box then ends at 282 + 64 - 6 = 340, within the dialog's
        // enlarged height of 286 + 64 = 350. The colour combo's rectangle reaches further down
        // because it includes the dropped list.
        constexpr int top = kSampleArea.bottom + 8;
        plan.controls.insert(
            plan.controls.end(),
            {
                dialogs::PlannedControl("Button", U"Effects", BS_GROUPBOX | WS_GROUP,
                                        RECT{12, top, 180, top + kEffectsHeight - 6},
                                        kEffectsFrame),
                dialogs::PlannedControl("Button", U"Stri&keout",
                                        BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP,
                                        RECT{24, top + 16, 170, top + 34}, kStrikeOutBox),
                dialogs::PlannedControl("Button", U"&Underline", BS_AUTOCHECKBOX | WS_TABSTOP,
                                        RECT{24, top + 36, 170, top + 54}, kUnderlineBox),
                dialogs::PlannedControl("Static", U"&Color:", SS_LEFT,
                                        RECT{192, top + 8, 300, top + 24}, kColorLabel),
                dialogs::PlannedControl("ComboBox", U"",
                                        WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST,
                                        RECT{192, top + 26, 440, top + 200}, kColorCombo),
            });
    }
    // Placed inside the Sample frame, clear of its caption and edges: 200, 208 to 432, 268.
    plan.controls.push_back(
        dialogs::PlannedControl(kFontSampleClass, U"", 0,
                                RECT{kSampleArea.left + 8, kSampleArea.top + 16,
                                     kSampleArea.right - 8, kSampleArea.bottom - 6},
                                kSampleText));
    return plan;
}

// Where the chooser starts: the face, style and size of the caller's font, else the first
// family in its regular style.
FontChoice StartOf(const CHOOSEFONTA& record) {
    FontChoice start;
    if ((record.Flags & CF_INITTOLOGFONTSTRUCT) == 0) {
        return start;
    }
    const LOGFONTA& font = *record.lpLogFont;
    // The name may fill the whole array without a terminator, so its length is bounded.
    start.face.assign(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
    // Reduces the weight to two steps: 600 and above start as bold, 500 as regular.
    start.bold = font.lfWeight >= FW_SEMIBOLD;
    start.italic = font.lfItalic != 0;
    start.underline = font.lfUnderline != 0;
    start.strikeOut = font.lfStrikeOut != 0;
    start.tenths = PointTenthsOf(font);
    start.charset = font.lfCharSet;
    // A style name that matches one of the four overrides the weight and slant taken from the
    // font; an unknown name leaves them as they are.
    if ((record.Flags & CF_USESTYLE) != 0 && record.lpszStyle != nullptr) {
        const std::string style(record.lpszStyle, strnlen(record.lpszStyle, LF_FACESIZE));
        for (const StyleEntry& entry : kStyles) {
            if (text::SameFamilyName(style, entry.name)) {
                start.bold = entry.bold;
                start.italic = entry.italic;
            }
        }
    }
    if (!SizeAllowed(record, start.tenths)) {
        // 0 marks a size to be picked later. With limits of 20 to 30 points and a font of 12, 120
        // is refused, and in a scalable family StartSelection then shows 20.
        start.tenths = 0;
    }
    return start;
}

}  // namespace
}  // namespace plat::common_dialogs

using namespace plat::common_dialogs;

BOOL WINAPI ChooseFontA(LPCHOOSEFONTA record) {
    // Cleared first so that the code of an earlier call does not outlast it and make a cancel look
    // like a failure.
    SetExtendedError(0);
    // The size is checked before any other field is read, since the layout can be relied on just
    // when it matches.
    if (record == nullptr || record->lStructSize != sizeof(CHOOSEFONTA)) {
        SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    // Needed whatever the flags say, because the chosen font is written there on OK.
    if (record->lpLogFont == nullptr) {
        SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    if ((record->Flags & CF_ENABLEHOOK) != 0 && record->lpfnHook == nullptr) {
        SetExtendedError(CDERR_NOHOOK);
        return FALSE;
    }
    // Equal limits are accepted and leave a single whole size.
    if ((record->Flags & CF_LIMITSIZE) != 0 && record->nSizeMax < record->nSizeMin) {
        SetExtendedError(CFERR_MAXLESSTHANMIN);
        return FALSE;
    }
    ChooserState state;
    state.record = record;
    state.codePage = plat::text::AnsiCodePage();
    state.families = ListFamilies(*record, state.codePage);
    // Checked before the dialog opens, because StartSelection counts on a first family to select.
    if (state.families.empty()) {
        SetExtendedError(CFERR_NOFONTS);
        return FALSE;
    }
    state.start = StartOf(*record);
    // A start in no script the layer draws takes the code page's own.
    const bool japaneseStart =
        state.start.charset == SHIFTJIS_CHARSET ||
        (state.start.charset != ANSI_CHARSET && state.codePage == plat::text::kCodePageJapanese);
    // DEFAULT_CHARSET, for example, starts as Japanese under the Japanese code page and as Western
    // under another.
    state.wantedCharset = japaneseStart ? SHIFTJIS_CHARSET : ANSI_CHARSET;
    const INT_PTR result = RunChooser(PlanChooser(*record), record->hwndOwner, &ChooserProc,
                                      reinterpret_cast<LPARAM>(&state));
    // Done after the dialog has ended and before the result is looked at, so a cancel frees the
    // font as well.
    if (state.sampleFont != nullptr) {
        DeleteObject(state.sampleFont);
    }
    // The results below are written to the caller's record and font just after OK.
    if (result != IDOK) {
        return FALSE;
    }
    *record->lpLogFont = LogFontOf(state.chosen);
    // Has to follow the copy of the chosen font, which brings a character set of its own.
    if ((record->Flags & CF_NOSCRIPTSEL) != 0) {
        record->lpLogFont->lfCharSet = DEFAULT_CHARSET;
    }
    // In tenths of a point, as the record expects: 12 points is 120.
    record->iPointSize = state.chosen.tenths;
    record->nFontType = FontTypeOf(state.chosen);
    if ((record->Flags & CF_EFFECTS) != 0) {
        record->rgbColors = state.chosen.color;
    }
    if ((record->Flags & CF_USESTYLE) != 0 && record->lpszStyle != nullptr) {
        std::strcpy(record->lpszStyle, StyleOf(state.chosen.bold, state.chosen.italic).name);
    }
    return TRUE;
}
