// The Linux programs' command line: the options of the screen-saver daemon and its settings
// tool beside the Windows switches, which keep their meaning. An argument is one of these
// options only when it is spelled as one (below); every other argument is left, in its
// order, to the Windows switch grammar.
//
//   --root, -root            full screen as the daemon's program: in the window that
//                            XSCREENSAVER_WINDOW names, else over the whole screen (/s)
//   --window-id ID, -window-id ID
//                            in window ID, hexadecimal (0x...) or decimal: the same as /p;
//                            it wins over --root and the daemon may add it to a line
//   --help, -help, -h        the usage text on standard output
//   --version, -version      the name and the version
//   --<setting> VALUE, --<setting>=VALUE
//                            a setting of the key table for this run only (runs only)
// With --root or --window-id, a Windows switch beside them is not read.
#pragma once

#include <string>
#include <vector>

#include "host/program_description.h"

enum HostAction {
    HOST_RUN,      // dispatch windowsTail, with the settings given
    HOST_HELP,     // print the usage text, exit 0
    HOST_VERSION,  // print the version, exit 0
    HOST_REFUSE,   // the command line cannot run: exit as an unknown switch does
};

struct GivenSetting {
    const SettingKey* key;
    std::string fileText;
};

struct HostCommand {
    HostAction action = HOST_RUN;
    std::string windowsTail;
    std::vector<GivenSetting> settings;
    // Lines for standard error: a refused setting (the run goes on without it), or why the
    // command line was refused.
    std::vector<std::string> complaints;
};

// daemonWindow: the value of XSCREENSAVER_WINDOW, or null.
HostCommand ReadHostCommand(const ProgramDescription& program, const char* originalTail,
                            const std::vector<std::string>& arguments, const char* daemonWindow);

// A window id as the daemon writes it: 0x and hexadecimal digits, or decimal digits; it must
// fit in 32 bits. False for anything else.
bool ReadWindowId(const std::string& text, unsigned long* id);
