#include "platform/profile_batch.h"

#include <optional>

#include "profile/profile_batch.h"
#include "profile/profile_file.h"
#include "profile/write_failure.h"

namespace plat::profile {
namespace {

struct Batch {
    std::filesystem::path path;
    HeldProfile held;
    BatchedFile file;
};

std::optional<Batch>& OpenBatch() {
    static std::optional<Batch> batch;
    return batch;
}

}  // namespace

BatchedFile* BatchHolding(const std::filesystem::path& path) {
    std::optional<Batch>& batch = OpenBatch();
    return batch && batch->path == path ? &batch->file : nullptr;
}

void DropBatch() {
    OpenBatch().reset();
}

}  // namespace plat::profile

BOOL BeginProfileBatch(LPCSTR fileName) {
    using namespace plat::profile;
    const std::optional<ProfileLocation> location = ResolveProfilePath(fileName);
    std::optional<Batch>& batch = OpenBatch();
    if (!location || batch) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    HeldProfile held(*location);
    if (!held.Opened()) {
        return FALSE;
    }
    std::string text = held.Text();
    batch.emplace(Batch{location->path, std::move(held),
                        BatchedFile{ProfileText(std::move(text), GetACP())}});
    return TRUE;
}

BOOL EndProfileBatch(void) {
    using namespace plat::profile;
    std::optional<Batch>& batch = OpenBatch();
    if (!batch) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (batch->file.changed) {
        batch->held.SetText(batch->file.text.Text());
    }
    const WriteResult written = batch->held.Commit();
    const std::filesystem::path path = batch->path;
    batch.reset();
    if (!written) {
        ReportWriteFailure(path, written);
        return FALSE;
    }
    return TRUE;
}
