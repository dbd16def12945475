#include "profile/area.h"

#include "profile/profile_batch.h"
#include "profile/write_failure.h"

namespace plat::profile {

void ResetArea() {
    DropBatch();
    ForgetSaidFailure();
}

}  // namespace plat::profile
