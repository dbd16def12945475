#include "backends/drivers.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "backends/headless/headless.h"
#include "environment/environment.h"
#include "w32/kernel.h"
#ifdef SAVERS_WAYLAND_BACKEND
#include "backends/wayland/wayland.h"
#endif
#ifdef SAVERS_X11_BACKEND
#include "backends/x11/x11.h"
#endif

namespace plat::backends {
namespace {

constexpr const windowing::BackendDriver* kDrivers[] = {
#ifdef SAVERS_WAYLAND_BACKEND
    &wayland::kWaylandDriver,
#endif
#ifdef SAVERS_X11_BACKEND
    &x11::kX11Driver,
#endif
    &headless::kHeadlessDriver,
};

// A run that cannot start: the code of a run that the shell refuses (-1), apart from the
// modes' own results (0, and 1 after OK in the dialog).
constexpr UINT kCannotStartExitCode = static_cast<UINT>(-1);

windowing::Availability AvailabilityOf(const windowing::BackendDriver& driver) {
    return driver.availability != nullptr ? driver.availability() : windowing::Availability::Ready;
}

// Says why on stderr and ends the program: a run meant for a display never goes headless
// by itself, where it would run unseen (a saver that a daemon started, for one).
[[noreturn]] void CannotStart(const std::string& why) {
    std::fprintf(stderr, "savers: %s; not starting (SAVER_VIDEO=headless runs without a display)\n",
                 why.c_str());
    ExitProcess(kCannotStartExitCode);
}

const char* UnreachableNote(const windowing::BackendDriver& driver) {
    return driver.unreachableNote != nullptr ? driver.unreachableNote : driver.name;
}

std::string BuiltNames() {
    std::string names;
    for (const windowing::BackendDriver* driver : kDrivers) {
        names += (names.empty() ? "" : ", ") + std::string(driver->name);
    }
    return names;
}

}  // namespace

const windowing::BackendDriver* FindBackend(const char* name) {
    for (const windowing::BackendDriver* driver : kDrivers) {
        if (std::strcmp(driver->name, name) == 0) {
            return driver;
        }
    }
    return nullptr;
}

const windowing::BackendDriver& ChooseBackend() {
    const char* video = environment::Value(environment::Variable::Video);
    if (video != nullptr && *video != '\0') {
        const windowing::BackendDriver* driver = FindBackend(video);
        if (driver == nullptr) {
            CannotStart("SAVER_VIDEO names no backend built here: " + std::string(video) +
                        " (built: " + BuiltNames() + ")");
        }
        if (AvailabilityOf(*driver) != windowing::Availability::Ready) {
            CannotStart(UnreachableNote(*driver));
        }
        return *driver;
    }
    for (const windowing::BackendDriver* driver : kDrivers) {
        switch (AvailabilityOf(*driver)) {
            case windowing::Availability::Ready:
                return *driver;
            case windowing::Availability::Unreachable:
                CannotStart(UnreachableNote(*driver));
            case windowing::Availability::Absent:
                break;
        }
    }
    // Not reached: the last one, headless, can always run.
    return *kDrivers[std::size(kDrivers) - 1];
}

void ResetArea() {
    if (const windowing::BackendDriver* current = windowing::CurrentBackend();
        current != nullptr && current->reset != nullptr) {
        current->reset();
    }
    windowing::SetBackend(nullptr);
}

}  // namespace plat::backends
