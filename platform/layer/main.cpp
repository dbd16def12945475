// The program start of the layer: checks the environment's values, starts the areas and the
// backend, takes the command line from the arguments and calls the program's WinMain, whose
// result ends the process.
#include <string>
#include <vector>

#include "backends/drivers.h"
#include "environment/checked_values.h"
#include "kernel/command_line.h"
#include "layer/layer.h"
#include "w32/kernel.h"
#include "w32/user.h"

int main(int argc, char** argv) {
    // A value that would be put aside without a word ends the run before anything starts.
    if (const auto bad = plat::environment::FindBadValue()) {
        OutputDebugStringA(plat::environment::DescribeBadValue(*bad).c_str());
        return 2;
    }
    plat::layer::Start();
    std::vector<std::string> args(argv, argv + argc);
    plat::kernel::SetCommandLineFromArgs(args);
    plat::layer::StartBackend(plat::backends::ChooseBackend());
    int code = WinMain(GetModuleHandleA(nullptr), nullptr,
                       const_cast<LPSTR>(plat::kernel::CommandTail()), SW_SHOWNORMAL);
    ExitProcess(static_cast<UINT>(code));
}
