// The control ids of the choosers' dialogs, which the choosers and their tests share: those
// that Win32's own chooser templates give the same controls, so that a hook procedure finds
// them by the ids it knows.
#pragma once

namespace plat::common_dialogs {

namespace open_file_ids {
constexpr int kFolderLabel = 1088;
constexpr int kEntryList = 1120;
constexpr int kFilterCombo = 1136;
constexpr int kNameEdit = 1152;
}  // namespace open_file_ids

namespace choose_color_ids {
constexpr int kLumBar = 702;
constexpr int kHueField = 703;
constexpr int kSatField = 704;
constexpr int kLumField = 705;
constexpr int kRedField = 706;
constexpr int kGreenField = 707;
constexpr int kBlueField = 708;
constexpr int kSample = 709;
constexpr int kSpectrum = 710;
constexpr int kAddButton = 712;
constexpr int kDefineButton = 719;
constexpr int kBasicGrid = 720;
constexpr int kCustomGrid = 721;
}  // namespace choose_color_ids

// The size list, which Win32's template makes part of the size field's combo box, has an
// id of its own.
namespace choose_font_ids {
constexpr int kStrikeOutBox = 1040;
constexpr int kUnderlineBox = 1041;
constexpr int kEffectsFrame = 1072;
constexpr int kSampleFrame = 1073;
constexpr int kFamilyLabel = 1088;
constexpr int kStyleLabel = 1089;
constexpr int kSizeLabel = 1090;
constexpr int kColorLabel = 1091;
constexpr int kSampleText = 1092;
constexpr int kScriptLabel = 1094;
constexpr int kSizeList = 1122;
constexpr int kFamilyList = 1136;
constexpr int kStyleList = 1137;
constexpr int kSizeField = 1138;
constexpr int kColorCombo = 1139;
constexpr int kScriptCombo = 1140;
}  // namespace choose_font_ids

}  // namespace plat::common_dialogs
