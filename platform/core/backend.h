// The backends of the layer (headless, x11): one table of functions each, chosen at start.
#pragma once

namespace plat::core {

struct BackendDriver {
    const char* name;
    // Sets up the screen and the environment's start-up state.
    void (*start)();
    // The queue has nothing to give: wait (or let virtual time pass) until something can
    // happen. Returns false when nothing ever will.
    bool (*waitForEvents)();
    // The process is about to end (ExitProcess).
    void (*finish)();
};

void SetBackend(const BackendDriver* driver);
const BackendDriver* CurrentBackend();

// The virtual clock's wait: jumps to the next timer or scheduled action.
bool AdvanceToNextEvent();

}  // namespace plat::core
