// The Linux programs' command line: the XScreenSaver daemon's options beside the Windows
// switches, the settings given for one run and what is refused, the arguments taken apart
// as the layer joined them, the usage text and the settings tool's description, over a small
// key table that has a key of every kind.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/command_arguments.h"
#include "host/host_options.h"
#include "host/setting_value.h"
#include "host/settings_manual.h"
#include "host/settings_tool_description.h"
#include "host/usage.h"
#include "kernel/command_line.h"

namespace {

// The values need not match array positions. The tests expect each value beside its label in the
// usage text ("1 Round, 2 Square") and as part of an option id in the settings tool's description
// ("shape-1").
constexpr SettingChoice kShapes[] = {{1, "Round"}, {2, "Square"}};

// Count carries a complaint text and its range is enforced on the command line, so 11 is refused.
// Delay has none: 60000 bounds the settings tool's control, yet a run accepts 4294967295. A text
// key's size counts the terminating null, so the 8 of Font Name takes "Courier" (7 bytes) and
// refuses "Helvetica" (9). Changing an entry here changes what the usage, manual and description
// tests below must expect.
constexpr SettingKey kKeys[] = {
    {"Count", SETTING_UNSIGNED, 3, nullptr, 0,
     NumberOption("count", "Count", 1, 10, "Count must be 1 - 10")},
    {"Delay", SETTING_UNSIGNED, 100, nullptr, 0, NumberOption("delay", "Delay", 0, 60000)},
    {"Shape", SETTING_UNSIGNED, 1, nullptr, 0, ChoiceOption("shape", "Shape", kShapes)},
    {"Fill", SETTING_UNSIGNED, 1, nullptr, 0, CheckOption("fill", "Fill")},
    {"Glow", SETTING_UNSIGNED, 0, nullptr, 0, CheckOption("glow", "Glow")},
    {"Font Name", SETTING_TEXT, 0, "System", 8, TextOption(CONTROL_TEXT, "font-name", "Font")},
    {"Script", SETTING_TEXT, 0, "", MAX_PATH, TextOption(CONTROL_FILE, "script", "Script")},
    {"Ink", SETTING_SIGNED, 0, "0", signedSettingBufferSize,
     TextOption(CONTROL_COLOUR, "ink", "Ink")},
};

// The angle brackets and the ampersand in the last text are there for the XML test, which expects
// them escaped. The key count is taken from the array, so a key added to it is included without a
// further edit.
const ProgramDescription kProgram = {
    "demo", "Demo", "9.8.7", "shows a demo", "Draws <things> & more.",
    kKeys,  static_cast<int>(std::size(kKeys))};

// The name also becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores. The settings are compared for every action, even a refusal, which still reports
// what was read before it.
struct CommandCase {
    const char* name;
    std::vector<std::string> arguments;
    // The text of XSCREENSAVER_WINDOW, or null when the daemon gave none. An empty text counts as
    // none too: the run then takes the whole screen.
    const char* daemonWindow;
    HostAction action;
    const char* tail;      // HOST_RUN: what the Windows grammar reads
    const char* settings;  // "Key=value;" for each setting given, in order
    const char* complaint;  // a part of the one line for standard error, or null for none
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

// Joins with single blanks and no quoting, so the ends of an argument that itself holds blanks are
// lost. The tests of the switches need just this plain form; quoting is tested separately through
// QuoteCommandLine.
std::string Joined(const std::vector<std::string>& arguments) {
    std::string out;
    for (const std::string& argument : arguments) {
        out += (out.empty() ? "" : " ") + argument;
    }
    return out;
}

class HostCommandLine : public testing::TestWithParam<CommandCase> {};

TEST_P(HostCommandLine, ReadsTheDaemonsOptionsAndLeavesTheRestToTheSwitches) {
    const CommandCase& c = GetParam();
    const std::string tail = Joined(c.arguments);
    // The command line goes in twice. The joined tail is what the switches get unchanged when none
    // of the options is present, while the list keeps the argument boundaries: "/tmp/my
    // script.txt" stays one value there but is two words in the tail.
    const HostCommand command = ReadHostCommand(kProgram, tail.c_str(), c.arguments,
                                                c.daemonWindow);
    EXPECT_EQ(command.action, c.action);
    // For help, version and refusal the table's empty tail is a filler and is not compared.
    if (c.action == HOST_RUN) {
        EXPECT_EQ(command.windowsTail, c.tail);
    }
    // Flattens the settings in the order given and keeps repeats, so "--delay 5 --delay 6" must
    // give "Delay=5;Delay=6;" and not just the last value.
    std::string settings;
    for (const GivenSetting& given : command.settings) {
        settings += std::string(given.key->name) + "=" + given.fileText + ";";
    }
    EXPECT_EQ(settings, c.settings);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    if (c.complaint == nullptr) {
        EXPECT_TRUE(command.complaints.empty()) << command.complaints.front();
    } else {
        // This has to be an ASSERT: it leaves the test when the count is wrong, before the lines
        // below index the first complaint.
        ASSERT_EQ(command.complaints.size(), 1u);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(command.complaints[0].rfind("demo: ", 0), 0u) << command.complaints[0];
        EXPECT_NE(command.complaints[0].find(c.complaint), std::string::npos)
            << command.complaints[0];
    }
}

// Two kinds of failure are told apart. A bad value for a setting keeps HOST_RUN, drops that
// setting and adds a complaint, so the saver still starts. A missing value, a bad window id or
// settings without a run give HOST_REFUSE. Window ids may be hex or decimal but reach the switches
// in decimal: 0x1F becomes "/p 31". Colours are stored with red in the lowest byte: #102030 is 16
// + 32 * 256 + 48 * 65536 = 3153936. A colour of 4294967295 wraps to -1 because the key is signed.
const CommandCase kCommands[] = {
    // Without one of the options the tail goes to the switches as it came.
    {"Empty", {}, nullptr, HOST_RUN, "", "", nullptr},
    {"WindowsSwitch", {"/p", "12"}, nullptr, HOST_RUN, "/p 12", "", nullptr},
    {"DashesBeforeASwitch", {"--/", "/s"}, nullptr, HOST_RUN, "--/ /s", "", nullptr},
    {"LongSpellingOfS", {"--scr"}, nullptr, HOST_RUN, "--scr", "", nullptr},
    {"UnknownLongOption", {"--speed", "3"}, nullptr, HOST_RUN, "--speed 3", "", nullptr},
    // The daemon's window, else the whole screen.
    {"RootAlone", {"--root"}, nullptr, HOST_RUN, "/s", "", nullptr},
    {"RootWithEmptyDaemonWindow", {"--root"}, "", HOST_RUN, "/s", "", nullptr},
    {"RootInTheDaemonsWindow", {"-root"}, "0x1F", HOST_RUN, "/p 31", "", nullptr},
    {"RootInADecimalDaemonWindow", {"--root"}, "4242", HOST_RUN, "/p 4242", "", nullptr},
    {"RootWithABadDaemonWindow", {"--root"}, "window", HOST_REFUSE, "", "",
     "XSCREENSAVER_WINDOW=window: not a window id"},
    {"WindowIdHex", {"--window-id", "0x10"}, nullptr, HOST_RUN, "/p 16", "", nullptr},
    {"WindowIdOneDash", {"-window-id", "42"}, nullptr, HOST_RUN, "/p 42", "", nullptr},
    {"WindowIdEquals", {"--window-id=0X2a"}, nullptr, HOST_RUN, "/p 42", "", nullptr},
    {"WindowIdLargest", {"--window-id", "0xFFFFFFFF"}, nullptr, HOST_RUN, "/p 4294967295", "",
     nullptr},
    {"WindowIdWinsOverRoot", {"--root", "--window-id", "0x10"}, "0x20", HOST_RUN, "/p 16", "",
     nullptr},
    {"WindowIdWinsOverASwitch", {"/p", "5", "--window-id", "0x7"}, nullptr, HOST_RUN, "/p 7",
     "", nullptr},
    {"WindowIdTooLarge", {"--window-id", "0x100000000"}, nullptr, HOST_REFUSE, "", "",
     "not a window id"},
    {"WindowIdNotANumber", {"--window-id", "12ab"}, nullptr, HOST_REFUSE, "", "",
     "not a window id"},
    {"WindowIdWithoutValue", {"--window-id"}, nullptr, HOST_REFUSE, "", "", "needs a value"},
    {"Help", {"--help"}, nullptr, HOST_HELP, "", "", nullptr},
    {"HelpShort", {"-h"}, nullptr, HOST_HELP, "", "", nullptr},
    {"HelpAfterASwitch", {"/s", "-help"}, nullptr, HOST_HELP, "", "", nullptr},
    {"Version", {"--version"}, nullptr, HOST_VERSION, "", "", nullptr},
    // Settings for a run.
    {"SettingWithASwitch", {"/s", "--count", "4"}, nullptr, HOST_RUN, "/s", "Count=4;", nullptr},
    {"SettingsWithRoot", {"--root", "--count=10", "--delay", "4294967295"}, nullptr, HOST_RUN,
     "/s", "Count=10;Delay=4294967295;", nullptr},
    {"LaterValueOfAKey", {"--root", "--delay", "5", "--delay", "6"}, nullptr, HOST_RUN, "/s",
     "Delay=5;Delay=6;", nullptr},
    {"CheckedRangeAbove", {"--root", "--count", "11"}, nullptr, HOST_RUN, "/s", "",
     "--count 11: Count must be 1 - 10; control.ini's value stands"},
    {"CheckedRangeBelow", {"--root", "--count", "0"}, nullptr, HOST_RUN, "/s", "",
     "Count must be 1 - 10"},
    {"UncheckedTooLarge", {"--root", "--delay", "4294967296"}, nullptr, HOST_RUN, "/s", "",
     "whole number"},
    {"UncheckedNegative", {"--root", "--delay", "-1"}, nullptr, HOST_RUN, "/s", "",
     "whole number"},
    {"UncheckedEmpty", {"--root", "--delay="}, nullptr, HOST_RUN, "/s", "", "whole number"},
    {"RefusedBesideAccepted", {"--root", "--count", "x", "--shape", "2"}, nullptr, HOST_RUN,
     "/s", "Shape=2;", "Count must be 1 - 10"},
    {"ChoiceNotListed", {"--root", "--shape", "3"}, nullptr, HOST_RUN, "/s", "",
     "Shape is 1 (Round) or 2 (Square)"},
    {"CheckOff", {"--root", "--fill", "0"}, nullptr, HOST_RUN, "/s", "Fill=0;", nullptr},
    {"CheckNotABit", {"--root", "--fill", "yes"}, nullptr, HOST_RUN, "/s", "", "0 (off) or 1"},
    {"TextThatFits", {"--root", "--font-name", "Courier"}, nullptr, HOST_RUN, "/s",
     "Font Name=Courier;", nullptr},
    {"TextTooLong", {"--root", "--font-name", "Helvetica"}, nullptr, HOST_RUN, "/s", "",
     "at most 7 bytes"},
    {"FileWithBlanks", {"--root", "--script", "/tmp/my script.txt"}, nullptr, HOST_RUN, "/s",
     "Script=/tmp/my script.txt;", nullptr},
    {"ColourHexIsRedGreenBlue", {"--root", "--ink", "#102030"}, nullptr, HOST_RUN, "/s", "Ink=3153936;",
     nullptr},
    {"ColourDecimal", {"--root", "--ink", "16777215"}, nullptr, HOST_RUN, "/s", "Ink=16777215;",
     nullptr},
    {"ColourAsTheFileWritesIt", {"--root", "--ink", "4294967295"}, nullptr, HOST_RUN, "/s",
     "Ink=-1;", nullptr},
    {"ColourNegative", {"--root", "--ink", "-1"}, nullptr, HOST_RUN, "/s", "Ink=-1;", nullptr},
    {"ColourShortHex", {"--root", "--ink", "#12345"}, nullptr, HOST_RUN, "/s", "", "#RRGGBB"},
    {"ColourName", {"--root", "--ink", "red"}, nullptr, HOST_RUN, "/s", "", "#RRGGBB"},
    // Nothing but a run takes settings: the dialog would save them.
    {"SettingsForTheDialog", {"/c", "--count", "2"}, nullptr, HOST_REFUSE, "", "Count=2;",
     "given only to a run"},
    {"SettingsWithoutASwitch", {"--count", "2"}, nullptr, HOST_REFUSE, "", "Count=2;",
     "given only to a run"},
    {"SettingWithoutValue", {"--root", "--count"}, nullptr, HOST_REFUSE, "", "",
     "--count needs a value"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HostCommandLine, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<CommandCase>& info) {
                             // GoogleTest refuses duplicate names and names with other characters
                             // than letters, digits and underscores, so a new case has to keep to
                             // that.
                             return std::string(info.param.name);
                         });

TEST(HostCommandArguments, ComeBackAsTheLayerJoinedThem) {
    // The lists hold what a quoting scheme can lose: blanks, an empty argument, a tab, inner
    // quotes, and backslashes before a quote or at the end, where they would otherwise escape the
    // closing quote.
    const std::vector<std::vector<std::string>> lists = {
        {"program"},
        {"program", "/s"},
        {"program", "a b", "", "x\"y", "back\\\\", "tab\there", "\\\"", "end\\"},
        {"program", "--file-name", "C:\\dir with blanks\\", "--ink", "#000080"},
    };
    for (const std::vector<std::string>& arguments : lists) {
        const std::string line = plat::kernel::QuoteCommandLine(arguments);
        std::vector<std::string> split = SplitCommandTail(line.c_str());
        // The whole list is compared, program name included, so a dropped empty argument or a
        // shifted boundary shows up as a failure.
        EXPECT_EQ(split, arguments) << line;
    }
}

TEST(HostCommandArguments, SplitAtBlanksAndTabsOutsideQuotes) {
    // A run of blanks and tabs is one separator, and those at either end yield no empty arguments.
    EXPECT_EQ(SplitCommandTail("  /p\t 12  "), (std::vector<std::string>{"/p", "12"}));
    // Quotes may open and close in the middle of a word: they are removed and the blank between
    // them is kept, so the word goes on until the blank before "e".
    EXPECT_EQ(SplitCommandTail("a\"b c\"d e"), (std::vector<std::string>{"ab cd", "e"}));
    // An unclosed quote runs to the end of the line and its text is still returned.
    EXPECT_EQ(SplitCommandTail("\"unclosed quote"),
              (std::vector<std::string>{"unclosed quote"}));
    EXPECT_TRUE(SplitCommandTail("").empty());
}

TEST(HostUsage, NamesTheSwitchesTheDaemonsOptionsAndEverySettingWithItsDefault) {
    const std::string usage = UsageText(kProgram);
    EXPECT_EQ(usage.rfind("Usage: demo ", 0), 0u) << usage;
    // Each piece is searched for on its own, so the order of the parts is not tested. Count shows
    // its enforced range; Delay shows its default alone, as a value beyond its control's limits is
    // accepted. An empty text default reads "none".
    for (const char* expected :
         {"demo shows a demo.", "/s ", "/p WINDOW", "/c[:WINDOW]", "/a WINDOW", "--root",
          "--window-id ID", "--help", "--version", "--count N", "Count, 1 to 10 (default 3)",
          "--delay N", "Delay (default 100)", "--shape N", "Shape: 1 Round, 2 Square (default 1)",
          "--fill 0|1", "--font-name TEXT", "Font (default System)", "--script FILE",
          "Script (default none)", "--ink COLOUR", "#RRGGBB"}) {
        EXPECT_NE(usage.find(expected), std::string::npos) << expected << "\n" << usage;
    }
}

TEST(HostUsage, AProgramWithoutKeysHasNoSettingsPart) {
    // Null keys with a count of zero must be accepted. The search covers the whole text, so the
    // summary given here must not contain the word "Settings" itself.
    const ProgramDescription bare = {"bare", "Bare", "1", "does little", "", nullptr, 0};
    EXPECT_EQ(UsageText(bare).find("Settings"), std::string::npos);
}

TEST(SettingsManual, ListsEverySettingAsAnOptionInRoff) {
    const std::string roff = SettingsManualSection(kProgram);
    // Hyphens are expected as \- because roff may set a plain one as a typographic hyphen, which
    // would spoil an option copied from the page. The blank inside the quotes of .BI separates the
    // bold option from its italic value.
    for (const char* expected : {
             ".SS Settings as options\n",
             ".TP\n.BI \\-\\-count \" N\"\nCount, 1 to 10 (default 3).\n",
             ".TP\n.BI \\-\\-fill \" 0|1\"\nFill (default 1).\n",
             ".TP\n.BI \\-\\-font\\-name \" TEXT\"\nFont (default System).\n",
             ".TP\n.BI \\-\\-ink \" COLOUR\"\n",
         }) {
        EXPECT_NE(roff.find(expected), std::string::npos) << expected << "\n" << roff;
    }
}

TEST(SettingsToolDescription, HasTheLabelTheRootOptionAControlPerSettingAndTheDescription) {
    const std::string xml = SettingsToolDescription(kProgram);
    // Adjacent literals join into one expected piece, so the commas decide where a piece ends, and
    // a piece of several lines also checks that they follow each other. Check boxes follow the
    // rule of the choice: Fill defaults to 1 and so has an argument for the unset state, Glow
    // defaults to 0 and has one for the set state.
    for (const char* expected : {
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
             "<screensaver name=\"demo\" _label=\"Demo\">\n",
             "<command arg=\"--root\"/>\n",
             // A narrow range is a slider, a wide one a spin button; each with its default.
             "<number id=\"count\" type=\"slider\" arg=\"--count %\" _label=\"Count\" "
             "_low-label=\"1\" _high-label=\"10\" low=\"1\" high=\"10\" default=\"3\"/>\n",
             "<number id=\"delay\" type=\"spinbutton\" arg=\"--delay %\" _label=\"Delay\" "
             "low=\"0\" high=\"60000\" default=\"100\"/>\n",
             // The default choice writes nothing, so that control.ini keeps the key.
             "<select id=\"shape\">\n"
             "    <option id=\"shape-1\" _label=\"Shape: Round\"/>\n"
             "    <option id=\"shape-2\" _label=\"Shape: Square\" arg-set=\"--shape 2\"/>\n"
             "  </select>\n",
             "<boolean id=\"fill\" _label=\"Fill\" arg-unset=\"--fill 0\"/>\n",
             "<boolean id=\"glow\" _label=\"Glow\" arg-set=\"--glow 1\"/>\n",
             "<string id=\"font-name\" _label=\"Font\" arg=\"--font-name %\"/>\n",
             "<file id=\"script\" _label=\"Script\" arg=\"--script %\"/>\n",
             "<string id=\"ink\" _label=\"Ink (#RRGGBB)\" arg=\"--ink %\"/>\n",
             "<_description>\nDraws &lt;things&gt; &amp; more.\n  </_description>\n"
             "</screensaver>\n",
         }) {
        EXPECT_NE(xml.find(expected), std::string::npos) << expected << "\n" << xml;
    }
}

}  // namespace
