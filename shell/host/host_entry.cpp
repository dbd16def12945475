// The Linux programs' entry: the command line with the daemon's options read first, then the
// Windows switch grammar on what they leave (host_options.h).
#include <cstdio>
#include <cstdlib>

#include "host/command_arguments.h"
#include "host/host_options.h"
#include "host/usage.h"
#include "settings/setting_overrides.h"
#include "start_up.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const char* tail = CommandTail(GetCommandLineA());
    const HostCommand command = ReadHostCommand(programDescription, tail, SplitCommandTail(tail),
                                                std::getenv("XSCREENSAVER_WINDOW"));
    for (const std::string& complaint : command.complaints) {
        std::fprintf(stderr, "%s\n", complaint.c_str());
    }
    switch (command.action) {
        case HOST_HELP:
            std::fputs(UsageText(programDescription).c_str(), stdout);
            ExitProcess(0);
        case HOST_VERSION:
            std::printf("%s %s\n", programDescription.name, programDescription.version);
            ExitProcess(0);
        case HOST_REFUSE:
            ExitProcess(static_cast<UINT>(-1));
        case HOST_RUN:
            break;
    }
    for (const GivenSetting& given : command.settings) {
        OverrideSetting(*given.key, given.fileText.c_str());
    }
    ExitProcess(static_cast<UINT>(
        DispatchCommandLine(GetModuleHandleA(nullptr), command.windowsTail.c_str())));
}
