// Two runs of the shell in one process, as the savers' in-process suites make them: the second
// one starts from the fresh saver process of the test support (the layer's and the shell's
// reset) and must not see what the first one left behind.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "closing.h"
#include "isolated_run.h"
#include "platform/test_api.h"
#include "saver_window.h"
#include "test_module.h"

namespace test = plat::test;

namespace {

struct FirstRun {
    const char* name;
    const char* tail;
    bool win9x;
    // What ends the first run, 100 ms into it.
    std::function<void()> end;
};

void PrintTo(const FirstRun& c, std::ostream* out) {
    *out << c.name;
}

class RunAfterRun : public testing::TestWithParam<FirstRun> {};

TEST_P(RunAfterRun, AKeyClosesTheFullScreenSaverWhateverRanBefore) {
    const FirstRun& c = GetParam();
    const IsolatedRun run = RunIsolated([&] {
        PrepareLayer(c.win9x);
        test::CreateForeignWindow("Host", "Host", RECT{0, 0, 152, 112}, 1);
        test::ScheduleAt(100, c.end);
        Note("first run ended with " + std::to_string(RunTail(c.tail)));

        PrepareLayer(false);
        test::ScheduleAt(100, [] {
            Note(closeApproved || isPreview ? "second run: left state seen" : "second run: fresh");
            test::KeyDown(VK_SPACE);
        });
        test::ScheduleAt(500, [] {
            Note("second run still open");
            DestroyWindow(saverWindow);
        });
        return RunTail("/s");
    });
    EXPECT_TRUE(HasNote(run, "first run ended with 0"));
    EXPECT_TRUE(HasNote(run, "second run: fresh"));
    EXPECT_FALSE(HasNote(run, "second run still open")) << "the key did not close the saver";
    EXPECT_EQ(run.exitCode, 0);
}

const FirstRun kFirstRuns[] = {
    // A preview leaves the preview mode set, in which no input closes anything.
    {"Preview", "/p 1", false, [] { DestroyWindow(saverWindow); }},
    // A full-screen run of the 9x family closed by a key leaves its close approved, which
    // lets every message through to the default processing.
    {"ClosedFullScreenOf9x", "/s", true, [] { test::KeyDown(VK_SPACE); }},
};

INSTANTIATE_TEST_SUITE_P(FirstRuns, RunAfterRun, testing::ValuesIn(kFirstRuns),
                         [](const testing::TestParamInfo<FirstRun>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
