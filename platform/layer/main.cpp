// The program start of the layer: starts the areas and the backend, takes the command
// line from the arguments and calls the program's WinMain, whose result ends the process.
#include <string>
#include <vector>

#include "backends/drivers.h"
#include "kernel/command_line.h"
#include "layer/layer.h"
#include "w32/kernel.h"
#include "w32/user.h"

int main(int argc, char** argv) {
    plat::layer::Start();
    std::vector<std::string> args(argv, argv + argc);
    plat::kernel::SetCommandLineFromArgs(args);
    plat::layer::StartBackend(plat::backends::ChooseBackend());
    int code = WinMain(GetModuleHandleA(nullptr), nullptr,
                       const_cast<LPSTR>(plat::kernel::CommandTail()), SW_SHOWNORMAL);
    ExitProcess(static_cast<UINT>(code));
}
