#include "host/settings_manual.h"

#include "host/setting_help.h"

namespace {

// Text in a roff line: a backslash and a minus as roff writes them, and no line that starts
// with a control character.
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

}  // namespace

std::string SettingsManualSection(const ProgramDescription& program) {
    std::string out =
        ".SS Settings as options\n"
        "Each key above is also an option that gives its value for one run in place of\n"
        "the one in\n"
        ".B control.ini\n"
        "(see\n"
        ".BR OPTIONS ):\n";
    for (int i = 0; i < program.keyCount; ++i) {
        const SettingKey& key = program.keys[i];
        out += ".TP\n.BI " + Roff("--" + std::string(key.option.name)) + " \" " +
               Roff(SettingValueName(key.option)) + "\"\n" + Roff(SettingHelp(key)) + ".\n";
    }
    return out;
}
