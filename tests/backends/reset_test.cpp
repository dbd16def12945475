// After the test reset, the headless backend has forgotten its run: started again, it
// writes the snapshot of the new run and presses the key at the new run's end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/test_api.h"
#include "win32.h"

namespace {

std::filesystem::path Snapshot(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("backend_reset_" + std::to_string(::getpid()) + "_" + name + ".png");
}

// Starts the headless backend with a 100 ms run that writes a snapshot to path, and runs
// the virtual clock past that run's end.
void RunHeadless(const std::filesystem::path& path) {
    setenv("SAVER_SNAPSHOT", path.c_str(), 1);
    setenv("SAVER_RUN_MS", "100", 1);
    ASSERT_TRUE(plat::test::StartBackend("headless"));
    plat::test::RunUntil(200);
}

TEST(BackendReset, TheHeadlessRunStartsAfresh) {
    const std::filesystem::path first = Snapshot("first");
    const std::filesystem::path second = Snapshot("second");
    plat::test::Reset();
    RunHeadless(first);
    EXPECT_TRUE(std::filesystem::exists(first)) << "the first run wrote no snapshot";
    plat::test::Reset();
    RunHeadless(second);
    EXPECT_TRUE(std::filesystem::exists(second)) << "the run after the reset wrote no snapshot";
    unsetenv("SAVER_SNAPSHOT");
    unsetenv("SAVER_RUN_MS");
    plat::test::Reset();
    std::filesystem::remove(first);
    std::filesystem::remove(second);
}

TEST(BackendReset, AnUnknownBackendIsNotStarted) {
    plat::test::Reset();
    EXPECT_FALSE(plat::test::StartBackend("teletype"));
}

}  // namespace
