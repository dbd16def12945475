// A profile write that failed, as the caller learns it (the Win32 error code) and as the
// user reads it (one line on stderr naming the file and the reason).
#pragma once

#include <filesystem>
#include <string>

#include "profile/profile_file.h"
#include "w32/base.h"

namespace plat::profile {

DWORD ErrorCodeOf(const WriteResult& result);
std::string ReasonOf(const WriteResult& result);

// Sets the error code and says the failure on stderr; the same failure of the same file
// just said is not said again (a dialog's save writes every key in turn).
void ReportWriteFailure(const std::filesystem::path& path, const WriteResult& result);
// The reset: the next failure is said whatever was said before.
void ForgetSaidFailure();

}  // namespace plat::profile
