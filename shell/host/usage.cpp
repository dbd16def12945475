#include "host/usage.h"

#include "host/setting_help.h"

namespace {

constexpr std::size_t kColumn = 24;

void Line(std::string& out, const std::string& left, const std::string& right) {
    out += "  " + left;
    if (left.size() + 2 < kColumn) {
        out.append(kColumn - left.size() - 2, ' ');
    } else {
        out += "\n" + std::string(kColumn, ' ');
    }
    out += right + "\n";
}

}  // namespace

std::string UsageText(const ProgramDescription& program) {
    const std::string name = program.name;
    std::string out = "Usage: " + name + " [/s | /p WINDOW | /c[:WINDOW] | /a WINDOW]\n" +
                      "       " + name + " --root | --window-id ID [--SETTING VALUE]...\n" +
                      name + " " + program.summary + ".\n\n";
    Line(out, "/s", "full screen, until a key, a click or a move of the mouse");
    Line(out, "/p WINDOW", "inside WINDOW, a decimal X11 window id");
    Line(out, "/c[:WINDOW]", "the configuration dialog, as without a switch");
    Line(out, "/a WINDOW", "change the password (Windows 9x family only)");
    Line(out, "--root", "as the XScreenSaver daemon's program: in the window that");
    out += std::string(kColumn, ' ') + "XSCREENSAVER_WINDOW names, else full screen\n";
    Line(out, "--window-id ID", "inside window ID (0x... or decimal), as /p");
    Line(out, "--help", "this text");
    Line(out, "--version", "the version");
    if (program.keyCount > 0) {
        out += "\nSettings for one run, in place of those of control.ini (never saved):\n";
        for (int i = 0; i < program.keyCount; ++i) {
            const SettingKey& key = program.keys[i];
            Line(out, "--" + std::string(key.option.name) + " " + SettingValueName(key.option),
                 SettingHelp(key));
        }
    }
    return out;
}
