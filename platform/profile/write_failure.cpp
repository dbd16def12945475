#include "profile/write_failure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "w32/kernel.h"

namespace plat::profile {
namespace {

std::string& LastSaid() {
    static std::string line;
    return line;
}

DWORD SystemErrorCode(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return ERROR_ACCESS_DENIED;
        case EROFS:
            return ERROR_WRITE_PROTECT;
        case ENOSPC:
        case EDQUOT:
            return ERROR_DISK_FULL;
        case EFBIG:
            return ERROR_FILE_TOO_LARGE;
        case ENOENT:
        case ENOTDIR:
        case ELOOP:
            return ERROR_PATH_NOT_FOUND;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        default:
            return ERROR_WRITE_FAULT;
    }
}

}  // namespace

DWORD ErrorCodeOf(const WriteResult& result) {
    switch (result.error) {
        case WriteError::kNone:
            return ERROR_SUCCESS;
        case WriteError::kReadOnly:
        case WriteError::kNotAFile:
            return ERROR_ACCESS_DENIED;
        case WriteError::kTooLarge:
            return ERROR_FILE_TOO_LARGE;
        case WriteError::kSystemRefused:
            return SystemErrorCode(result.systemError);
    }
    return ERROR_WRITE_FAULT;
}

std::string ReasonOf(const WriteResult& result) {
    switch (result.error) {
        case WriteError::kNone:
            return "";
        case WriteError::kReadOnly:
            return "the file is read-only";
        case WriteError::kNotAFile:
            return "it is not a regular file";
        case WriteError::kTooLarge:
            return "a profile file holds at most " + std::to_string(kMaxProfileBytes >> 20) +
                   " MiB";
        case WriteError::kSystemRefused:
            return std::strerror(result.systemError);
    }
    return "";
}

void ReportWriteFailure(const std::filesystem::path& path, const WriteResult& result) {
    SetLastError(ErrorCodeOf(result));
    const std::string line =
        "savers: " + path.string() + " was not written: " + ReasonOf(result) + "\n";
    if (line != LastSaid()) {
        std::fputs(line.c_str(), stderr);
        LastSaid() = line;
    }
}

void ForgetSaidFailure() {
    LastSaid().clear();
}

}  // namespace plat::profile
