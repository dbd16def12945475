// The old file calls of the kernel, for reading regular files: _lopen, _lread, _llseek, _lclose.
// Each open file is a host file descriptor behind a handle of this table.
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/reset.h"
#include "w32/kernel.h"

namespace plat::kernel {
namespace {

// Handles are multiples of 4 from 4 on, as the kernel's handles are, so never 0 or
// HFILE_ERROR.
constexpr HFILE kFirstHandle = 4;
constexpr HFILE kHandleStep = 4;
constexpr long long kLargestPosition = 0xFFFFFFFFLL;

struct OpenFiles {
    std::map<HFILE, int> descriptors;
    HFILE next = kFirstHandle;
};

OpenFiles& Files() {
    static OpenFiles files;
    return files;
}

int DescriptorOf(HFILE file) {
    const auto& descriptors = Files().descriptors;
    const auto found = descriptors.find(file);
    return found != descriptors.end() ? found->second : -1;
}

DWORD OpenError(int error) {
    switch (error) {
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
        case ENAMETOOLONG:
            return ERROR_PATH_NOT_FOUND;
        default:
            return ERROR_ACCESS_DENIED;
    }
}

HFILE Fail(DWORD error) {
    SetLastError(error);
    return HFILE_ERROR;
}

}  // namespace

void ResetOldFiles() {
    for (const auto& [handle, descriptor] : Files().descriptors) {
        ::close(descriptor);
    }
    Files() = OpenFiles{};
}

}  // namespace plat::kernel

using plat::kernel::DescriptorOf;
using plat::kernel::Fail;
using plat::kernel::Files;

HFILE WINAPI _lopen(LPCSTR pathName, int readWrite) {
    if (pathName == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    // Only reading is offered; the share flags of the upper bits do not matter to one process.
    if ((readWrite & 0x3) != OF_READ) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    // Not blocking, so that opening a pipe with no writer returns at once and is refused below.
    const int descriptor = ::open(pathName, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return Fail(plat::kernel::OpenError(errno));
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return Fail(ERROR_ACCESS_DENIED);
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    auto& files = Files();
    const HFILE handle = files.next;
    files.next += plat::kernel::kHandleStep;
    files.descriptors[handle] = descriptor;
    return handle;
}

UINT WINAPI _lread(HFILE file, LPVOID buffer, UINT bytes) {
    const int descriptor = DescriptorOf(file);
    if (descriptor < 0) {
        return static_cast<UINT>(Fail(ERROR_INVALID_HANDLE));
    }
    if (bytes > 0 && buffer == nullptr) {
        return static_cast<UINT>(Fail(ERROR_INVALID_PARAMETER));
    }
    auto* into = static_cast<char*>(buffer);
    UINT done = 0;
    while (done < bytes) {
        const ssize_t got = ::read(descriptor, into + done, bytes - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return static_cast<UINT>(Fail(ERROR_ACCESS_DENIED));
        }
        if (got == 0) {
            break;
        }
        done += static_cast<UINT>(got);
    }
    return done;
}

LONG WINAPI _llseek(HFILE file, LONG offset, int origin) {
    const int descriptor = DescriptorOf(file);
    if (descriptor < 0) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    long long base = 0;
    if (origin == FILE_CURRENT) {
        base = ::lseek(descriptor, 0, SEEK_CUR);
    } else if (origin == FILE_END) {
        struct stat status {};
        base = ::fstat(descriptor, &status) == 0 ? status.st_size : -1;
    } else if (origin != FILE_BEGIN) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    if (base < 0) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    const long long target = base + offset;
    if (target < 0) {
        return Fail(ERROR_NEGATIVE_SEEK);
    }
    if (target > plat::kernel::kLargestPosition ||
        ::lseek(descriptor, static_cast<off_t>(target), SEEK_SET) < 0) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    return static_cast<LONG>(target);
}

HFILE WINAPI _lclose(HFILE file) {
    auto& descriptors = Files().descriptors;
    const auto found = descriptors.find(file);
    if (found == descriptors.end()) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    ::close(found->second);
    descriptors.erase(found);
    return 0;
}
