// The settings store: WriteIntSetting, the savers' key tables read and written
// through the profile functions as the savers do and offered as options, and the
// values given for one run.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "profile_fixture.h"
#include "saver_key_tables.h"
#include "savers/gravwell/hole_key_table.h"
#include "savers/panel/panel_key_table.h"
#include "savers/terminal/terminal_key_table.h"
#include "settings/setting_overrides.h"
#include "settings/settings_store.h"
#include "win32.h"

namespace {

using SettingsTest = ProfileTest;

struct IntText {
    INT value;
    const char* text;
};

TEST_F(SettingsTest, WriteIntSettingStoresUnsignedDecimalAndReadsBackTheSameValue) {
    const IntText cases[] = {
        {0, "0"},
        {1, "1"},
        {60000, "60000"},
        {-1, "4294967295"},
        {-2, "4294967294"},
        {INT_MAX, "2147483647"},
        {INT_MIN, "2147483648"},
    };
    for (const IntText& c : cases) {
        std::filesystem::remove(FilePath());
        WriteIntSetting(settingsSection, "Key", c.value);
        EXPECT_EQ(FileBytes(), std::string("[]\r\nKey=") + c.text + "\r\n") << c.value;
        EXPECT_EQ(static_cast<INT>(GetPrivateProfileIntA("", "Key", 12345, "control.ini")),
                  c.value);
    }
}

std::vector<std::string> Names(const SettingKey* keys, int count) {
    std::vector<std::string> names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        names.emplace_back(keys[i].name);
    }
    return names;
}

template <typename Key, int N>
std::vector<std::string> NamesInOrder(const SettingKey* keys, const Key (&order)[N]) {
    std::vector<std::string> names;
    for (Key k : order) {
        names.emplace_back(keys[k].name);
    }
    return names;
}

const char kCellSize[] = "\x83\x54\x83\x43\x83\x59";
const char kFlipPeriod[] = "\x83\x58\x83\x73\x81\x5B\x83\x68";

TEST_F(SettingsTest, TableListsEachSaversKeysInReadOrderWithItsOwnWriteOrder) {
    EXPECT_STREQ(settingsFile, "control.ini");
    EXPECT_STREQ(settingsSection, "");
    EXPECT_EQ(Names(holeKeys, HOLE_KEY_COUNT),
              (std::vector<std::string>{"Type", "Location", "Number", "Size", "Show", "Interval",
                                        "Circlation", "Cycle", "Clear"}));
    EXPECT_EQ(NamesInOrder(holeKeys, holeWriteOrder),
              (std::vector<std::string>{"Type", "Location", "Number", "Interval", "Size", "Show",
                                        "Circlation", "Cycle", "Clear"}));
    EXPECT_EQ(Names(panelKeys, PANEL_KEY_COUNT),
              (std::vector<std::string>{kCellSize, kFlipPeriod}));
    EXPECT_EQ(NamesInOrder(panelKeys, panelWriteOrder),
              (std::vector<std::string>{kCellSize, kFlipPeriod}));
    const std::vector<std::string> terminalRead = {
        "File Name",   "Scroll Speed", "Type Speed",      "Prompt Wait",      "Font Name",
        "Font Height", "Font Width",   "Font Escapement", "Font Orientation", "Font Weight",
        "Italic Font", "Font CharSet", "Font Out Precis", "Font Clip Precis", "Font Quality",
        "Font Family", "Foreground",   "Background",      "Clear Screen",     "Caret Style"};
    EXPECT_EQ(Names(terminalKeys, TERMINAL_KEY_COUNT), terminalRead);
    std::vector<std::string> terminalWrite = terminalRead;
    std::swap(terminalWrite[16], terminalWrite[17]);
    EXPECT_EQ(NamesInOrder(terminalKeys, terminalWriteOrder), terminalWrite);
}

// Reads a key the way its saver does and gives the result as text.
std::string ReadLikeTheSaver(const SettingKey& key) {
    if (key.form == SETTING_UNSIGNED) {
        return std::to_string(static_cast<INT>(
            GetPrivateProfileIntA(settingsSection, key.name, key.defaultValue, settingsFile)));
    }
    std::vector<char> buffer(key.bufferSize);
    GetPrivateProfileStringA(settingsSection, key.name, key.defaultText, buffer.data(),
                             static_cast<DWORD>(buffer.size()), settingsFile);
    if (key.form == SETTING_SIGNED) {
        return std::to_string(static_cast<INT>(std::atol(buffer.data())));
    }
    return buffer.data();
}

struct KeyDefault {
    const SettingKey& key;
    const char* value;  // the value a saver reads with no file at all
    SettingForm form;
    INT bufferSize;  // 0 for unsigned keys
};

TEST_F(SettingsTest, NoFileAtAllGivesEveryDefault) {
    const KeyDefault defaults[] = {
        {holeKeys[HOLE_TYPE], "1", SETTING_UNSIGNED, 0},
        {holeKeys[HOLE_LOCATION], "1", SETTING_UNSIGNED, 0},
        {holeKeys[HOLE_NUMBER], "1", SETTING_UNSIGNED, 0},
        {holeKeys[HOLE_SIZE], "1", SETTING_UNSIGNED, 0},
        {holeKeys[HOLE_SHOW], "0", SETTING_UNSIGNED, 0},
        {holeKeys[HOLE_INTERVAL], "1", SETTING_UNSIGNED, 0},
        {holeKeys[HOLE_CIRCLATION], "1", SETTING_UNSIGNED, 0},
        {holeKeys[HOLE_CYCLE], "60000", SETTING_UNSIGNED, 0},
        {holeKeys[HOLE_CLEAR], "1", SETTING_UNSIGNED, 0},
        {panelKeys[PANEL_CELL_SIZE], "50", SETTING_UNSIGNED, 0},
        {panelKeys[PANEL_FLIP_PERIOD], "1000", SETTING_UNSIGNED, 0},
        {terminalKeys[TERMINAL_FILE_NAME], "", SETTING_TEXT, 260},
        {terminalKeys[TERMINAL_SCROLL_SPEED], "1000", SETTING_UNSIGNED, 0},
        {terminalKeys[TERMINAL_TYPE_SPEED], "100", SETTING_UNSIGNED, 0},
        {terminalKeys[TERMINAL_PROMPT_WAIT], "500", SETTING_UNSIGNED, 0},
        {terminalKeys[TERMINAL_FONT_NAME], "System", SETTING_TEXT, 32},
        {terminalKeys[TERMINAL_FONT_HEIGHT], "0", SETTING_UNSIGNED, 0},
        {terminalKeys[TERMINAL_FONT_WIDTH], "0", SETTING_UNSIGNED, 0},
        {terminalKeys[TERMINAL_FONT_ESCAPEMENT], "0", SETTING_UNSIGNED, 0},
        {terminalKeys[TERMINAL_FONT_ORIENTATION], "0", SETTING_UNSIGNED, 0},
        {terminalKeys[TERMINAL_FONT_WEIGHT], "400", SETTING_UNSIGNED, 0},
        {terminalKeys[TERMINAL_ITALIC_FONT], "0", SETTING_UNSIGNED, 0},
        {terminalKeys[TERMINAL_FONT_CHARSET], "1", SETTING_UNSIGNED, 0},
        {terminalKeys[TERMINAL_FONT_OUT_PRECIS], "0", SETTING_UNSIGNED, 0},
        {terminalKeys[TERMINAL_FONT_CLIP_PRECIS], "0", SETTING_UNSIGNED, 0},
        {terminalKeys[TERMINAL_FONT_QUALITY], "1", SETTING_UNSIGNED, 0},
        {terminalKeys[TERMINAL_FONT_FAMILY], "0", SETTING_UNSIGNED, 0},
        {terminalKeys[TERMINAL_FOREGROUND], "0", SETTING_SIGNED, 256},
        {terminalKeys[TERMINAL_BACKGROUND], "0", SETTING_SIGNED, 256},
        {terminalKeys[TERMINAL_CLEAR_SCREEN], "0", SETTING_UNSIGNED, 0},
        {terminalKeys[TERMINAL_CARET_STYLE], "0", SETTING_UNSIGNED, 0},
    };
    for (const KeyDefault& d : defaults) {
        EXPECT_EQ(d.key.form, d.form) << d.key.name;
        if (d.form != SETTING_UNSIGNED) {
            EXPECT_EQ(d.key.bufferSize, d.bufferSize) << d.key.name;
        }
        EXPECT_EQ(ReadLikeTheSaver(d.key), d.value) << d.key.name;
    }
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
}

// Writes a key the way its saver does.
void WriteLikeTheSaver(const SettingKey& key, INT number, const char* text) {
    if (key.form == SETTING_UNSIGNED) {
        WriteIntSetting(settingsSection, key.name, number);
    } else if (key.form == SETTING_SIGNED) {
        char buffer[signedSettingBufferSize];
        wsprintfA(buffer, "%ld", number);
        WritePrivateProfileStringA(settingsSection, key.name, buffer, settingsFile);
    } else {
        WritePrivateProfileStringA(settingsSection, key.name, text, settingsFile);
    }
}

// The keys of every saver of the build.
std::vector<const SettingKey*> AllKeys() {
    std::vector<const SettingKey*> keys;
    for (const SaverKeyTable& table : saverKeyTables) {
        for (std::size_t i = 0; i < table.count; ++i) {
            keys.push_back(&table.keys[i]);
        }
    }
    return keys;
}

TEST_F(SettingsTest, EveryKeyFormRoundTrips) {
    const INT numbers[] = {0, 1, 255, 65535, 0x00FFFFFF, -1, INT_MIN, INT_MAX};
    const char* texts[] = {"", "C:\\SCRIPTS\\DEMO.TXT", "Courier New", "  padded text  "};
    const char* textsRead[] = {"", "C:\\SCRIPTS\\DEMO.TXT", "Courier New", "padded text"};
    for (const SettingKey* key : AllKeys()) {
        if (key->form == SETTING_TEXT) {
            for (int i = 0; i < 4; ++i) {
                WriteLikeTheSaver(*key, 0, texts[i]);
                EXPECT_EQ(ReadLikeTheSaver(*key), textsRead[i]) << key->name;
            }
            // Longer than the buffer: cut to the buffer less one.
            const std::string longText(static_cast<std::size_t>(key->bufferSize) + 10, 'n');
            WriteLikeTheSaver(*key, 0, longText.c_str());
            EXPECT_EQ(ReadLikeTheSaver(*key), longText.substr(0, key->bufferSize - 1));
            continue;
        }
        for (INT n : numbers) {
            WriteLikeTheSaver(*key, n, nullptr);
            EXPECT_EQ(ReadLikeTheSaver(*key), std::to_string(n)) << key->name;
        }
    }
}

TEST_F(SettingsTest, EverySaversKeysShareTheSectionWithoutAClash) {
    std::vector<std::string> savers;
    for (const SaverKeyTable& table : saverKeyTables) {
        savers.emplace_back(table.saver);
    }
    for (const char* saver : {"gravwell", "panel", "terminal"}) {
        EXPECT_NE(std::find(savers.begin(), savers.end(), saver), savers.end())
            << "the build's key tables leave " << saver << " out";
    }
    // A key that another saver's key matches, also in other letter case, takes that one's
    // value and is listed once.
    const std::vector<const SettingKey*> keys = AllKeys();
    std::size_t namesLength = 1;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        namesLength += std::strlen(keys[i]->name) + 1;
        WriteLikeTheSaver(*keys[i], static_cast<INT>(100 + i), std::to_string(100 + i).c_str());
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(ReadLikeTheSaver(*keys[i]), std::to_string(100 + i)) << keys[i]->name;
    }
    std::vector<char> list(namesLength + 64);
    const DWORD length = GetPrivateProfileStringA(settingsSection, nullptr, "", list.data(),
                                                  static_cast<DWORD>(list.size()), settingsFile);
    ASSERT_LT(length + 2, list.size()) << "the list of names was cut";
    EXPECT_EQ(static_cast<std::size_t>(std::count(list.begin(), list.begin() + length, '\0')),
              keys.size());
}

TEST_F(SettingsTest, SavingInWriteOrderLaysTheKeysOutInThatOrder) {
    for (HoleKey k : holeWriteOrder) {
        WriteIntSetting(settingsSection, holeKeys[k].name, k);
    }
    EXPECT_EQ(FileBytes(),
              "[]\r\nType=0\r\nLocation=1\r\nNumber=2\r\nInterval=5\r\nSize=3\r\nShow=4\r\n"
              "Circlation=6\r\nCycle=7\r\nClear=8\r\n");
    for (PanelKey k : panelWriteOrder) {
        WriteIntSetting(settingsSection, panelKeys[k].name, -1);
    }
    const std::string withPanel = FileBytes();
    EXPECT_EQ(
        withPanel.substr(withPanel.size() - 40),
        "\x83\x54\x83\x43\x83\x59=4294967295\r\n\x83\x58\x83\x73\x81\x5B\x83\x68=4294967295\r\n");
    for (TerminalKey k : terminalWriteOrder) {
        WriteLikeTheSaver(terminalKeys[k], 7, "x");
    }
    const std::string all = FileBytes();
    EXPECT_LT(all.find("Background=7"), all.find("Foreground=7"));
    EXPECT_LT(all.find("Font Family=7"), all.find("Background=7"));
    EXPECT_LT(all.find("Foreground=7"), all.find("Clear Screen=7"));
}

struct Presence {
    const char* what;
    const char* file;  // nullptr: no file
    bool missing;      // of "Key" in the section with the empty name
};

TEST_F(SettingsTest, SettingIsMissingOnlyWhenTheSectionLacksTheKey) {
    const Presence cases[] = {
        {"no file", nullptr, true},
        {"an empty file", "", true},
        {"another key", "[]\r\nOther=1\r\n", true},
        {"the key in another section", "[Other]\r\nKey=1\r\n", true},
        {"the key", "[]\r\nKey=5\r\n", false},
        {"the key in other letter case", "[]\r\nKEY=5\r\n", false},
        {"the key with an empty value", "[]\r\nKey=\r\n", false},
        {"the key with blanks around it", "[]\r\n  Key  =  7  \r\n", false},
        {"a value like the marker's ends", "[]\r\nKey=*\r\n", false},
        {"a long value", "[]\r\nKey=*****************\r\n", false},
    };
    for (const Presence& c : cases) {
        std::filesystem::remove(FilePath());
        if (c.file != nullptr) {
            PutFile(c.file);
        }
        EXPECT_EQ(SettingIsMissing(settingsSection, "Key"), c.missing) << c.what;
    }
}

std::vector<PanelKey> panelKeysWritten;

void RecordAndWritePanelKey(PanelKey key) {
    panelKeysWritten.push_back(key);
    WriteIntSetting(settingsSection, panelKeys[key].name, 7);
}

struct WriteBack {
    const char* what;
    const char* file;  // nullptr: no file
    std::vector<PanelKey> written;
    const char* after;
};

const std::string kCellSizeLine = std::string(kCellSize) + "=";
const std::string kFlipPeriodLine = std::string(kFlipPeriod) + "=";

TEST_F(SettingsTest, WriteBackWritesOnlyTheMissingKeysInWriteOrder) {
    const std::string both = "[]\r\n" + kFlipPeriodLine + "30\r\n" + kCellSizeLine + " 12 \r\n";
    const std::string flipOnly = "[]\r\n" + kFlipPeriodLine + "0\r\n";
    const std::string cellEmpty = "; settings\r\n[]\r\n" + kCellSizeLine + "\r\n";
    const WriteBack cases[] = {
        {"no file",
         nullptr,
         {PANEL_CELL_SIZE, PANEL_FLIP_PERIOD},
         "[]\r\n\x83\x54\x83\x43\x83\x59=7\r\n\x83\x58\x83\x73\x81\x5B\x83\x68=7\r\n"},
        {"both keys stand, untouched to the byte", both.c_str(), {}, both.c_str()},
        {"one key stands", flipOnly.c_str(), {PANEL_CELL_SIZE}, nullptr},
        {"an empty value stands", cellEmpty.c_str(), {PANEL_FLIP_PERIOD}, nullptr},
    };
    for (const WriteBack& c : cases) {
        std::filesystem::remove(FilePath());
        if (c.file != nullptr) {
            PutFile(c.file);
        }
        panelKeysWritten.clear();
        WriteBackMissingSettings(panelKeys, panelWriteOrder, RecordAndWritePanelKey);
        EXPECT_EQ(panelKeysWritten, c.written) << c.what;
        if (c.after != nullptr) {
            EXPECT_EQ(FileBytes(), c.after) << c.what;
        }
    }
    // The standing values kept theirs beside the written ones.
    std::filesystem::remove(FilePath());
    PutFile(flipOnly);
    WriteBackMissingSettings(panelKeys, panelWriteOrder, RecordAndWritePanelKey);
    EXPECT_EQ(GetPrivateProfileIntA("", kFlipPeriod, 1000, "control.ini"), 0u);
    EXPECT_EQ(GetPrivateProfileIntA("", kCellSize, 50, "control.ini"), 7u);
}

// The bytes that this process read and wrote through the system since the last call (the
// kernel's own count, /proc/self/io): a replace of control.ini reads and writes it whole.
class ByteCount {
  public:
    ByteCount() { Take(); }

    struct Moved {
        long long read = 0;
        long long written = 0;
    };
    Moved Take() {
        const Moved now = Now();
        const Moved since{now.read - last_.read, now.written - last_.written};
        last_ = now;
        return since;
    }

  private:
    static Moved Now() {
        std::ifstream io("/proc/self/io");
        Moved m;
        std::string name;
        long long value = 0;
        while (io >> name >> value) {
            if (name == "rchar:") {
                m.read = value;
            } else if (name == "wchar:") {
                m.written = value;
            }
        }
        EXPECT_GT(m.read, 0) << "/proc/self/io gives no count";
        return m;
    }
    Moved last_;
};

void WriteTerminalDefault(TerminalKey key) {
    const SettingKey& setting = terminalKeys[key];
    if (setting.form == SETTING_UNSIGNED) {
        WriteIntSetting(settingsSection, setting.name, setting.defaultValue);
    } else {
        WritePrivateProfileStringA(settingsSection, setting.name, setting.defaultText,
                                   settingsFile);
    }
}

TEST_F(SettingsTest, TheWriteBackReplacesTheFileOnceWhateverItLacks) {
    // A large file of another program's sections, which each replace copies whole.
    std::string others = "; kept\r\n[elsewhere]\r\n";
    for (int i = 0; i < 20000; ++i) {
        others += "Other" + std::to_string(i) + "=" + std::string(40, 'v') + "\r\n";
    }
    struct Case {
        const char* what;
        std::string file;
    };
    const Case cases[] = {
        {"no key of the saver", others},
        {"one key stands", others + "[]\r\nType Speed=7\r\n"},
    };
    for (const Case& c : cases) {
        PutFile(c.file);
        const long long size = static_cast<long long>(c.file.size());
        ByteCount bytes;
        WriteBackMissingSettings(terminalKeys, terminalWriteOrder, WriteTerminalDefault);
        // One replace reads the file once and writes it once; each further one would move
        // the whole file again.
        const ByteCount::Moved moved = bytes.Take();
        EXPECT_LT(moved.read, 2 * size) << c.what << ": the file was read more than once";
        EXPECT_GE(moved.written, size) << c.what << ": the file was not written";
        EXPECT_LT(moved.written, 2 * size) << c.what << ": the file was written more than once";
        for (const SettingKey& key : terminalKeys) {
            EXPECT_FALSE(SettingIsMissing(settingsSection, key.name)) << c.what << ", " << key.name;
        }
        EXPECT_EQ(FileBytes().rfind(others, 0), 0u) << c.what << ": the other lines changed";
        EXPECT_EQ(GetPrivateProfileIntA("", "Type Speed", 0, "control.ini"),
                  c.file == others ? 100u : 7u)
            << c.what;
        // With every key standing, nothing of the file is written.
        bytes.Take();
        WriteBackMissingSettings(terminalKeys, terminalWriteOrder, WriteTerminalDefault);
        EXPECT_LT(bytes.Take().written, size)
            << c.what << ": a file that lacks nothing was written";
    }
}

// How the keys are offered on the command line and in the daemon's settings tool.
std::string DerivedOptionName(const char* keyName) {
    std::string out;
    for (const char* p = keyName; *p != '\0'; ++p) {
        out += *p == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    }
    return out;
}

bool IsAscii(const char* text) {
    for (const char* p = text; *p != '\0'; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80) {
            return false;
        }
    }
    return true;
}

TEST_F(SettingsTest, EveryKeyIsOfferedByAnOptionOfItsOwnWithItsDefaultInRange) {
    for (const SaverKeyTable& table : saverKeyTables) {
        std::vector<std::string> names = {"root", "window-id", "help", "version"};
        for (std::size_t i = 0; i < table.count; ++i) {
            const SettingKey& key = table.keys[i];
            const SettingOption& option = key.option;
            const std::string where = std::string(table.saver) + " " + DerivedOptionName(key.name);
            ASSERT_NE(option.name, nullptr) << where;
            ASSERT_NE(option.label, nullptr) << where;
            EXPECT_TRUE(IsAscii(option.name)) << where;
            EXPECT_GT(std::strlen(option.label), 0u) << where;
            // The ASCII keys' options are their names; panel's Japanese keys have their own.
            if (IsAscii(key.name)) {
                EXPECT_EQ(option.name, DerivedOptionName(key.name)) << where;
            }
            EXPECT_EQ(std::find(names.begin(), names.end(), option.name), names.end())
                << where << ": the option is taken";
            names.emplace_back(option.name);
            switch (option.control) {
                case CONTROL_NUMBER:
                    EXPECT_EQ(key.form, SETTING_UNSIGNED) << where;
                    EXPECT_LT(option.low, option.high) << where;
                    EXPECT_GE(static_cast<UINT>(key.defaultValue), option.low) << where;
                    EXPECT_LE(static_cast<UINT>(key.defaultValue), option.high) << where;
                    break;
                case CONTROL_CHECK:
                    EXPECT_EQ(key.form, SETTING_UNSIGNED) << where;
                    EXPECT_TRUE(key.defaultValue == 0 || key.defaultValue == 1) << where;
                    break;
                case CONTROL_CHOICE: {
                    EXPECT_EQ(key.form, SETTING_UNSIGNED) << where;
                    ASSERT_GT(option.choiceCount, 1) << where;
                    int defaults = 0;
                    for (int c = 0; c < option.choiceCount; ++c) {
                        defaults += static_cast<INT>(option.choices[c].value) == key.defaultValue;
                    }
                    EXPECT_EQ(defaults, 1) << where;
                    break;
                }
                case CONTROL_TEXT:
                case CONTROL_FILE:
                    EXPECT_EQ(key.form, SETTING_TEXT) << where;
                    break;
                case CONTROL_COLOUR:
                    EXPECT_EQ(key.form, SETTING_SIGNED) << where;
                    break;
            }
        }
    }
}

// Values given for one run: read in place of the file's, never written back.
class GivenSettingsTest : public SettingsTest {
  protected:
    void TearDown() override {
        ClearSettingOverrides();
        SettingsTest::TearDown();
    }
};

TEST_F(GivenSettingsTest, AGivenValueStandsInForTheFilesAndTheDefault) {
    PutFile("[]\r\nNumber=7\r\nFile Name=C:\\SCRIPT.TXT\r\n");
    EXPECT_EQ(ReadIntSetting(holeKeys[HOLE_NUMBER]), 7u);
    EXPECT_EQ(ReadIntSetting(holeKeys[HOLE_CYCLE]), 60000u);
    ASSERT_TRUE(OverrideSetting(holeKeys[HOLE_NUMBER], "3"));
    ASSERT_TRUE(OverrideSetting(holeKeys[HOLE_CYCLE], "4294967295"));
    ASSERT_TRUE(OverrideSetting(terminalKeys[TERMINAL_FILE_NAME], "/tmp/given.txt"));
    EXPECT_EQ(ReadIntSetting(holeKeys[HOLE_NUMBER]), 3u);
    EXPECT_EQ(ReadIntSetting(holeKeys[HOLE_CYCLE]), 4294967295u);
    EXPECT_EQ(ReadIntSetting(holeKeys[HOLE_TYPE]), 1u);  // not given: the default
    char text[MAX_PATH];
    ReadTextSetting(terminalKeys[TERMINAL_FILE_NAME], text);
    EXPECT_STREQ(text, "/tmp/given.txt");
    // A second value for a key replaces the first.
    ASSERT_TRUE(OverrideSetting(holeKeys[HOLE_NUMBER], "5"));
    EXPECT_EQ(ReadIntSetting(holeKeys[HOLE_NUMBER]), 5u);
    ClearSettingOverrides();
    EXPECT_EQ(ReadIntSetting(holeKeys[HOLE_NUMBER]), 7u);
    EXPECT_EQ(FileBytes(), "[]\r\nNumber=7\r\nFile Name=C:\\SCRIPT.TXT\r\n");
}

TEST_F(GivenSettingsTest, AGivenTextIsCutToTheKeysBufferAsTheFilesWouldBe) {
    ASSERT_TRUE(OverrideSetting(terminalKeys[TERMINAL_FONT_NAME], std::string(40, 'f').c_str()));
    char name[32];
    ReadTextSetting(terminalKeys[TERMINAL_FONT_NAME], name);
    EXPECT_EQ(std::string(name), std::string(31, 'f'));
}

TEST_F(GivenSettingsTest, TheWriteBackSkipsAGivenKeyThatTheFileLacks) {
    PutFile("[]\r\n");
    ASSERT_TRUE(OverrideSetting(panelKeys[PANEL_CELL_SIZE], "12"));
    EXPECT_FALSE(SettingIsMissing(settingsSection, panelKeys[PANEL_CELL_SIZE].name));
    EXPECT_TRUE(SettingIsMissing(settingsSection, panelKeys[PANEL_FLIP_PERIOD].name));
    static std::vector<PanelKey> written;
    written.clear();
    void (*note)(PanelKey) = [](PanelKey key) { written.push_back(key); };
    WriteBackMissingSettings(panelKeys, panelWriteOrder, note);
    EXPECT_EQ(written, std::vector<PanelKey>{PANEL_FLIP_PERIOD});
}

}  // namespace
