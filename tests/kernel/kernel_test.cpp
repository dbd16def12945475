// Kernel services: command line, code page stepping, version, formatting, modules.
#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <cstring>
#include <string>

#include "message_log.h"

namespace {

// Checks the kernel services one call at a time against fixed expected results, many of them held
// in tables. The fixture clears both environment variables and then resets the layer, before and
// after each test, so a test starts from the defaults and leaves no setting behind. Parameterised
// suites turn each table row into a test of its own. A test that changes the code page has to
// reset the layer again before the change counts, while the platform variable is expected to work
// without that.
class KernelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The variables go before the reset, because the layer reads the code page when it starts;
        // the other way round it would keep the old page.
        unsetenv("SAVER_PLATFORM");
        unsetenv("SAVER_CODEPAGE");
        plat::test::Reset();
    }
    void TearDown() override {
        unsetenv("SAVER_PLATFORM");
        unsetenv("SAVER_CODEPAGE");
        plat::test::Reset();
    }
};

struct QuoteCase {
    std::vector<std::string> argv;
    std::string line;
};

// GoogleTest finds this overload through the namespace of QuoteCase and prints it in failure
// messages, instead of the raw bytes of the object.
void PrintTo(const QuoteCase& c, std::ostream* os) {
    *os << "line " << c.line;
}

class CommandLineQuoting : public KernelTest, public ::testing::WithParamInterface<QuoteCase> {};

TEST_P(CommandLineQuoting, ArgumentsAreQuotedTheWindowsWay) {
    plat::test::SetCommandLineArgs(GetParam().argv);
    EXPECT_STREQ(GetCommandLineA(), GetParam().line.c_str());
}

// An argument is put in quotes only when it is empty or holds a space or a tab. A quote inside
// gets a backslash in front, and backslashes are doubled only where a quote follows them, the
// closing one included. So x, two backslashes, a quote and y become x, five backslashes, a quote
// and y: four for the doubled pair, one for the quote itself. A single backslash between letters
// stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineQuoting,
    ::testing::Values(
        QuoteCase{{"gravwell", "/s"}, "gravwell /s"},
        QuoteCase{{"/opt/my savers/gravwell", "/p", "123"}, "\"/opt/my savers/gravwell\" /p 123"},
        QuoteCase{{"prog", ""}, "prog \"\""}, QuoteCase{{"prog", "a\tb"}, "prog \"a\tb\""},
        QuoteCase{{"prog", "say \"hi\""}, "prog \"say \\\"hi\\\"\""},
        QuoteCase{{"prog", "a\"b"}, "prog a\\\"b"},
        QuoteCase{{"prog", "back\\slash"}, "prog back\\slash"},
        QuoteCase{{"prog", "dir with\\"}, "prog \"dir with\\\\\""},
        QuoteCase{{"prog", "x\\\\\"y"}, "prog x\\\\\\\\\\\"y"}, QuoteCase{{"prog"}, "prog"}));

// A null codePage leaves the default in force. The last offset stands twice in a row that moves at
// all, because the step that stays in place is recorded too.
struct StepCase {
    const char* codePage;
    std::string text;
    std::vector<int> offsets;  // where CharNextA lands, step by step, up to the end
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "code page " << (c.codePage ? c.codePage : "default") << ", " << c.text.size()
        << " bytes";
}

class CharStepping : public KernelTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CharStepping, CharNextStepsWholeCharactersAndStopsAtTheEnd) {
    const StepCase& c = GetParam();
    if (c.codePage != nullptr) {
        setenv("SAVER_CODEPAGE", c.codePage, 1);
        // Without this reset the layer would go on with the page it read in SetUp.
        plat::test::Reset();
    }
    std::vector<int> seen;
    const char* p = c.text.c_str();
    // A text of n bytes allows at most n moves and one step that stays, so n + 1 rounds are
    // enough: "ab" gives 1, 2, 2. The bound also ends the loop if CharNextA never came to rest.
    for (std::size_t guard = 0; guard <= c.text.size(); ++guard) {
        const char* next = CharNextA(p);
        // Recorded before the test for standing still, so that the empty text gives {0} and not an
        // empty list.
        seen.push_back(static_cast<int>(next - c.text.c_str()));
        if (next == p) {
            break;
        }
        p = next;
    }
    EXPECT_EQ(seen, c.offsets);
}

// The long 932 row has six bytes: 82 A0 is one character, then the letter a, then E0 40, then A0
// alone, which gives 2, 3, 5, 6 and the 6 that repeats. Its literal is split after \xA0 because
// the letter a is a hex digit and would otherwise be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharStepping,
    ::testing::Values(StepCase{nullptr, "ab", {1, 2, 2}},
                      // In 1252 0x82 is a character of its own.
                      StepCase{nullptr, "\x82\x60z", {1, 2, 3, 3}},
                      // In 932 0x82 and 0xE0 lead two-byte characters; 0xA0 (half-width) does not.
                      StepCase{"932",
                               "\x82\xA0"
                               "a\xE0\x40\xA0",
                               {2, 3, 5, 6, 6}},
                      // A lead byte just before the end does not take the terminator with it.
                      StepCase{"932", "a\x82", {1, 2, 2}}, StepCase{"932", "", {0}}));

// The code page is read when the layer starts: a change of the variable afterwards is seen
// only by the next start.
TEST_F(KernelTest, CodePageComesFromTheEnvironmentAtTheLayersStart) {
    EXPECT_EQ(GetACP(), 1252u);
    setenv("SAVER_CODEPAGE", "932", 1);
    EXPECT_EQ(GetACP(), 1252u);
    EXPECT_FALSE(IsDBCSLeadByte(0x81));
    plat::test::Reset();
    EXPECT_EQ(GetACP(), 932u);
    EXPECT_TRUE(IsDBCSLeadByte(0x81));
    EXPECT_FALSE(IsDBCSLeadByte(0x80));
    // Removing the variable goes unnoticed until the next reset, just as setting it does.
    unsetenv("SAVER_CODEPAGE");
    EXPECT_EQ(GetACP(), 932u);
    plat::test::Reset();
    EXPECT_EQ(GetACP(), 1252u);
}

TEST_F(KernelTest, CodePageThatIsNoNumberOfOneTo65535IsTheDefault) {
    // The whole text has to be a number in range: "932x" fails although it starts with a valid
    // page, "0" and "65536" lie one step outside each end, and the last one is too large even for
    // a 64-bit integer.
    for (const char* named : {"", "junk", "932x", "0", "65536", "-932", "99999999999999999999"}) {
        setenv("SAVER_CODEPAGE", named, 1);
        plat::test::Reset();
        EXPECT_EQ(GetACP(), 1252u) << '"' << named << '"';
    }
    // The upper end belongs to the range, and GetACP gives the number back unchanged.
    setenv("SAVER_CODEPAGE", "65535", 1);
    plat::test::Reset();
    EXPECT_EQ(GetACP(), 65535u);
}

// The size is what the caller claims to have room for, and platformId is what the record must hold
// after the call; 77 there means the record was left alone.
struct VersionCase {
    const char* platform;
    DWORD size;
    BOOL ok;
    DWORD platformId;
};

void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << (c.platform ? c.platform : "default") << " size " << c.size;
}

class Version : public KernelTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(Version, SizeAndFamily) {
    const VersionCase& c = GetParam();
    if (c.platform != nullptr) {
        setenv("SAVER_PLATFORM", c.platform, 1);
    }
    OSVERSIONINFOEXA info{};
    // The call learns from this field which of the two records it was given, so it has to be set
    // before the call.
    info.dwOSVersionInfoSize = c.size;
    // A marker that is neither family's value, to show whether a refused call wrote to the field.
    info.dwPlatformId = 77;
    EXPECT_EQ(GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)), c.ok);
    EXPECT_EQ(info.dwPlatformId, c.platformId);
}

// The size has to match exactly: 147 and 149 are refused, not rounded to 148. The longer record of
// 156 bytes is accepted for the NT family only, so "9x" with 156 fails while "9x" with 148
// succeeds.
INSTANTIATE_TEST_SUITE_P(Cases, Version,
                         ::testing::Values(VersionCase{nullptr, 148, TRUE, VER_PLATFORM_WIN32_NT},
                                           VersionCase{"9x", 148, TRUE, VER_PLATFORM_WIN32_WINDOWS},
                                           VersionCase{"nt", 148, TRUE, VER_PLATFORM_WIN32_NT},
                                           VersionCase{nullptr, 156, TRUE, VER_PLATFORM_WIN32_NT},
                                           VersionCase{"9x", 156, FALSE, 77},
                                           VersionCase{nullptr, 147, FALSE, 77},
                                           VersionCase{nullptr, 0, FALSE, 77},
                                           VersionCase{"9x", 149, FALSE, 77}));

// The rows with 148 and 156 above rest on these sizes. Five 4-byte fields and 128 characters make
// 148; the extended record adds three 2-byte fields and two single bytes.
TEST_F(KernelTest, VersionRecordIsOfTheDocumentedSize) {
    EXPECT_EQ(sizeof(OSVERSIONINFOA), 148u);
    EXPECT_EQ(sizeof(OSVERSIONINFOEXA), 156u);
}

// Passes its arguments on as a va_list, so wvsprintfA is tested here and wsprintfA in the length
// test. The buffer is larger than the 1024 bytes at which formatting stops. The returned count
// must equal the text's length without the terminator.
std::string Format(const char* fmt, ...) {
    char buffer[1100];
    va_list args;
    va_start(args, fmt);
    int n = wvsprintfA(buffer, fmt, args);
    va_end(args);
    EXPECT_EQ(n, static_cast<int>(std::strlen(buffer)));
    return buffer;
}

TEST_F(KernelTest, FormatsTheDocumentedConversions) {
    EXPECT_EQ(Format("%u", 4294967295u), "4294967295");
    EXPECT_EQ(Format("%d|%i", -42, 17), "-42|17");
    EXPECT_EQ(
        Format("%ld|%lu", static_cast<LONG>(-2147483647 - 1), static_cast<DWORD>(3000000000u)),
        "-2147483648|3000000000");
    EXPECT_EQ(Format("%x|%X|%#x", 0xBEEFu, 0xBEEFu, 255u), "beef|BEEF|0xff");
    EXPECT_EQ(Format("%s=%c%%", "key", 'v'), "key=v%");
    // The sign counts towards the width and comes before the zeros: -42 in five places is -0042.
    EXPECT_EQ(Format("[%5d][%-5d][%05d][%05d]", 42, 42, 42, -42), "[   42][42   ][00042][-0042]");
    EXPECT_EQ(Format("[%.2s][%4s][%08X]", "abcdef", "ab", 0x1Fu), "[ab][  ab][0000001F]");
    EXPECT_EQ(Format("%s", static_cast<const char*>(nullptr)), "(null)");
    // An unknown conversion loses its percent sign and keeps its letter, and a percent sign at the
    // very end gives nothing.
    EXPECT_EQ(Format("%q%"), "q");
}

TEST_F(KernelTest, FormattingStopsAt1024Bytes) {
    std::string longText(2000, 'x');
    char buffer[1100];
    // The limit of 1024 includes the terminator, which leaves 1023 characters of the 2000.
    EXPECT_EQ(wsprintfA(buffer, "%s", longText.c_str()), 1023);
    EXPECT_EQ(std::strlen(buffer), 1023u);
}

INT_PTR WINAPI FakeHelper() {
    return 1;
}

TEST_F(KernelTest, CarriedModulesAreFoundByNameWithoutCase) {
    EXPECT_EQ(LoadLibraryA("HELPER.CPL"), nullptr);
    // The handle returned here is the one that a later load by name must give.
    HMODULE added = plat::test::AddModule(
        "HELPER.CPL", {{"HelperFunction", reinterpret_cast<FARPROC>(FakeHelper)}});
    EXPECT_EQ(GetModuleHandleA("HELPER.CPL"), nullptr);  // carried, not loaded
    HMODULE loaded = LoadLibraryA("helper.cpl");
    ASSERT_EQ(loaded, added);
    EXPECT_EQ(GetModuleHandleA("Helper.Cpl"), added);
    EXPECT_EQ(GetProcAddress(loaded, "HelperFunction"), reinterpret_cast<FARPROC>(FakeHelper));
    // Function names are compared with their case, unlike module names.
    EXPECT_EQ(GetProcAddress(loaded, "helperfunction"), nullptr);
    EXPECT_EQ(GetProcAddress(loaded, "Other"), nullptr);
    // One load counts once; the GetModuleHandleA calls in between add nothing to the count.
    EXPECT_EQ(plat::test::ModuleLoadCount("HELPER.CPL"), 1);
    EXPECT_TRUE(FreeLibrary(loaded));
    EXPECT_EQ(plat::test::ModuleLoadCount("HELPER.CPL"), 0);
    EXPECT_EQ(GetModuleHandleA("HELPER.CPL"), nullptr);
    // The count is already 0, so a second release is refused.
    EXPECT_FALSE(FreeLibrary(loaded));
}

// The system's password services come with the layer, as they do with the system.
TEST_F(KernelTest, ThePasswordServicesAreCarriedAndNotLoaded) {
    const struct {
        const char* module;
        const char* function;
    } services[] = {{"PASSWORD.CPL", "VerifyScreenSavePwd"}, {"MPR.DLL", "PwdChangePasswordA"}};
    for (const auto& service : services) {
        EXPECT_EQ(GetModuleHandleA(service.module), nullptr) << service.module;
        HMODULE loaded = LoadLibraryA(service.module);
        ASSERT_NE(loaded, nullptr) << service.module;
        EXPECT_NE(GetProcAddress(loaded, service.function), nullptr) << service.function;
        EXPECT_TRUE(FreeLibrary(loaded));
    }
}

TEST_F(KernelTest, AModuleNameWithoutExtensionMeansDll) {
    // Added with true, the module is found by GetModuleHandleA without a LoadLibraryA first,
    // unlike HELPER.CPL in the test above.
    HMODULE imm = plat::test::AddModule("IMM32.DLL", {}, true);
    EXPECT_EQ(GetModuleHandleA("imm32"), imm);
    EXPECT_EQ(GetModuleHandleA("IMM32.DLL"), imm);
    EXPECT_EQ(GetModuleHandleA("MPR.DLL"), nullptr);
}

TEST_F(KernelTest, TheProgramModuleIsAlwaysThere) {
    HMODULE program = GetModuleHandleA(nullptr);
    EXPECT_NE(program, nullptr);
    EXPECT_EQ(GetModuleHandleA(nullptr), program);
}

TEST_F(KernelTest, LengthOfStrings) {
    EXPECT_EQ(lstrlenA("abc"), 3);
    EXPECT_EQ(lstrlenA(""), 0);
    EXPECT_EQ(lstrlenA(nullptr), 0);
}

TEST_F(KernelTest, ExitProcessEndsWithTheCodeModulo256) {
    // EXPECT_EXIT runs the call in a child process, so the test program itself goes on. As an
    // unsigned value -1 is 4294967295, whose lowest byte is 255.
    EXPECT_EXIT(ExitProcess(static_cast<UINT>(-1)), ::testing::ExitedWithCode(255), "");
    EXPECT_EXIT(ExitProcess(0), ::testing::ExitedWithCode(0), "");
}

TEST_F(KernelTest, MulDivRoundsHalvesAwayFromZeroAndFailsWithMinusOne) {
    struct Case {
        int number, numerator, denominator, result;
    };
    // Halves move away from zero on both sides: 3 * 1 / -2 is -1.5 and gives -2. With 0x40000000 *
    // 4 the product is 2^32; divided by 2 it is 2^31, one more than an int holds, so the result is
    // -1. That value is also a proper result, as in the row -1 * 1 / 2, so it does not prove a
    // failure by itself.
    const Case cases[] = {
        {12, 96, 72, 16},
        {11, 96, 72, 15},  // 14.67
        {15, 72, 96, 11},
        {13, 72, 96, 10},  // 11.25, 9.75
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {3, 1, -2, -2},
        {-3, -1, 2, 2},
        {0x40000000, 4, 2, -1},          // the result does not fit
        {0x40000000, 4, 4, 0x40000000},  // the product does, through 64 bits
        {5, 7, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

}  // namespace
