/*
 * Drives the modal font chooser behind ChooseFontA with scripted keys and clicks, then checks what
 * it shows, what it writes into the caller's record and which error it reports. A fixture holds
 * the record and the font it points to; its Run schedules a list of actions on the test clock and
 * then makes the blocking call. The actions read lists, fields and the sample through small
 * helpers into locals of the test, which are checked once the call has returned. A script has to
 * end by closing the chooser, since the call returns only then.
 */
#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common_dialogs/chooser_ids.h"
#include "dialog_driver.h"
#include "platform/test_api.h"
#include "win32.h"

namespace dialog_test {
namespace {

using namespace plat::common_dialogs::choose_font_ids;

// Builds a starting font. A negative height is a character height in pixels, a positive one a cell
// height, and 0 leaves the size to the system. The quality is DRAFT_QUALITY so that the
// DEFAULT_QUALITY expected after OK can only come from the chooser.
LOGFONTA Font(const char* face, LONG height, LONG weight = FW_NORMAL, BYTE italic = 0) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DRAFT_QUALITY;
    // Copies at most LF_FACESIZE - 1 characters; the zeroed record supplies the terminator, even
    // for a name that fills the array.
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// The pixel height of a point size on the 96-dpi screen, as OK writes it (negated).
LONG PixelsOf(int tenths) {
    // MulDiv rounds to nearest: 120 tenths give 16 pixels, 100 give 13 (from 13.33) and 110 give
    // 15 (from 14.67).
    return MulDiv(tenths, 96, 720);
}

// The record the terminal passes, over a font to start from.
class ChooseFontTest : public ::testing::Test {
  protected:
    // The record points at the font_ member, so a test may assign a whole new font to font_ and
    // the pointer stays good. record_ starts zeroed, which leaves the hook, style and size-limit
    // fields empty until a test sets them.
    void SetUp() override {
        plat::test::Reset();
        font_ = Font("DejaVu Sans", -16);
        record_.lStructSize = sizeof record_;
        record_.lpLogFont = &font_;
        record_.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
        record_.nFontType = SCREEN_FONTTYPE;
    }
    // The next test starts with the default code page even where it does not reset.
    void TearDown() override {
        // The variable is removed before the reset, so that the reset finds the default code page;
        // the Japanese-system test sets it and resets in the same order.
        unsetenv("SAVER_CODEPAGE");
        plat::test::Reset();
    }

    // Runs the chooser with each action 100 ms after the one before, on the chooser.
    BOOL Run(const std::vector<std::function<void(HWND)>>& actions) {
        // Times count from the present clock, so a test can call Run again in a loop without
        // scheduling into the past.
        std::uint64_t at = plat::test::Now();
        for (const auto& action : actions) {
            at += 100;
            // Scheduling comes before the blocking call, as nothing after that call runs while the
            // chooser is open. The lambda holds its own copy of the action. The foreground window
            // is looked up when the action fires, so an action that runs while a message box is up
            // is handed the box and not the chooser.
            plat::test::ScheduleAt(at, [action] { action(GetForegroundWindow()); });
        }
        return ChooseFontA(&record_);
    }

    LOGFONTA font_{};
    CHOOSEFONTA record_{};
};

std::string ChosenText(HWND chooser, int id) {
    return SelectedListItem(GetDlgItem(chooser, id));
}

std::vector<std::string> Items(HWND chooser, int id) {
    return ListItems(GetDlgItem(chooser, id));
}

// Reads a control's text, cut at 63 characters. It serves the size field, the closed combo boxes
// and the static text of message boxes alike.
std::string FieldText(HWND chooser, int id) {
    char text[64] = {};
    GetDlgItemTextA(chooser, id, text, sizeof text);
    return text;
}

// The text of a message box: its static text.
std::string MessageTextOf(HWND box) {
    // Walks the direct children in z-order and takes the first of class Static; a box without one
    // gives an empty string. A class name longer than the buffer is cut to 15 characters and so
    // still cannot equal "Static".
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char name[16] = {};
        GetClassNameA(child, name, sizeof name);
        if (std::string(name) == "Static") {
            return FieldText(box, GetDlgCtrlID(child));
        }
    }
    return "";
}

// What the chooser has selected at one moment. The size comes from the edit field and not from the
// list, because the field can hold a size that the list does not offer, such as a typed 13.
struct Shown {
    std::string family;
    std::string style;
    std::string size;
};

Shown ShownOn(HWND chooser) {
    return Shown{ChosenText(chooser, kFamilyList), ChosenText(chooser, kStyleList),
                 FieldText(chooser, kSizeField)};
}

void ClickItem(HWND chooser, int id, const std::string& text) {
    ClickListItem(GetDlgItem(chooser, id), text);
}

// Clicks the middle of the control in screen coordinates, the way a user would, instead of sending
// it a message. The control therefore has to be visible and uncovered at that moment.
void ClickControl(HWND chooser, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(chooser, id), &r);
    plat::test::Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The whole point size of a font whose height is a cell height: its character height
// (the cell less the internal leading) in points.
int CellPoints(const LOGFONTA& font) {
    HFONT made = CreateFontIndirectA(&font);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, made);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // The old font goes back into the device context before the new one is deleted, as a GDI
    // object must not be deleted while it is selected.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(made);
    // Pixels to points at 96 dpi, rounded to nearest: a character height of 16 pixels gives 12
    // points.
    return MulDiv(metrics.tmHeight - metrics.tmInternalLeading, 72, 96);
}

// Checks how a LOGFONT maps to the three selections. Heights convert by 72/96 and round: -13 is
// 9.75 points and shows 10, -15 is 11.25 and shows 11. Semibold counts as Bold and light as
// Regular, and a face name matches without regard to case but is shown in its installed spelling.
TEST_F(ChooseFontTest, StartsOnTheFaceStyleAndSizeOfTheGivenFont) {
    struct Case {
        LOGFONTA font;
        Shown shown;
    };
    // A positive height is a cell height, which includes internal leading, so the point size
    // depends on the font's own metrics and is computed by CellPoints instead of being written as
    // a constant.
    const LOGFONTA cell = Font("Liberation Serif", 20);
    const Case cases[] = {
        {Font("DejaVu Sans", -16, FW_BOLD), {"DejaVu Sans", "Bold", "12"}},
        {Font("Liberation Mono", -13, FW_NORMAL, 1), {"Liberation Mono", "Italic", "10"}},
        {Font("liberation serif", -15, FW_SEMIBOLD, 1), {"Liberation Serif", "Bold Italic", "11"}},
        {Font("Liberation Sans", -96, FW_LIGHT), {"Liberation Sans", "Regular", "72"}},
        // The terminal's default font: the system face at its own size.
        {Font("System", 0), {"System", "Bold", "10"}},
        {cell, {"Liberation Serif", "Regular", std::to_string(CellPoints(cell))}},
    };
    for (const Case& c : cases) {
        font_ = c.font;
        Shown shown;
        // Escape makes the call return FALSE. The selections are copied out first, as the controls
        // are gone once the chooser closes.
        EXPECT_FALSE(Run({[&](HWND chooser) {
            shown = ShownOn(chooser);
            plat::test::PressKey(VK_ESCAPE);
        }}));
        EXPECT_EQ(shown.family, c.shown.family) << c.font.lfFaceName;
        EXPECT_EQ(shown.style, c.shown.style) << c.font.lfFaceName;
        EXPECT_EQ(shown.size, c.shown.size) << c.font.lfFaceName;
    }
}

// The first action reads the lists for the fixture's DejaVu Sans and then picks System; the second
// reads again 100 ms later, when the style and size lists have been refilled for the new family.
TEST_F(ChooseFontTest, ListsTheFamiliesSortedOnceWithTheirStylesAndTheUsualSizes) {
    std::vector<std::string> families;
    std::vector<std::string> styles;
    std::vector<std::string> sizes;
    std::vector<std::string> systemStyles;
    std::vector<std::string> systemSizes;
    Run({[&](HWND chooser) {
             families = Items(chooser, kFamilyList);
             styles = Items(chooser, kStyleList);
             sizes = Items(chooser, kSizeList);
             ClickItem(chooser, kFamilyList, "System");
         },
         [&](HWND chooser) {
             systemStyles = Items(chooser, kStyleList);
             systemSizes = Items(chooser, kSizeList);
             plat::test::PressKey(VK_ESCAPE);
         }});
    for (const char* installed : {"DejaVu Sans", "IPAGothic", "Liberation Mono", "Liberation Sans",
                                  "Liberation Serif", "System"}) {
        EXPECT_EQ(std::count(families.begin(), families.end(), installed), 1) << installed;
    }
    for (std::size_t i = 1; i < families.size(); ++i) {
        // Strictly less, ignoring case: this proves the order and also rules out two neighbours
        // that differ only in case. Starting at 1 keeps the loop correct for an empty list.
        EXPECT_LT(strcasecmp(families[i - 1].c_str(), families[i].c_str()), 0)
            << families[i - 1] << " before " << families[i];
    }
    EXPECT_EQ(styles, (std::vector<std::string>{"Regular", "Italic", "Bold", "Bold Italic"}));
    EXPECT_EQ(sizes, (std::vector<std::string>{"8", "9", "10", "11", "12", "14", "16", "18", "20",
                                               "22", "24", "26", "28", "36", "48", "72"}));
    // The system face is bold by itself and comes in one size, so no Regular or Italic is offered
    // and the size list holds a single entry.
    EXPECT_EQ(systemStyles, (std::vector<std::string>{"Bold", "Bold Italic"}));
    EXPECT_EQ(systemSizes, (std::vector<std::string>{"10"}));
}

// What OK writes for the font the chooser starts on; every field of the record is rewritten.
TEST_F(ChooseFontTest, OkWritesEveryFieldOfTheFont) {
    struct Case {
        LOGFONTA font;
        int tenths;
        LONG weight;
        BYTE italic;
        BYTE pitchAndFamily;
        // The expected type bits. They must be built afresh on each OK: the record is reused
        // between cases, so the third case, italic only, would fail if the bold bit of the second
        // were still there.
        WORD fontType;
    };
    const Case cases[] = {
        {Font("DejaVu Sans", -16), 120, FW_NORMAL, 0, VARIABLE_PITCH | FF_SWISS,
         SCREEN_FONTTYPE | REGULAR_FONTTYPE},
        {Font("Liberation Mono", -13, FW_BOLD, 1), 100, FW_BOLD, 1, FIXED_PITCH | FF_MODERN,
         SCREEN_FONTTYPE | BOLD_FONTTYPE | ITALIC_FONTTYPE},
        {Font("Liberation Serif", -15, FW_NORMAL, 1), 110, FW_NORMAL, 1, VARIABLE_PITCH | FF_ROMAN,
         SCREEN_FONTTYPE | REGULAR_FONTTYPE | ITALIC_FONTTYPE},
        // A face without a bold of its own is drawn bold by the layer.
        {Font("IPAGothic", -32, FW_BOLD), 240, FW_BOLD, 0, FIXED_PITCH | FF_MODERN,
         SCREEN_FONTTYPE | BOLD_FONTTYPE | SIMULATED_FONTTYPE},
        {Font("System", 0), 100, FW_BOLD, 0, VARIABLE_PITCH | FF_SWISS,
         SCREEN_FONTTYPE | BOLD_FONTTYPE},
    };
    for (const Case& c : cases) {
        font_ = c.font;
        // Each field gets a value that differs from the one expected after OK, so a field the
        // chooser leaves alone shows up as a failure.
        font_.lfWidth = 9;
        font_.lfEscapement = 900;
        font_.lfOrientation = 900;
        font_.lfUnderline = 1;
        font_.lfStrikeOut = 1;
        font_.lfOutPrecision = OUT_TT_PRECIS;
        font_.lfClipPrecision = CLIP_STROKE_PRECIS;
        font_.lfPitchAndFamily = FF_DECORATIVE;
        // Fills the array behind the name with junk. For "System" the fill covers indexes 6 to 30
        // and index 31 keeps its zero.
        std::memset(font_.lfFaceName + std::strlen(font_.lfFaceName), 'x',
                    LF_FACESIZE - 1 - std::strlen(font_.lfFaceName));
        // Puts the terminator back, so the name reads as before with junk behind it. The length
        // has to come from the case's own font, as font_ now holds a 31-character name.
        font_.lfFaceName[std::strlen(c.font.lfFaceName)] = '\0';
        // Clears the result of the case before, so that a missing write cannot pass with an old
        // value.
        record_.iPointSize = 0;
        ASSERT_TRUE(Run({[](HWND) { plat::test::PressKey(VK_RETURN); }})) << c.font.lfFaceName;
        const std::string face = c.font.lfFaceName;
        // For System the height given was 0, yet OK writes an explicit one: 10 points become -13.
        EXPECT_EQ(font_.lfHeight, -PixelsOf(c.tenths)) << face;
        EXPECT_EQ(font_.lfWidth, 0) << face;
        EXPECT_EQ(font_.lfEscapement, 0) << face;
        EXPECT_EQ(font_.lfOrientation, 0) << face;
        EXPECT_EQ(font_.lfWeight, c.weight) << face;
        EXPECT_EQ(font_.lfItalic, c.italic) << face;
        EXPECT_EQ(font_.lfUnderline, 0) << face;
        EXPECT_EQ(font_.lfStrikeOut, 0) << face;
        EXPECT_EQ(font_.lfCharSet, ANSI_CHARSET) << face;
        EXPECT_EQ(font_.lfOutPrecision, OUT_DEFAULT_PRECIS) << face;
        EXPECT_EQ(font_.lfClipPrecision, CLIP_DEFAULT_PRECIS) << face;
        EXPECT_EQ(font_.lfQuality, DEFAULT_QUALITY) << face;
        EXPECT_EQ(font_.lfPitchAndFamily, c.pitchAndFamily) << face;
        EXPECT_EQ(std::string(font_.lfFaceName), face);
        // The rest of the face name is zeros, as a fresh record's would be.
        for (std::size_t i = face.size(); i < LF_FACESIZE; ++i) {
            EXPECT_EQ(font_.lfFaceName[i], '\0') << face << " at " << i;
        }
        EXPECT_EQ(record_.iPointSize, c.tenths) << face;
        EXPECT_EQ(record_.nFontType, c.fontType) << face;
        EXPECT_EQ(CommDlgExtendedError(), 0u);
    }
}

// Checks the round trip: the font that OK wrote is created and its metrics are compared with the
// selections made. font_ is not rebuilt between cases, so the second and later ones start from the
// font chosen before.
TEST_F(ChooseFontTest, TheChosenFontComesBackTheSameThroughCreateFontIndirect) {
    struct Case {
        const char* family;
        const char* style;
        const char* size;
    };
    const Case cases[] = {
        {"DejaVu Sans", "Bold", "12"},
        {"Liberation Mono", "Italic", "10"},
        {"Liberation Serif", "Bold Italic", "36"},
        {"IPAGothic", "Regular", "9"},
    };
    for (const Case& c : cases) {
        // The family has to be clicked first, because choosing a family refills the style and size
        // lists. Each later click then acts on the lists of the new family.
        ASSERT_TRUE(Run({[&](HWND chooser) { ClickItem(chooser, kFamilyList, c.family); },
                         [&](HWND chooser) { ClickItem(chooser, kStyleList, c.style); },
                         [&](HWND chooser) { ClickItem(chooser, kSizeList, c.size); },
                         [](HWND chooser) { ClickControl(chooser, IDOK); }}));
        HFONT made = CreateFontIndirectA(&font_);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, made);
        char face[LF_FACESIZE] = {};
        // The returned length is expected without the terminating zero.
        EXPECT_EQ(GetTextFaceA(dc, sizeof face, face), static_cast<int>(std::strlen(c.family)));
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(made);
        // The two words are looked for separately, so "Bold Italic" sets both flags and "Regular"
        // sets neither.
        const bool bold = std::strstr(c.style, "Bold") != nullptr;
        const bool italic = std::strstr(c.style, "Italic") != nullptr;
        EXPECT_STREQ(face, c.family);
        EXPECT_STREQ(font_.lfFaceName, c.family);
        // The size string is whole points, hence the factor of 10 to tenths: "36" becomes 360 and
        // then 48 pixels, "9" becomes 90 and then 12.
        EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, PixelsOf(std::atoi(c.size) * 10))
            << c.family;
        EXPECT_EQ(metrics.tmWeight, bold ? FW_BOLD : FW_NORMAL) << c.family;
        EXPECT_EQ(metrics.tmItalic != 0, italic) << c.family;
        // Despite its name, TMPF_FIXED_PITCH is set for variable-pitch fonts, so the bit being
        // clear means fixed pitch. In the LOGFONT the pitch is in the low two bits and the family
        // in the high four.
        EXPECT_EQ((metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0,
                  (font_.lfPitchAndFamily & 0x03) == FIXED_PITCH)
            << c.family;
        EXPECT_EQ(metrics.tmPitchAndFamily & 0xF0, font_.lfPitchAndFamily & 0xF0) << c.family;
    }
}

TEST_F(ChooseFontTest, CancelAndEscapeLeaveTheRecordUnchanged) {
    font_ = Font("Liberation Sans", -20, FW_BOLD, 1);
    font_.lfUnderline = 1;
    // OK would write 150 here, as 20 pixels are 15 points, so a stray write to this field is
    // noticed.
    record_.iPointSize = 77;
    const LOGFONTA fontBefore = font_;
    const CHOOSEFONTA recordBefore = record_;
    // Each way changes a selection before leaving, so a chooser that wrote its choices into the
    // record at once, and not on OK, would be caught.
    const std::vector<std::function<void(HWND)>> ways[] = {
        {[](HWND chooser) { ClickItem(chooser, kFamilyList, "DejaVu Sans"); },
         [](HWND chooser) { ClickControl(chooser, IDCANCEL); }},
        {[](HWND chooser) { ClickItem(chooser, kSizeList, "48"); },
         [](HWND) { plat::test::PressKey(VK_ESCAPE); }},
    };
    for (const auto& way : ways) {
        EXPECT_FALSE(Run(way));
        EXPECT_EQ(std::memcmp(&font_, &fontBefore, sizeof font_), 0);
        EXPECT_EQ(std::memcmp(&record_, &recordBefore, sizeof record_), 0);
        // Zero after a FALSE return is how a caller tells a cancelled dialog from a failed one.
        EXPECT_EQ(CommDlgExtendedError(), 0u);
    }
}

// lStructSize must match exactly: 0, four bytes less and four bytes more are each refused with
// CDERR_STRUCTSIZE, the font is left alone and no dialog window appears. A null record reports the
// same error.
TEST_F(ChooseFontTest, ARecordOfAnotherSizeIsRefused) {
    for (const DWORD size :
         {DWORD{0}, DWORD{sizeof(CHOOSEFONTA) - 4}, DWORD{sizeof(CHOOSEFONTA) + 4}}) {
        record_.lStructSize = size;
        const LOGFONTA before = font_;
        bool opened = false;
        EXPECT_FALSE(Run({[&](HWND) { opened = true; }})) << size;
        // The refused call returns at once with the scheduled action still waiting at 100 ms.
        // Moving the clock on by 200 ms fires it here, while the local it holds by reference is
        // still in scope, and not during the next case.
        plat::test::RunUntil(plat::test::Now() + 200);
        EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE)) << size;
        EXPECT_EQ(std::memcmp(&font_, &before, sizeof font_), 0);
        EXPECT_EQ(FindWindowA("#32770", "Font"), nullptr);
    }
    EXPECT_FALSE(ChooseFontA(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
}

TEST_F(ChooseFontTest, ATypedSizeIsTakenInTenthsOfAPoint) {
    struct Case {
        const char* typed;
        int tenths;
    };
    // Covers a size missing from the list, a fraction, blanks around the number and a size above
    // the largest listed one. 10.5 points are 105 tenths and exactly 14 pixels; 13 points are
    // 17.33 pixels and give a height of -17.
    const Case cases[] = {{"13", 130}, {"10.5", 105}, {" 7 ", 70}, {"100", 1000}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Run({[&](HWND chooser) {
            SetDlgItemTextA(chooser, kSizeField, c.typed);
            plat::test::PressKey(VK_RETURN);
        }})) << c.typed;
        EXPECT_EQ(record_.iPointSize, c.tenths) << c.typed;
        EXPECT_EQ(font_.lfHeight, -PixelsOf(c.tenths)) << c.typed;
    }
}

// The refusal opens a message box above the chooser, so the second action is handed the box and
// closes it with Return. The third gets the chooser back, types a good size and ends the call with
// OK.
TEST_F(ChooseFontTest, ASizeThatIsNoNumberIsRefusedAndTheChooserStays) {
    std::string refusal;
    bool stayed = false;
    ASSERT_TRUE(Run({[](HWND chooser) {
                         SetDlgItemTextA(chooser, kSizeField, "big");
                         ClickControl(chooser, IDOK);
                     },
                     [&](HWND box) {
                         refusal = MessageTextOf(box);
                         plat::test::PressKey(VK_RETURN);
                     },
                     [&](HWND chooser) {
                         // Only the chooser has a size field, so finding it shows that the box has
                         // gone and the chooser is in front again.
                         stayed = GetDlgItem(chooser, kSizeField) != nullptr;
                         SetDlgItemTextA(chooser, kSizeField, "18");
                         plat::test::PressKey(VK_RETURN);
                     }}));
    EXPECT_EQ(refusal, "Size must be a number.");
    EXPECT_TRUE(stayed);
    EXPECT_EQ(record_.iPointSize, 180);
}

// The expected family is not written down but asked of the font mapper, by selecting the font and
// reading back the face in use. The test therefore holds whatever substitute the system picks.
TEST_F(ChooseFontTest, AFaceThatIsNotInstalledStartsOnTheFamilyThatDrawsIt) {
    font_ = Font("No Such Face", -16, FW_BOLD, 1);
    // The family that the font is drawn with in its place.
    HFONT made = CreateFontIndirectA(&font_);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, made);
    char drawnWith[LF_FACESIZE] = {};
    GetTextFaceA(dc, sizeof drawnWith, drawnWith);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(made);
    // If the mapper merely echoed the name asked for, the comparisons below would say nothing
    // about substitution, so the test stops here.
    ASSERT_STRNE(drawnWith, "No Such Face");

    Shown shown;
    ASSERT_TRUE(Run({[&](HWND chooser) {
        shown = ShownOn(chooser);
        plat::test::PressKey(VK_RETURN);
    }}));
    EXPECT_EQ(shown.family, drawnWith);
    EXPECT_EQ(shown.style, "Bold Italic");
    EXPECT_EQ(shown.size, "12");
    EXPECT_STREQ(font_.lfFaceName, drawnWith);
}

// Notes the focused control at chosen points and compares the sequence at the end. Shift+Tab from
// the family list goes to the script combo; of the two Tabs that follow, the first returns to the
// family list and the second reaches the style list, which is noted. The next ones lead to the
// size field, the size list and OK.
TEST_F(ChooseFontTest, TheKeyboardChoosesWithTabArrowsTypeAheadAndAltLetters) {
    std::vector<int> focusOrder;
    const auto noteFocus = [&](HWND) { focusOrder.push_back(GetDlgCtrlID(GetFocus())); };
    ASSERT_TRUE(Run(
        {noteFocus, [](HWND) { PressWith(VK_SHIFT, VK_TAB); }, noteFocus,
         [](HWND) { plat::test::PressKey(VK_TAB); }, [](HWND) { plat::test::PressKey(VK_TAB); },
         noteFocus, [](HWND) { plat::test::PressKey(VK_TAB); }, noteFocus,
         [](HWND) { plat::test::PressKey(VK_TAB); }, noteFocus,
         [](HWND) { plat::test::PressKey(VK_TAB); }, noteFocus,
         // Type-ahead in the family list, then the style two rows down.
         [](HWND) { PressWith(VK_MENU, 'F'); }, noteFocus, [](HWND) { TypeText("L"); },
         [](HWND) { TypeText("L"); }, [](HWND) { PressWith(VK_MENU, 'Y'); }, noteFocus,
         [](HWND) { plat::test::PressKey(VK_DOWN); }, [](HWND) { plat::test::PressKey(VK_DOWN); },
         [](HWND) { PressWith(VK_MENU, 'S'); }, noteFocus, [](HWND) { TypeText("14"); },
         [](HWND) { plat::test::PressKey(VK_RETURN); }}));
    EXPECT_EQ(focusOrder, (std::vector<int>{kFamilyList, kScriptCombo, kStyleList, kSizeField,
                                            kSizeList, IDOK, kFamilyList, kStyleList, kSizeField}));
    // From DejaVu Sans the first L goes to a family starting with that letter and the second moves
    // on to the next, Liberation Sans. Two Downs take the style from Regular over Italic to Bold.
    EXPECT_STREQ(font_.lfFaceName, "Liberation Sans");
    EXPECT_EQ(font_.lfWeight, FW_BOLD);
    EXPECT_EQ(font_.lfItalic, 0);
    // The typed 14 has to replace the old 12, so Alt+S must select the field's text as well as
    // focus it; appended digits would give another size.
    EXPECT_EQ(record_.iPointSize, 140);
}

// The font that the sample draws with.
LOGFONTA SampleFont(HWND chooser) {
    LOGFONTA font{};
    auto made =
        reinterpret_cast<HFONT>(SendMessageA(GetDlgItem(chooser, kSampleText), WM_GETFONT, 0, 0));
    // Only the description of the font is copied. The handle stays with the control that uses it,
    // so it is not deleted here, and the call makes sense only while the chooser is open.
    GetObjectA(made, sizeof font, &font);
    return font;
}

// The sample's ink: the rows of the sample that hold text pixels.
int InkRows(HWND chooser) {
    HWND sample = GetDlgItem(chooser, kSampleText);
    const plat::Picture picture = plat::test::ReadWindow(sample);
    // The sample's background has the button-face colour, so a pixel of another colour counts as
    // ink.
    const plat::Pixel face = plat::PixelFromColorRef(GetSysColor(COLOR_BTNFACE));
    int first = -1;
    int last = -1;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.At(x, y) != face) {
                // The first inked row is fixed once and the last moves down with each further one.
                // One such pixel settles a row, hence the break.
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    // The span includes both ends and blank rows in between: ink from row 5 to row 20 gives 16. A
    // blank sample gives 0.
    return first < 0 ? 0 : last - first + 1;
}

// Each measurement is made in the action after the click it depends on, which gives the sample 100
// ms of test time to repaint.
TEST_F(ChooseFontTest, TheSampleDrawsInTheChosenSize) {
    int small = 0;
    int large = 0;
    Run({[&](HWND chooser) { ClickItem(chooser, kSizeList, "12"); },
         [&](HWND chooser) {
             small = InkRows(chooser);
             ClickItem(chooser, kSizeList, "24");
         },
         [&](HWND chooser) {
             large = InkRows(chooser);
             plat::WritePng(std::string(SNAPSHOTS) + "/choose-font.png", plat::test::ReadScreen());
             plat::test::PressKey(VK_ESCAPE);
         }});
    // Without this check a blank sample would pass, as 0 and 0 also lie within the tolerance
    // below.
    ASSERT_GT(small, 0);
    // "AaBbYyZz" reaches from the capitals' top to the descenders' bottom: the ink grows with
    // the em, within a pixel or two of hinting.
    EXPECT_NEAR(large, 2 * small, 3);
}

TEST_F(ChooseFontTest, FlagsNarrowWhatIsOffered) {
    struct Case {
        DWORD flags;
        INT sizeMin;
        INT sizeMax;
        const char* family;
        std::vector<std::string> styles;
        // An empty list means that the sizes are not compared for this case, not that none are
        // expected.
        std::vector<std::string> sizes;
        // System is neither a TrueType nor a scalable face, so it drops out of the family list
        // under those two flags.
        bool listsSystem;
    };
    const Case cases[] = {
        {CF_LIMITSIZE,
         10,
         20,
         "DejaVu Sans",
         {"Regular", "Italic", "Bold", "Bold Italic"},
         {"10", "11", "12", "14", "16", "18", "20"},
         true},
        // A family of one face offers that face only when the layer may not slant or embolden.
        {CF_NOSIMULATIONS, 0, 0, "IPAGothic", {"Regular"}, {}, true},
        {CF_TTONLY, 0, 0, "DejaVu Sans", {"Regular", "Italic", "Bold", "Bold Italic"}, {}, false},
        {CF_SCALABLEONLY,
         0,
         0,
         "DejaVu Sans",
         {"Regular", "Italic", "Bold", "Bold Italic"},
         {},
         false},
    };
    for (const Case& c : cases) {
        // The flags are assigned whole and not added, so the flag of one case does not reach the
        // next. The limits are rewritten for the same reason.
        record_.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | c.flags;
        record_.nSizeMin = c.sizeMin;
        record_.nSizeMax = c.sizeMax;
        font_ = Font(c.family, -16);
        std::vector<std::string> families;
        std::vector<std::string> styles;
        std::vector<std::string> sizes;
        Run({[&](HWND chooser) {
            families = Items(chooser, kFamilyList);
            styles = Items(chooser, kStyleList);
            sizes = Items(chooser, kSizeList);
            plat::test::PressKey(VK_ESCAPE);
        }});
        EXPECT_EQ(styles, c.styles) << std::hex << c.flags;
        if (!c.sizes.empty()) {
            EXPECT_EQ(sizes, c.sizes) << std::hex << c.flags;
        }
        EXPECT_EQ(std::count(families.begin(), families.end(), "System"), c.listsSystem ? 1 : 0)
            << std::hex << c.flags;
    }
}

// The names are compared whole, so "DejaVu Sans Mono" in the list does not count as "DejaVu Sans".
// IPAGothic and IPAPGothic differ by one letter, but only the first has a fixed pitch.
TEST_F(ChooseFontTest, FixedPitchOnlyListsTheFixedPitchFamilies) {
    record_.Flags |= CF_FIXEDPITCHONLY;
    font_ = Font("Liberation Mono", -16);
    std::vector<std::string> families;
    Run({[&](HWND chooser) {
        families = Items(chooser, kFamilyList);
        plat::test::PressKey(VK_ESCAPE);
    }});
    for (const char* fixed : {"Liberation Mono", "DejaVu Sans Mono", "IPAGothic"}) {
        EXPECT_EQ(std::count(families.begin(), families.end(), fixed), 1) << fixed;
    }
    for (const char* variable : {"Liberation Sans", "DejaVu Sans", "IPAPGothic", "System"}) {
        EXPECT_EQ(std::count(families.begin(), families.end(), variable), 0) << variable;
    }
}

// 30 is refused with a message that names both limits, and the chooser stays open. 20 is then
// accepted, which shows that the upper limit itself is allowed.
TEST_F(ChooseFontTest, ASizeOutsideTheLimitsIsRefused) {
    record_.Flags |= CF_LIMITSIZE;
    record_.nSizeMin = 10;
    record_.nSizeMax = 20;
    std::string refusal;
    ASSERT_TRUE(Run({[](HWND chooser) {
                         SetDlgItemTextA(chooser, kSizeField, "30");
                         plat::test::PressKey(VK_RETURN);
                     },
                     [&](HWND box) {
                         refusal = MessageTextOf(box);
                         plat::test::PressKey(VK_RETURN);
                     },
                     [](HWND chooser) {
                         SetDlgItemTextA(chooser, kSizeField, "20");
                         plat::test::PressKey(VK_RETURN);
                     }}));
    EXPECT_EQ(refusal, "Size must be between 10 and 20 points.");
    EXPECT_EQ(record_.iPointSize, 200);
}

TEST_F(ChooseFontTest, RecordsThatCannotBeServedAreRefused) {
    struct Case {
        DWORD flags;
        INT sizeMin;
        INT sizeMax;
        bool withFont;
        DWORD error;
    };
    // A hook flag with no hook function, a largest size below the smallest, and a request to start
    // from a font with no font given.
    const Case cases[] = {
        {CF_ENABLEHOOK, 0, 0, true, CDERR_NOHOOK},
        {CF_LIMITSIZE, 20, 10, true, CFERR_MAXLESSTHANMIN},
        {0, 0, 0, false, CDERR_INITIALIZATION},
    };
    for (const Case& c : cases) {
        record_.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | c.flags;
        record_.nSizeMin = c.sizeMin;
        record_.nSizeMax = c.sizeMax;
        record_.lpLogFont = c.withFont ? &font_ : nullptr;
        // Called directly and not through Run: these records are refused before a dialog opens, so
        // there is nothing to act on and no action is left waiting on the clock.
        EXPECT_FALSE(ChooseFontA(&record_)) << std::hex << c.flags;
        EXPECT_EQ(CommDlgExtendedError(), c.error) << std::hex << c.flags;
    }
}

// The font given is bold, italic and large so that a chooser that read it anyway would show it.
// The flag governs reading only: OK still writes the choice through lpLogFont.
TEST_F(ChooseFontTest, WithoutInitToLogFontItStartsOnTheFirstFamilyAndSize) {
    record_.Flags = CF_SCREENFONTS;
    font_ = Font("Liberation Serif", -40, FW_BOLD, 1);
    Shown shown;
    std::string first;
    ASSERT_TRUE(Run({[&](HWND chooser) {
        shown = ShownOn(chooser);
        first = Items(chooser, kFamilyList).front();
        plat::test::PressKey(VK_RETURN);
    }}));
    EXPECT_EQ(shown.family, first);
    EXPECT_EQ(shown.style, "Regular");
    EXPECT_EQ(shown.size, "8");
    EXPECT_STREQ(font_.lfFaceName, first.c_str());
    EXPECT_EQ(record_.iPointSize, 80);
}

TEST_F(ChooseFontTest, UseStyleReadsAndWritesTheStyleName) {
    // The chooser reads the starting style from this buffer and writes the chosen one back, so it
    // must be writable and large enough for the longest style name. The name outranks the font,
    // which is regular and upright here, and its case does not matter.
    char style[LF_FACESIZE] = "bold italic";
    record_.Flags |= CF_USESTYLE;
    record_.lpszStyle = style;
    Shown shown;
    ASSERT_TRUE(Run({[&](HWND chooser) {
                         shown = ShownOn(chooser);
                         ClickItem(chooser, kStyleList, "Italic");
                     },
                     [](HWND) { plat::test::PressKey(VK_RETURN); }}));
    EXPECT_EQ(shown.style, "Bold Italic");
    EXPECT_STREQ(style, "Italic");
    EXPECT_EQ(font_.lfWeight, FW_NORMAL);
    EXPECT_EQ(font_.lfItalic, 1);
}

// The hook sees the chooser's messages first, gets the record with WM_INITDIALOG and can ask
// for the font shown.
CHOOSEFONTA* hookedRecord = nullptr;
// These are globals because a hook is a bare function pointer and cannot capture a test's locals.
// The test clears the record pointer and the counter before it runs the chooser.
LOGFONTA hookedFont{};
int hookedCommands = 0;

// A return of 1 tells the chooser that the message has been dealt with, and 0 lets it go on as
// usual.
UINT_PTR CALLBACK Hook(HWND chooser, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        hookedRecord = reinterpret_cast<CHOOSEFONTA*>(lParam);
        // The chooser can be asked for its font already during WM_INITDIALOG, so its selections
        // have to be in place before the hook is called.
        SendMessageA(chooser, WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(&hookedFont));
    } else if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        ++hookedCommands;
        return 1;  // the hook keeps the chooser open
    }
    return 0;
}

// Escape reaches the hook as an IDCANCEL command, is counted and swallowed, and the chooser stays.
// Return then closes it with OK, which is why the call returns TRUE after an Escape.
TEST_F(ChooseFontTest, TheHookSeesTheMessagesFirst) {
    font_ = Font("Liberation Mono", -20, FW_BOLD);
    record_.Flags |= CF_ENABLEHOOK;
    record_.lpfnHook = &Hook;
    hookedRecord = nullptr;
    hookedCommands = 0;
    ASSERT_TRUE(Run({[](HWND) { plat::test::PressKey(VK_ESCAPE); },
                     [](HWND) { plat::test::PressKey(VK_RETURN); }}));
    EXPECT_EQ(hookedRecord, &record_);
    EXPECT_STREQ(hookedFont.lfFaceName, "Liberation Mono");
    // The height comes back through points: -20 is 15 points, 150 tenths, and 20 pixels again.
    EXPECT_EQ(hookedFont.lfHeight, -PixelsOf(150));
    EXPECT_EQ(hookedFont.lfWeight, FW_BOLD);
    EXPECT_EQ(hookedCommands, 1);
}

std::vector<std::string> Scripts(HWND chooser) {
    HWND combo = GetDlgItem(chooser, kScriptCombo);
    std::vector<std::string> scripts;
    // An error is reported as a negative count, which skips the loop and gives an empty list.
    const auto count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[32] = {};
        // CB_GETLBTEXT takes no buffer length, so a script name must fit into 31 characters and
        // its terminator.
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        scripts.emplace_back(text);
    }
    return scripts;
}

// A family with Japanese offers the Japanese script too; the script chosen is the character
// set that OK writes, and its sample is the one shown.
TEST_F(ChooseFontTest, TheScriptIsTheCharacterSet) {
    struct Case {
        BYTE startCharset;
        DWORD flags;
        bool pressDown;  // in the script list
        std::string shownScript;
        BYTE charset;
    };
    const Case cases[] = {
        {SHIFTJIS_CHARSET, 0, false, "Japanese", SHIFTJIS_CHARSET},
        {DEFAULT_CHARSET, 0, false, "Western", ANSI_CHARSET},
        {DEFAULT_CHARSET, 0, true, "Western", SHIFTJIS_CHARSET},
        {SHIFTJIS_CHARSET, CF_NOSCRIPTSEL, false, "Japanese", DEFAULT_CHARSET},
    };
    for (const Case& c : cases) {
        font_ = Font("IPAGothic", -16);
        font_.lfCharSet = c.startCharset;
        record_.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | c.flags;
        std::vector<std::string> scripts;
        char shown[32] = {};
        LOGFONTA sample{};
        bool scriptEnabled = false;
        ASSERT_TRUE(Run({[&](HWND chooser) {
                             scripts = Scripts(chooser);
                             // Read before the key press below, so the text is the starting script
                             // even in the case that goes on to change it.
                             GetDlgItemTextA(chooser, kScriptCombo, shown, sizeof shown);
                             scriptEnabled = IsWindowEnabled(GetDlgItem(chooser, kScriptCombo));
                             if (c.pressDown) {
                                 // Alt+R moves the focus to the script combo, and Down then goes
                                 // from Western to Japanese.
                                 PressWith(VK_MENU, 'R');
                                 plat::test::PressKey(VK_DOWN);
                             }
                         },
                         [&](HWND chooser) {
                             sample = SampleFont(chooser);
                             if (c.pressDown) {
                                 plat::WritePng(
                                     std::string(SNAPSHOTS) + "/choose-font-japanese.png",
                                     plat::test::ReadScreen());
                             }
                             plat::test::PressKey(VK_RETURN);
                         }}));
        EXPECT_EQ(scripts, (std::vector<std::string>{"Western", "Japanese"}));
        EXPECT_EQ(shown, c.shownScript);
        EXPECT_EQ(scriptEnabled, (c.flags & CF_NOSCRIPTSEL) == 0);
        // The sample draws in the script chosen last.
        const bool japanese = c.shownScript == "Japanese" || c.pressDown;
        EXPECT_EQ(sample.lfCharSet, japanese ? SHIFTJIS_CHARSET : ANSI_CHARSET);
        EXPECT_EQ(font_.lfCharSet, c.charset);
    }
}

// On a Japanese system a font of the default set starts in the Japanese script, the system
// face's included, and a family without Japanese stays Western.
TEST_F(ChooseFontTest, OnAJapaneseSystemTheDefaultSetIsJapanese) {
    setenv("SAVER_CODEPAGE", "932", 1);
    // The reset makes the new code page take effect, so it follows setenv. TearDown undoes both.
    plat::test::Reset();
    struct Case {
        const char* face;
        BYTE charset;
    };
    const Case cases[] = {
        {"System", SHIFTJIS_CHARSET},
        {"IPAGothic", SHIFTJIS_CHARSET},
        {"Liberation Sans", ANSI_CHARSET},
    };
    for (const Case& c : cases) {
        font_ = Font(c.face, -16);
        // The chooser is accepted untouched: the character set written is the one it picked for
        // DEFAULT_CHARSET. For Liberation Sans that is ANSI_CHARSET even under code page 932, as
        // the family has no Japanese.
        ASSERT_TRUE(Run({[](HWND) { plat::test::PressKey(VK_RETURN); }})) << c.face;
        EXPECT_EQ(font_.lfCharSet, c.charset) << c.face;
    }
}

// The preferred script outlives a family that lacks it: Japanese gives way to Western on
// Liberation Sans and returns with IPAGothic. Ending on Liberation Sans checks that OK writes the
// script in force and not the remembered one.
TEST_F(ChooseFontTest, AFamilyWithoutJapaneseIsWesternAndTheScriptComesBackWithOne) {
    font_ = Font("IPAGothic", -16);
    font_.lfCharSet = SHIFTJIS_CHARSET;
    std::vector<std::string> western;
    std::string back;
    ASSERT_TRUE(Run({[](HWND chooser) { ClickItem(chooser, kFamilyList, "Liberation Sans"); },
                     [&](HWND chooser) {
                         western = Scripts(chooser);
                         ClickItem(chooser, kFamilyList, "IPAGothic");
                     },
                     [&](HWND chooser) {
                         back = FieldText(chooser, kScriptCombo);
                         ClickItem(chooser, kFamilyList, "Liberation Sans");
                     },
                     [](HWND) { plat::test::PressKey(VK_RETURN); }}));
    EXPECT_EQ(western, (std::vector<std::string>{"Western"}));
    EXPECT_EQ(back, "Japanese");
    EXPECT_EQ(font_.lfCharSet, ANSI_CHARSET);
}

// Whether the picture holds a pixel of exactly that colour.
bool Holds(const plat::Picture& picture, COLORREF color) {
    const plat::Pixel wanted = plat::PixelFromColorRef(color);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.At(x, y) == wanted) {
                return true;
            }
        }
    }
    return false;
}

// With CF_EFFECTS the chooser starts on the record's underline, strike-out and colour, and OK
// writes what the boxes and the colour list hold; the sample shows them.
TEST_F(ChooseFontTest, EffectsGiveUnderlineStrikeOutAndTheColour) {
    constexpr COLORREF kNavy = RGB(0, 0, 128);
    constexpr COLORREF kPurple = RGB(128, 0, 128);
    record_.Flags |= CF_EFFECTS;
    record_.rgbColors = kNavy;
    font_ = Font("DejaVu Sans", -48, FW_BOLD);
    font_.lfUnderline = 1;
    bool underlined = false;
    // Starts as the opposite of what is expected, as underlined does, so that both results must
    // come from the chooser.
    bool struck = true;
    std::string color;
    LOGFONTA sample{};
    bool samplePurple = false;
    ASSERT_TRUE(Run({[&](HWND chooser) {
                         underlined = IsDlgButtonChecked(chooser, kUnderlineBox) == BST_CHECKED;
                         struck = IsDlgButtonChecked(chooser, kStrikeOutBox) == BST_CHECKED;
                         color = FieldText(chooser, kColorCombo);
                         // All the changes are made in one action and read in the next, once the
                         // sample has had time to repaint with them.
                         PressWith(VK_MENU, 'K');      // strike-out on
                         ClickControl(chooser, kUnderlineBox);  // underline off
                         PressWith(VK_MENU, 'C');
                         plat::test::PressKey(VK_DOWN);  // Navy to Purple
                     },
                     [&](HWND chooser) {
                         sample = SampleFont(chooser);
                         plat::WritePng(std::string(SNAPSHOTS) + "/choose-font-effects.png",
                                        plat::test::ReadScreen());
                         samplePurple = Holds(
                             plat::test::ReadWindow(GetDlgItem(chooser, kSampleText)), kPurple);
                         plat::test::PressKey(VK_RETURN);
                     }}));
    EXPECT_TRUE(underlined);
    EXPECT_FALSE(struck);
    EXPECT_EQ(color, "Navy");
    EXPECT_EQ(sample.lfStrikeOut, 1);
    EXPECT_EQ(sample.lfUnderline, 0);
    EXPECT_TRUE(samplePurple);
    EXPECT_EQ(font_.lfStrikeOut, 1);
    EXPECT_EQ(font_.lfUnderline, 0);
    EXPECT_EQ(record_.rgbColors, kPurple);
}

// A colour outside the named list is shown as Custom, and OK returns its exact value instead of
// the nearest named one.
TEST_F(ChooseFontTest, AColourOfNoNameIsKeptAsCustom) {
    constexpr COLORREF kOdd = RGB(1, 2, 3);
    record_.Flags |= CF_EFFECTS;
    record_.rgbColors = kOdd;
    std::string color;
    ASSERT_TRUE(Run({[&](HWND chooser) {
        color = FieldText(chooser, kColorCombo);
        plat::test::PressKey(VK_RETURN);
    }}));
    EXPECT_EQ(color, "Custom");
    EXPECT_EQ(record_.rgbColors, kOdd);
}

}  // namespace
}  // namespace dialog_test
