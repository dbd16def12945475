#include "backends/drivers.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "backends/headless/headless.h"
#include "environment/environment.h"
#ifdef SAVERS_X11_BACKEND
#include "backends/x11/x11.h"
#endif

namespace plat::backends {
namespace {

constexpr const core::BackendDriver* kDrivers[] = {
#ifdef SAVERS_X11_BACKEND
    &x11::kX11Driver,
#endif
    &headless::kHeadlessDriver,
};

core::Availability AvailabilityOf(const core::BackendDriver& driver) {
    return driver.availability != nullptr ? driver.availability() : core::Availability::Ready;
}

const core::BackendDriver& Fallback() {
    return *kDrivers[std::size(kDrivers) - 1];
}

const core::BackendDriver& Unreachable(const core::BackendDriver& wanted) {
    std::fprintf(stderr, "savers: %s; running headless\n",
                 wanted.unreachableNote != nullptr ? wanted.unreachableNote : wanted.name);
    return Fallback();
}

}  // namespace

const core::BackendDriver* FindBackend(const char* name) {
    for (const core::BackendDriver* driver : kDrivers) {
        if (std::strcmp(driver->name, name) == 0) {
            return driver;
        }
    }
    return nullptr;
}

const core::BackendDriver& ChooseBackend() {
    const char* video = environment::Value(environment::Variable::Video);
    if (video != nullptr && *video != '\0') {
        if (const core::BackendDriver* driver = FindBackend(video)) {
            return AvailabilityOf(*driver) == core::Availability::Ready ? *driver
                                                                        : Unreachable(*driver);
        }
        std::fprintf(stderr, "savers: the %s backend is not built here; running headless\n", video);
        return Fallback();
    }
    for (const core::BackendDriver* driver : kDrivers) {
        switch (AvailabilityOf(*driver)) {
            case core::Availability::Ready:
                return *driver;
            case core::Availability::Unreachable:
                return Unreachable(*driver);
            case core::Availability::Absent:
                break;
        }
    }
    return Fallback();
}

void ResetArea() {
    if (const core::BackendDriver* current = core::CurrentBackend();
        current != nullptr && current->reset != nullptr) {
        current->reset();
    }
    core::SetBackend(nullptr);
}

}  // namespace plat::backends
