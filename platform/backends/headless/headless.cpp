#include "backends/headless/headless.h"

#include <cstdio>
#include <optional>
#include <string>

#include "environment/checked_values.h"
#include "gdi/desktop.h"
#include "kernel/clock.h"
#include "platform/picture.h"
#include "w32/kernel.h"
#include "w32/user.h"
#include "windowing/backend_view.h"

namespace plat::headless {
namespace {

constexpr std::uint64_t kDefaultRunMs = 10000;
constexpr environment::Dimensions kDefaultScreen{1024, 768};
static_assert(environment::kLargestExtent == windowing::kMaxWindowExtent,
              "the screen that SAVER_SCREEN takes is one that a window can cover");
// A run that goes on this long after the key (or the host's end) is stopped.
constexpr std::uint64_t kGraceAfterEndMs = 60000;
constexpr UINT kOverrunExitCode = 124;
constexpr std::uint32_t kPreviewHostHandle = 1;

struct Run {
    std::string snapshotPath;
    bool snapshotWritten = false;
    std::uint64_t runMs = kDefaultRunMs;
};

Run& State() {
    static Run run;
    return run;
}

void WriteSnapshot() {
    Run& run = State();
    if (run.snapshotPath.empty() || run.snapshotWritten) {
        return;
    }
    run.snapshotWritten = true;
    std::string reason;
    if (!WritePng(run.snapshotPath, windowing::ComposeScreen(), &reason)) {
        std::fprintf(stderr, "savers: the snapshot %s was not written: %s\n",
                     run.snapshotPath.c_str(), reason.c_str());
    }
}

bool WaitForEvents() {
    if (!windowing::AdvanceToNextEvent()) {
        return false;
    }
    if (kernel::NowMs() > State().runMs + kGraceAfterEndMs) {
        std::fputs("savers: the run did not end after the key press; stopping it\n", stderr);
        ExitProcess(kOverrunExitCode);
    }
    return true;
}

void Start() {
    Run& run = State();
    if (const char* snapshot = environment::Value(environment::Variable::Snapshot);
        snapshot != nullptr) {
        run.snapshotPath = snapshot;
    }
    const environment::Dimensions screen =
        environment::SizeValue(environment::Variable::Screen).value_or(kDefaultScreen);
    windowing::ScreenSurface() = gdi::DesktopPicture(screen.width, screen.height);

    kernel::StartCalendarFromEnvironment();

    const std::uint64_t runMs =
        environment::NumberValue(environment::Variable::RunMs).value_or(kDefaultRunMs);
    run.runMs = runMs;
    if (std::optional<environment::Dimensions> preview =
            environment::SizeValue(environment::Variable::Preview)) {
        HWND host = windowing::CreateForeignWindowRecord(
            "SaverPreviewHost", "Preview host", RECT{0, 0, preview->width, preview->height},
            kPreviewHostHandle);
        kernel::ScheduleAction(runMs, [host] {
            WriteSnapshot();
            windowing::DestroyForeignWindow(host);
        });
    } else {
        kernel::ScheduleAction(runMs, [] {
            WriteSnapshot();
            windowing::QueueKey(VK_ESCAPE, true);
            windowing::QueueKey(VK_ESCAPE, false);
        });
    }
}

void Finish() {
    WriteSnapshot();
}

void Reset() {
    State() = Run{};
}

}  // namespace

const windowing::BackendDriver kHeadlessDriver{.name = "headless",
                                               .start = Start,
                                               .waitForEvents = WaitForEvents,
                                               .finish = Finish,
                                               .reset = Reset};

}  // namespace plat::headless
