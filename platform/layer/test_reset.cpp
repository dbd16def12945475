// The test API's entries that span the areas: the reset and the backend's start.
#include "backends/drivers.h"
#include "layer/layer.h"
#include "platform/test_api.h"

namespace plat::test {

void Reset() {
    layer::Reset();
}

bool StartBackend(const std::string& name) {
    const windowing::BackendDriver* driver = backends::FindBackend(name.c_str());
    if (driver == nullptr) {
        return false;
    }
    layer::StartBackend(*driver);
    return true;
}

}  // namespace plat::test
