#include "backends/x11/termination.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace plat::x11 {
namespace {

volatile sig_atomic_t signalWriteEnd = -1;

void OnTerminate(int) {
    const int saved = errno;
    if (signalWriteEnd >= 0) {
        const char byte = 1;
        // A full pipe already holds a request: the byte may be dropped.
        [[maybe_unused]] ssize_t n = write(signalWriteEnd, &byte, 1);
    }
    errno = saved;
}

}  // namespace

TerminationPipe::TerminationPipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    signalWriteEnd = writeEnd_;
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

TerminationPipe::~TerminationPipe() {
    if (readEnd_ < 0) {
        return;
    }
    signalWriteEnd = -1;
    close(readEnd_);
    close(writeEnd_);
}

void TerminationPipe::RestoreDefault() {
    signal(SIGTERM, SIG_DFL);
}

int TerminationPipe::TakeRequests() {
    if (readEnd_ < 0) {
        return 0;
    }
    int count = 0;
    char buffer[16];
    ssize_t n;
    while ((n = read(readEnd_, buffer, sizeof buffer)) > 0) {
        count += static_cast<int>(n);
    }
    return count;
}

}  // namespace plat::x11
