// The terminal settings in control.ini: defaults, the byte fields, the font height, the colour
// texts, and the order in which they are saved.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/test_api.h"
#include "terminal_settings.h"
#include "windows_directory.h"

namespace {

class TerminalSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::test::Reset();
        terminalSettings = TerminalSettings{};
    }

    // Loads from a control.ini that holds these lines in the section with the empty name.
    void LoadFrom(const std::string& lines) {
        windir_.WriteControlIni("[]\r\n" + lines);
        LoadTerminalSettings();
    }

    // The key names of the file's lines, in file order.
    std::vector<std::string> KeysInFile() const {
        std::vector<std::string> keys;
        const std::string text = windir_.ReadControlIni();
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find_first_of("\r\n", at);
            if (end == std::string::npos) {
                end = text.size();
            }
            const std::string line = text.substr(at, end - at);
            if (const std::size_t equals = line.find('='); equals != std::string::npos) {
                keys.push_back(line.substr(0, equals));
            }
            at = end + 1;
        }
        return keys;
    }

    // The value that the file holds for key, as the profile reads it.
    std::string Stored(const char* key) const {
        char value[300] = {};
        GetPrivateProfileStringA("", key, "(missing)", value, sizeof value, "control.ini");
        return value;
    }

    support::TemporaryWindowsDirectory windir_;
};

TEST_F(TerminalSettingsTest, NoFileGivesTheDefaults) {
    LoadTerminalSettings();
    const TerminalSettings& s = terminalSettings;
    EXPECT_STREQ(s.fileName, "");
    EXPECT_EQ(s.scrollSpeed, 1000u);
    EXPECT_EQ(s.typeSpeed, 100u);
    EXPECT_EQ(s.promptWait, 500u);
    EXPECT_STREQ(s.font.lfFaceName, "System");
    EXPECT_EQ(s.font.lfHeight, 0);
    EXPECT_EQ(s.font.lfWidth, 0);
    EXPECT_EQ(s.font.lfEscapement, 0);
    EXPECT_EQ(s.font.lfOrientation, 0);
    EXPECT_EQ(s.font.lfWeight, 400);
    EXPECT_EQ(s.font.lfItalic, 0);
    EXPECT_EQ(s.font.lfUnderline, 0);
    EXPECT_EQ(s.font.lfStrikeOut, 0);
    EXPECT_EQ(s.font.lfCharSet, 1);
    EXPECT_EQ(s.font.lfOutPrecision, 0);
    EXPECT_EQ(s.font.lfClipPrecision, 0);
    EXPECT_EQ(s.font.lfQuality, 1);
    EXPECT_EQ(s.font.lfPitchAndFamily, 0);
    EXPECT_EQ(s.foreground, 0u);
    EXPECT_EQ(s.background, 0u);
    EXPECT_EQ(s.clearScreen, 0);
    EXPECT_EQ(s.caretStyle, 0);
}

TEST_F(TerminalSettingsTest, ByteFieldsKeepTheLowByteAndSaveIt) {
    LoadFrom("Italic Font=300\r\nFont CharSet=128\r\nFont Quality=511\r\nFont Family=256\r\n");
    EXPECT_EQ(terminalSettings.font.lfItalic, 44);
    EXPECT_EQ(terminalSettings.font.lfCharSet, 128);
    EXPECT_EQ(terminalSettings.font.lfQuality, 255);
    EXPECT_EQ(terminalSettings.font.lfPitchAndFamily, 0);
    SaveTerminalSettings();
    EXPECT_EQ(Stored("Italic Font"), "44");
    EXPECT_EQ(Stored("Font CharSet"), "128");
    EXPECT_EQ(Stored("Font Quality"), "255");
    EXPECT_EQ(Stored("Font Family"), "0");
}

TEST_F(TerminalSettingsTest, FontHeightIsHeldNegatedAndSavedBack) {
    LoadFrom("Font Height=12\r\n");
    EXPECT_EQ(terminalSettings.font.lfHeight, -12);
    SaveTerminalSettings();
    EXPECT_EQ(Stored("Font Height"), "12");
}

TEST_F(TerminalSettingsTest, PositiveCellHeightIsSavedAsTheUnsignedFormOfItsNegation) {
    LoadTerminalSettings();
    terminalSettings.font.lfHeight = 12;
    SaveTerminalSettings();
    EXPECT_EQ(Stored("Font Height"), std::to_string((std::uint64_t{1} << 32) - 12));
    LoadTerminalSettings();
    EXPECT_EQ(terminalSettings.font.lfHeight, 12);
}

TEST_F(TerminalSettingsTest, LongFaceNameIsCutTo31AndKeptWholeByTheByteFields) {
    const std::string longName(40, 'F');
    LoadFrom("Font Name=" + longName + "\r\nFont Family=65535\r\nFont Quality=4095\r\n");
    EXPECT_EQ(std::string(terminalSettings.font.lfFaceName), longName.substr(0, 31));
    EXPECT_EQ(terminalSettings.font.lfPitchAndFamily, 255);
    EXPECT_EQ(terminalSettings.font.lfQuality, 255);
}

struct ColourCase {
    const char* text;
    LONG value;
};

void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ColourText : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourText, ConvertsAsSignedDecimalWithWrap) {
    EXPECT_EQ(ParseSignedSetting(GetParam().text), GetParam().value);
}

// Accumulated modulo 2^32: each value is the text's number taken modulo 2^32.
constexpr LONG Wrapped(std::uint64_t number) {
    return static_cast<LONG>(static_cast<std::uint32_t>(number));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColourText,
    ::testing::Values(ColourCase{"255", 255}, ColourCase{"255abc", 255}, ColourCase{"abc", 0},
                      ColourCase{"", 0}, ColourCase{"-", 0}, ColourCase{"+7", 7},
                      ColourCase{" \t\n\v\f\r-12", -12}, ColourCase{"- 5", 0},
                      ColourCase{"4294967295", -1}, ColourCase{"4294967296", 0},
                      ColourCase{"-2147483648", Wrapped(0x80000000u)},
                      ColourCase{"99999999999", Wrapped(99999999999ull)},
                      ColourCase{"-99999999999", Wrapped(0ull - 99999999999ull)},
                      ColourCase{"0x10", 0}, ColourCase{"16711680", 0xFF0000}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(TerminalSettingsTest, ColourKeysReadThroughTheSignedConversion) {
    LoadFrom("Foreground=255 red\r\nBackground=blue\r\n");
    EXPECT_EQ(terminalSettings.foreground, 255u);
    EXPECT_EQ(terminalSettings.background, 0u);
}

TEST_F(TerminalSettingsTest, ColoursAreSavedAsSignedDecimal) {
    LoadTerminalSettings();
    terminalSettings.foreground = 0xFF0000;
    terminalSettings.background = 0xFF000000;
    SaveTerminalSettings();
    EXPECT_EQ(Stored("Foreground"), "16711680");
    EXPECT_EQ(Stored("Background"), "-16777216");
    LoadTerminalSettings();
    EXPECT_EQ(terminalSettings.background, 0xFF000000u);
}

TEST_F(TerminalSettingsTest, SaveWritesEveryKeyInItsOrderBackgroundFirst) {
    LoadTerminalSettings();
    windir_.WriteControlIni("[]\r\n");
    SaveTerminalSettings();
    const std::vector<std::string> expected = {
        "File Name",   "Scroll Speed", "Type Speed",      "Prompt Wait",      "Font Name",
        "Font Height", "Font Width",   "Font Escapement", "Font Orientation", "Font Weight",
        "Italic Font", "Font CharSet", "Font Out Precis", "Font Clip Precis", "Font Quality",
        "Font Family", "Background",   "Foreground",      "Clear Screen",     "Caret Style"};
    EXPECT_EQ(KeysInFile(), expected);
    EXPECT_EQ(Stored("File Name"), "");
    EXPECT_EQ(Stored("Font Name"), "System");
    EXPECT_EQ(Stored("Scroll Speed"), "1000");
}

TEST_F(TerminalSettingsTest, SavedValuesLoadBackTheSame) {
    LoadFrom(
        "File Name=/tmp/Script File.TXT\r\nScroll Speed=4294967295\r\nType Speed=7\r\n"
        "Prompt Wait=0\r\nFont Name=Courier New\r\nFont Height=20\r\nFont Width=9\r\n"
        "Font Escapement=900\r\nFont Orientation=4294967196\r\nFont Weight=700\r\n"
        "Italic Font=1\r\nFont CharSet=128\r\nFont Out Precis=3\r\nFont Clip Precis=2\r\n"
        "Font Quality=5\r\nFont Family=49\r\nForeground=16777215\r\nBackground=8388608\r\n"
        "Clear Screen=1\r\nCaret Style=2\r\n");
    const TerminalSettings loaded = terminalSettings;
    EXPECT_EQ(loaded.font.lfOrientation, -100);
    EXPECT_EQ(loaded.scrollSpeed, 0xFFFFFFFFu);
    windir_.WriteControlIni("[]\r\n");
    SaveTerminalSettings();
    terminalSettings = TerminalSettings{};
    LoadTerminalSettings();
    EXPECT_EQ(std::memcmp(&terminalSettings, &loaded, sizeof loaded), 0);
    EXPECT_STREQ(terminalSettings.fileName, "/tmp/Script File.TXT");
}

}  // namespace
