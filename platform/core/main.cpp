// The program start of the layer: picks the backend, takes the command line from the
// arguments and calls the program's WinMain, whose result ends the process.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#ifdef SAVERS_X11_BACKEND
#include "backends/x11/x11.h"
#endif
#include "core/backend.h"
#include "core/command_line.h"
#include "w32/kernel.h"
#include "w32/user.h"

namespace {

// SAVER_VIDEO names the backend; without it a display (DISPLAY) is used when there is one.
const plat::core::BackendDriver* ChooseBackend() {
    const char* video = std::getenv("SAVER_VIDEO");
    const bool named = video != nullptr && *video != '\0';
#ifdef SAVERS_X11_BACKEND
    const char* display = std::getenv("DISPLAY");
    const bool wantX11 =
        named ? std::strcmp(video, "x11") == 0 : display != nullptr && *display != '\0';
    if (wantX11) {
        if (plat::x11::kX11Driver.available()) {
            return &plat::x11::kX11Driver;
        }
        std::fputs("savers: cannot open the X display; running headless\n", stderr);
        return &plat::headless::kHeadlessDriver;
    }
#endif
    if (named && std::strcmp(video, "headless") != 0) {
        std::fprintf(stderr, "savers: the %s backend is not built here; running headless\n", video);
    }
    return &plat::headless::kHeadlessDriver;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    plat::core::SetCommandLineFromArgs(args);
    const plat::core::BackendDriver* driver = ChooseBackend();
    plat::core::SetBackend(driver);
    driver->start();
    int code = WinMain(GetModuleHandleA(nullptr), nullptr,
                       const_cast<LPSTR>(plat::core::CommandTail()), SW_SHOWNORMAL);
    ExitProcess(static_cast<UINT>(code));
}
