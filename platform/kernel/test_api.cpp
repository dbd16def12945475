// The test API's entries over the kernel: modules, the command line and the clock.
#include "platform/test_api.h"

#include "kernel/clock.h"
#include "kernel/command_line.h"
#include "kernel/modules.h"

namespace plat::test {

// Takes functions by value so that each name can be moved out of it into the kernel's own export
// record; the addresses are copied as they are.
HMODULE AddModule(const std::string& name, std::vector<ModuleFunction> functions, bool loaded) {
    std::vector<kernel::ModuleExport> exports;
    exports.reserve(functions.size());
    for (auto& f : functions) {
        exports.push_back(kernel::ModuleExport{std::move(f.name), f.address});
    }
    return kernel::AddCarriedModule(name, std::move(exports), loaded);
}

int ModuleLoadCount(const std::string& name) {
    return kernel::ModuleReferences(name);
}

void SetCommandLineArgs(const std::vector<std::string>& argv) {
    kernel::SetCommandLineFromArgs(argv);
}

// Turns a step into the absolute time that AdvanceClockTo expects: with NowMs() at 1000, a step of
// 250 asks for 1250.
void AdvanceClock(std::uint64_t ms) {
    kernel::AdvanceClockTo(kernel::NowMs() + ms);
}

std::uint64_t Now() {
    return kernel::NowMs();
}

void SetTickCount(DWORD tick) {
    kernel::SetTickAtNow(tick);
}

void SetCalendarTime(std::int64_t seconds) {
    kernel::SetCalendarSecondsAtNow(seconds);
}

// Here atMs goes on unchanged, without NowMs() added as in AdvanceClock, so a caller that wants a
// delay adds Now() itself.
void ScheduleAt(std::uint64_t atMs, std::function<void()> action) {
    kernel::ScheduleAction(atMs, std::move(action));
}

}  // namespace plat::test
