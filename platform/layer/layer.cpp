#include "layer/layer.h"

#include <iterator>

#include "backends/drivers.h"
#include "common_dialogs/area.h"
#include "controls/area.h"
#include "dialogs/area.h"
#include "environment/area.h"
#include "gdi/area.h"
#include "kernel/area.h"
#include "password/area.h"
#include "profile/area.h"
#include "registry/area.h"
#include "resources/area.h"
#include "text/area.h"
#include "windowing/area.h"

namespace plat::layer {
namespace {

// Lower areas first: an area's init may use the areas listed before it (the text area
// gives the object table its stock fonts, the controls register classes with the window
// manager), never the ones after. The environment comes first: the code page that it reads is
// the kernel's GetACP.
struct Area {
    void (*init)();
    void (*reset)();
};
constexpr Area kAreas[] = {
    {&environment::InitArea, &environment::ResetArea},
    {nullptr, &gdi::ResetArea},
    {nullptr, &resources::ResetArea},
    {nullptr, &kernel::ResetArea},
    {nullptr, &profile::ResetArea},
    {nullptr, &windowing::ResetArea},
    {&text::InitArea, &text::ResetArea},
    {&controls::InitArea, nullptr},
    {&dialogs::InitArea, nullptr},
    {&common_dialogs::InitArea, &common_dialogs::ResetArea},
    {&password::InitArea, nullptr},
    {nullptr, &registry::ResetArea},
    {nullptr, &backends::ResetArea},
};

}  // namespace

void Start() {
    for (const Area& area : kAreas) {
        if (area.init != nullptr) {
            area.init();
        }
    }
}

void Reset() {
    for (auto it = std::rbegin(kAreas); it != std::rend(kAreas); ++it) {
        if (it->reset != nullptr) {
            it->reset();
        }
    }
    Start();
}

void StartBackend(const windowing::BackendDriver& driver) {
    windowing::SetBackend(&driver);
    driver.start();
}

}  // namespace plat::layer
