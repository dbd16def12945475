#include "host/host_options.h"

#include <cstdint>
#include <utility>

#include "host/setting_value.h"
#include "switch_grammar.h"

namespace {

const SettingKey* FindSetting(const ProgramDescription& program, const std::string& name) {
    for (int i = 0; i < program.keyCount; ++i) {
        if (name == program.keys[i].option.name) {
            return &program.keys[i];
        }
    }
    return nullptr;
}

// An argument of two dashes and a name, with the value after "=" when it has one.
struct LongOption {
    std::string name;
    bool hasValue = false;
    std::string value;
};

LongOption SplitLongOption(const std::string& argument) {
    LongOption out;
    const std::size_t equals = argument.find('=');
    out.name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    if (equals != std::string::npos) {
        out.hasValue = true;
        out.value = argument.substr(equals + 1);
    }
    return out;
}

bool IsRunMode(const std::string& tail) {
    const SaverMode mode = ReadSwitch(tail.c_str()).mode;
    return mode == MODE_FULL_SCREEN || mode == MODE_PREVIEW;
}

HostCommand Refused(HostCommand command, std::string complaint) {
    command.action = HOST_REFUSE;
    command.complaints.push_back(std::move(complaint));
    return command;
}

}  // namespace

bool ReadWindowId(const std::string& text, unsigned long* id) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::size_t first = hex ? 2 : 0;
    if (text.size() <= first || text.size() - first > (hex ? 8u : 10u)) {
        return false;
    }
    std::uint64_t value = 0;
    for (std::size_t i = first; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return false;
        }
        value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    }
    if (value > UINT32_MAX) {
        return false;
    }
    *id = static_cast<unsigned long>(value);
    return true;
}

HostCommand ReadHostCommand(const ProgramDescription& program, const char* originalTail,
                            const std::vector<std::string>& arguments, const char* daemonWindow) {
    const std::string who = std::string(program.name) + ": ";
    HostCommand command;
    bool hostOption = false;
    bool root = false;
    bool version = false;
    bool windowGiven = false;
    std::string windowText;
    std::vector<std::string> windowsArguments;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-help" || argument == "-h") {
            command.action = HOST_HELP;
            return command;
        }
        if (argument == "--version" || argument == "-version") {
            hostOption = version = true;
            continue;
        }
        if (argument == "--root" || argument == "-root") {
            hostOption = root = true;
            continue;
        }
        LongOption option;
        if (argument == "-window-id") {
            option.name = "window-id";
        } else if (argument.size() > 2 && argument.compare(0, 2, "--") == 0) {
            option = SplitLongOption(argument);
        }
        const SettingKey* key = FindSetting(program, option.name);
        if (option.name != "window-id" && key == nullptr) {
            windowsArguments.push_back(argument);
            continue;
        }
        hostOption = true;
        if (!option.hasValue) {
            if (i + 1 == arguments.size()) {
                return Refused(std::move(command), who + argument + " needs a value");
            }
            option.value = arguments[++i];
        }
        if (key == nullptr) {
            windowGiven = true;
            windowText = option.value;
            continue;
        }
        SettingValue value = ReadSettingValue(*key, option.value);
        if (value.accepted) {
            command.settings.push_back({key, std::move(value.fileText)});
        } else {
            command.complaints.push_back(who + "--" + option.name + " " + option.value + ": " +
                                         value.refusal + "; control.ini's value stands");
        }
    }
    if (version) {
        command.action = HOST_VERSION;
        return command;
    }
    if (!hostOption) {
        command.windowsTail = originalTail;
        return command;
    }
    unsigned long window = 0;
    if (windowGiven) {
        if (!ReadWindowId(windowText, &window)) {
            return Refused(std::move(command), who + "--window-id " + windowText +
                                                   ": not a window id (0x... or decimal)");
        }
        command.windowsTail = "/p " + std::to_string(window);
    } else if (root && daemonWindow != nullptr && *daemonWindow != '\0') {
        if (!ReadWindowId(daemonWindow, &window)) {
            return Refused(std::move(command), who + "XSCREENSAVER_WINDOW=" + daemonWindow +
                                                   ": not a window id (0x... or decimal)");
        }
        command.windowsTail = "/p " + std::to_string(window);
    } else if (root) {
        command.windowsTail = "/s";
    } else {
        for (const std::string& argument : windowsArguments) {
            command.windowsTail += (command.windowsTail.empty() ? "" : " ") + argument;
        }
    }
    if (!command.settings.empty() && !IsRunMode(command.windowsTail)) {
        return Refused(std::move(command),
                       who + "settings are given only to a run (--root, --window-id, /s, /p)");
    }
    return command;
}
