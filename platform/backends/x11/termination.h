// SIGTERM as a readable pipe, so that the wait for X events also wakes for it and the
// run ends through the program's own message handling, never inside the signal.
#pragma once

namespace plat::x11 {

class TerminationPipe {
  public:
    TerminationPipe();  // installs the handler
    // The handler stays, doing nothing: a SIGTERM that comes after the run has ended, while
    // the process ends with the run's exit code, must not end it with the signal instead.
    ~TerminationPipe();
    // SIGTERM as a process that never started a run has it (the test API's reset).
    static void RestoreDefault();
    TerminationPipe(const TerminationPipe&) = delete;
    TerminationPipe& operator=(const TerminationPipe&) = delete;

    int fd() const { return readEnd_; }
    // How many SIGTERMs arrived since the last call.
    int TakeRequests();

  private:
    int readEnd_ = -1;
    int writeEnd_ = -1;
};

}  // namespace plat::x11
