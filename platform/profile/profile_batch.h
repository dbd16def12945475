// The open batch of profile calls (platform/profile_batch.h), as the profile calls reach it.
#pragma once

#include <filesystem>

#include "profile/profile_text.h"

namespace plat::profile {

struct BatchedFile {
    ProfileText text;
    bool changed = false;  // written back at the batch's end
};

// The copy of the file at path that the open batch holds, else null.
BatchedFile* BatchHolding(const std::filesystem::path& path);

// Drops an open batch unwritten.
void DropBatch();

}  // namespace plat::profile
