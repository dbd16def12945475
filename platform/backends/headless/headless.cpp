#include "backends/headless/headless.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "environment/environment.h"
#include "gdi/desktop.h"
#include "kernel/clock.h"
#include "platform/picture.h"
#include "w32/kernel.h"
#include "w32/user.h"
#include "windowing/backend_view.h"

namespace plat::headless {
namespace {

constexpr std::uint64_t kDefaultRunMs = 10000;
// A run that goes on this long after the key (or the host's end) is stopped.
constexpr std::uint64_t kGraceAfterEndMs = 60000;
constexpr UINT kOverrunExitCode = 124;
constexpr std::uint64_t kLongestRunMs = std::uint64_t{1} << 48;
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

std::optional<std::uint64_t> ParseNumber(const char* text) {
    if (text == nullptr || *text < '0' || *text > '9') {
        return std::nullopt;
    }
    char* end = nullptr;
    unsigned long long value = std::strtoull(text, &end, 10);
    if (*end != '\0') {
        return std::nullopt;
    }
    return value;
}

// A decimal from 1 to kMaxWindowExtent at text, up to the first other byte (set in end).
std::optional<int> ParseExtent(const char* text, const char** end) {
    long long value = 0;
    const char* p = text;
    while (*p >= '0' && *p <= '9' && value <= windowing::kMaxWindowExtent) {
        value = value * 10 + (*p++ - '0');
    }
    *end = p;
    if (p == text || value < 1 || value > windowing::kMaxWindowExtent) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// "WxH" with both in 1..kMaxWindowExtent.
std::optional<SIZE> ParseSize(const char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    const char* p = nullptr;
    std::optional<int> w = ParseExtent(text, &p);
    if (!w || *p != 'x') {
        return std::nullopt;
    }
    std::optional<int> h = ParseExtent(p + 1, &p);
    if (!h || *p != '\0') {
        return std::nullopt;
    }
    return SIZE{*w, *h};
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
    SIZE screen =
        ParseSize(environment::Value(environment::Variable::Screen)).value_or(SIZE{1024, 768});
    windowing::ScreenSurface() = gdi::DesktopPicture(screen.cx, screen.cy);

    kernel::StartCalendarFromEnvironment();

    // Clamped so that the grace period after it cannot overflow.
    std::uint64_t runMs = std::min(
        ParseNumber(environment::Value(environment::Variable::RunMs)).value_or(kDefaultRunMs),
        kLongestRunMs);
    run.runMs = runMs;
    if (std::optional<SIZE> preview =
            ParseSize(environment::Value(environment::Variable::Preview))) {
        HWND host = windowing::CreateForeignWindowRecord("SaverPreviewHost", "Preview host",
                                                         RECT{0, 0, preview->cx, preview->cy},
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
