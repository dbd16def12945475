// The test saver program run as the host runs a saver: one child process per
// command line, headless, with the SAVER_* variables of the layer.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "temporary_folder.h"

namespace {

// A program that returns -1 shows 255 here, since the system keeps the low eight bits. A -1 in
// this field therefore means an end by a signal, not a returned -1.
struct ProgramRun {
    int exitCode;  // -1 when the program did not exit by itself
    std::vector<std::string> log;
    std::string errors;
};

// A file that cannot be opened gives an empty text, so a run that never created its log looks the
// same as one that logged nothing.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the program with the arguments and the extra variables (NAME=value).
ProgramRun RunProgram(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& variables,
                      const std::string& program = SHELLTEST_PROGRAM) {
    // The folder holds the log and the error output, so it has to last until both are read below.
    // Each run has its own, which keeps the lines of one run out of the next.
    const support::TemporaryFolder scratch("shelltest-run");
    const char* folder = scratch.Path().c_str();
    const std::string logPath = scratch.Path() + "/messages.log";
    const std::string errorPath = scratch.Path() + "/stderr.txt";
    const pid_t child = fork();
    // The environment is changed after the fork, so the test process and later runs do not see
    // these values.
    if (child == 0) {
        setenv("SAVER_VIDEO", "headless", 1);
        setenv("SAVER_WINDIR", folder, 1);
        setenv("SHELLTEST_LOG", logPath.c_str(), 1);
        // Values inherited from the caller's environment would alter the result. They are cleared
        // before the extra variables are applied, so that a case can still set them.
        unsetenv("SAVER_PLATFORM");
        unsetenv("SAVER_PREVIEW");
        unsetenv("SAVER_RUN_MS");
        unsetenv("SAVER_SNAPSHOT");
        for (const std::string& variable : variables) {
            // putenv keeps the pointer instead of copying the text. The strings stay alive in the
            // caller's vector until execv replaces the process.
            putenv(const_cast<char*>(variable.c_str()));
        }
        // The redirection comes before execv so that the program inherits it. The child leaves
        // through _exit, which skips the exit handlers and buffered output copied from the test
        // process; 100 marks a failed redirection.
        if (freopen(errorPath.c_str(), "w", stderr) == nullptr) {
            _exit(100);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails, since a successful call does not return. The code 101
        // tells this from the program's own results.
        _exit(101);
    }
    int status = 0;
    // The files are read only after the child has ended, when its output is complete.
    waitpid(child, &status, 0);
    ProgramRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}, ReadFile(errorPath)};
    std::istringstream log(ReadFile(logPath));
    for (std::string line; std::getline(log, line);) {
        run.log.push_back(line);
    }
    return run;
}

bool Logged(const ProgramRun& run, const std::string& prefix) {
    for (const std::string& line : run.log) {
        if (line.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

// Where a logged line starts with the prefix; log.size() when none does.
std::size_t LoggedAt(const ProgramRun& run, const std::string& prefix) {
    // Gives the first match, so a message logged repeatedly is placed by its earliest line.
    for (std::size_t i = 0; i < run.log.size(); ++i) {
        if (run.log[i].rfind(prefix, 0) == 0) {
            return i;
        }
    }
    return run.log.size();
}

TEST(ShellProgram, FullScreenRunEndsWithZeroAfterTheKey) {
    const ProgramRun run = RunProgram({"/s"}, {"SAVER_RUN_MS=1000"});
    EXPECT_EQ(run.exitCode, 0);
    const std::size_t create = LoggedAt(run, "message 0001 ");
    const std::size_t key = LoggedAt(run, "message 0100 1B ");
    const std::size_t close = LoggedAt(run, "message 0010 ");
    const std::size_t destroy = LoggedAt(run, "message 0002 ");
    // A missing line has the index log.size(), which is above every real one. The chain of
    // comparisons ending below log.size() therefore proves both the order and that all four lines
    // exist.
    EXPECT_LT(create, key);
    EXPECT_LT(key, close);
    EXPECT_LT(close, destroy);
    EXPECT_LT(destroy, run.log.size());
    EXPECT_TRUE(Logged(run,
                       "window class=WindowsScreenSaverClass title=Screen Saver "
                       "style=86000000 exstyle=00000008 parent=0 client=0,0,1024,768"));
}

TEST(ShellProgram, SaverClassHasTheProgramsIconTheBlackBrushAndNoCursor) {
    // The expected 2B is the sum of the four style flags in hex: 1 + 2 + 8 + 20.
    const ProgramRun run = RunProgram({"/s"}, {"SAVER_RUN_MS=100"});
    EXPECT_EQ(run.exitCode, 0);
    // CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC
    EXPECT_TRUE(Logged(run,
                       "class style=2B procedure=shell instance=program icon=loaded "
                       "cursor=none brush=black"));
}

TEST(ShellProgram, PreviewRunEndsWithZeroWhenTheHostGoes) {
    // SAVER_PREVIEW supplies the host window, whose handle is 1. The saver's window must name it
    // as parent and fill its 152 by 112 client area.
    const ProgramRun run = RunProgram({"/p", "1"}, {"SAVER_PREVIEW=152x112", "SAVER_RUN_MS=1000"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Logged(run,
                       "window class=WindowsScreenSaverClass title=Preview style=42000000 "
                       "exstyle=00000000 parent=1 client=0,0,152,112"));
    EXPECT_TRUE(Logged(run, "message 0002 "));
}

struct TailCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> variables;
    int exitCode;
    const char* logged;  // the start of a line that the run logs, or null for no line at all
};

void PrintTo(const TailCase& c, std::ostream* out) {
    *out << c.name;
}

class ShellProgramTails : public testing::TestWithParam<TailCase> {};

TEST_P(ShellProgramTails, SelectTheModeAndItsExitCode) {
    const TailCase& c = GetParam();
    // The case is constant, so its variables are copied before the common ones are added. These
    // come last and would win over the same name in a case.
    std::vector<std::string> variables = c.variables;
    variables.push_back("SAVER_RUN_MS=200");
    variables.push_back("SHELLTEST_CONFIG_CLASSES=0");
    const ProgramRun run = RunProgram(c.arguments, variables);
    EXPECT_EQ(run.exitCode, c.exitCode);
    // No line at all means that the run ended before a saver window or the configuration classes
    // were logged.
    if (c.logged == nullptr) {
        EXPECT_TRUE(run.log.empty()) << run.log.size() << " lines, first: " << run.log.front();
    } else {
        EXPECT_TRUE(Logged(run, c.logged)) << c.logged;
    }
}

const char kConfigure[] = "RegisterConfigClasses";
const char kCreate[] = "message 0001 ";

// Leading dashes, slashes and blanks are skipped, but a tab is not. Then the first letter decides
// in either case, so "/scr" acts as "/s", and an empty tail configures. A preview handle is cut to
// 32 bits: 4294967297 is 2^32 + 1 and so names window 1, the host. "/a" without a handle ends with
// 0 on 9x.
const TailCase kTails[] = {
    {"Empty", {}, {}, 0, kConfigure},
    {"DashAndSlashApart", {"-", "/"}, {}, 0, kConfigure},
    {"DashesAndSlashes", {"-/-/"}, {}, 0, kConfigure},
    {"SlashS", {"/s"}, {}, 0, kCreate},
    {"UpperS", {"/S"}, {}, 0, kCreate},
    {"DashS", {"-s"}, {}, 0, kCreate},
    {"BareS", {"s"}, {}, 0, kCreate},
    {"SlashSpaceS", {"/", "s"}, {}, 0, kCreate},
    {"Scr", {"/scr"}, {}, 0, kCreate},
    {"Configure", {"/c"}, {}, 0, kConfigure},
    {"ConfigureColon", {"/c:"}, {}, 0, kConfigure},
    {"ConfigureZero", {"/c:0"}, {}, 0, kConfigure},
    {"ConfigureLetters", {"/c:abc"}, {}, 0, kConfigure},
    {"UnknownLetter", {"/x"}, {}, 255, nullptr},
    {"Digit", {"/1"}, {}, 255, nullptr},
    {"HighByte", {"/\xE9"}, {}, 255, nullptr},
    {"TabInSwitchPosition", {"/\ts"}, {}, 255, nullptr},
    {"PreviewNoHandle", {"/p"}, {}, 255, nullptr},
    {"PreviewZero", {"/p", "0"}, {}, 255, nullptr},
    {"PreviewDeadHandle", {"/p", "123456"}, {}, 255, nullptr},
    {"PreviewTab", {"/p\t1"}, {"SAVER_PREVIEW=152x112"}, 255, nullptr},
    {"PreviewColon", {"/p:1"}, {"SAVER_PREVIEW=152x112"}, 255, nullptr},
    {"PreviewHost", {"/p", "1"}, {"SAVER_PREVIEW=152x112"}, 0, kCreate},
    {"PreviewL", {"/l", "1"}, {"SAVER_PREVIEW=152x112"}, 0, kCreate},
    {"PreviewNoSpace", {"/P1"}, {"SAVER_PREVIEW=152x112"}, 0, kCreate},
    {"PreviewHandleWraps", {"/p", "4294967297"}, {"SAVER_PREVIEW=152x112"}, 0, kCreate},
    {"ChangePasswordOnNt", {"/a", "1"}, {"SAVER_PREVIEW=152x112"}, 255, nullptr},
    {"ChangePasswordOn9x", {"/a"}, {"SAVER_PLATFORM=9x"}, 0, nullptr},
    {"CreateFails", {"/s"}, {"SHELLTEST_ON_CREATE=fail"}, 255, kCreate},
};

INSTANTIATE_TEST_SUITE_P(Tails, ShellProgramTails, testing::ValuesIn(kTails),
                         [](const testing::TestParamInfo<TailCase>& info) {
                             return std::string(info.param.name);
                         });

// On Linux a refused switch or preview handle is said in one line on stderr (what the
// Windows programs tell only a debugger); the exit code stays -1.
TEST(ShellProgram, ARefusedTailSaysWhyInOneLine) {
    const std::string switches = ": the switches are /s, /c, /p HWND and /a HWND\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    // The quoted tail is cut to 40 characters: a dash and 60 letters show as the dash and 39
    // letters. A control character such as the tab is shown as a question mark. In "/p:1" the
    // colon stops the number, so the handle reported is 0.
    const Case cases[] = {
        {{"/x"}, "savers: \"/x\" is not a switch" + switches},
        {{"/1", "two"}, "savers: \"/1 two\" is not a switch" + switches},
        // The tab makes the layer quote the argument on the command line.
        {{"/\ts"}, "savers: \"\"/?s\"\" is not a switch" + switches},
        {{"-" + std::string(60, 'q')},
         "savers: \"-" + std::string(39, 'q') + "\" is not a switch" + switches},
        {{"/p"}, "savers: /p 0: no window has this handle\n"},
        {{"/p", "123456"}, "savers: /p 123456: no window has this handle\n"},
        {{"/p:1"}, "savers: /p 0: no window has this handle\n"},
        // Not refusals of the command line: nothing is said.
        {{"/a", "1"}, ""},
        {{"/c"}, ""},
    };
    // A preview host exists in every run, so 123456 is refused for its own value and not for want
    // of a window.
    for (const Case& c : cases) {
        const ProgramRun run = RunProgram(c.arguments, {"SAVER_RUN_MS=200", "SAVER_PREVIEW=152x112",
                                                        "SHELLTEST_CONFIG_CLASSES=0"});
        // The comparison is exact, so a second line or stray output on stderr fails the case as
        // well.
        EXPECT_EQ(run.errors, c.said) << c.arguments.front();
    }
}

TEST(ShellProgram, AFaultInsideTheModeEndsTheProcessNonzeroThroughTheSystemFilter) {
    // 255 and not -1 is expected, so the process has to end by its own exit: a fault that killed
    // it by a signal would give -1.
    const ProgramRun run = RunProgram({"/s"}, {"SHELLTEST_ON_CREATE=fault", "SAVER_PLATFORM=9x"});
    // The handler ran at the guard and the dispatch gave -1.
    EXPECT_EQ(run.exitCode, 255);
    EXPECT_NE(run.errors.find("unhandled exception 0xC0000005"), std::string::npos) << run.errors;
}

TEST(ShellProgram, AQuotedProgramNameWithBlanksIsSkippedWhole) {
    const support::TemporaryFolder folder("shelltest-name");
    const std::string program = folder.Path() + "/my saver";
    // A link gives the program a path with a blank without copying it. Were the name cut at the
    // blank, the rest would begin with "saver" and select the full-screen mode by its first
    // letter, instead of refusing "/x" or configuring on an empty tail.
    ASSERT_EQ(symlink(SHELLTEST_PROGRAM, program.c_str()), 0);
    const ProgramRun run = RunProgram({"/x"}, {}, program);
    EXPECT_EQ(run.exitCode, 255);
    const ProgramRun configure = RunProgram({}, {"SHELLTEST_CONFIG_CLASSES=0"}, program);
    EXPECT_EQ(configure.exitCode, 0);
    ASSERT_FALSE(configure.log.empty());
    EXPECT_EQ(configure.log.front(), "RegisterConfigClasses");
}

}  // namespace
