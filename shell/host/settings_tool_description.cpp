#include "host/settings_tool_description.h"

namespace {

// A range this narrow is a slider; a wider one a spin button, where a value can be typed.
constexpr UINT kSliderSteps = 100;

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Attribute(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + Escaped(value) + "\"";
}

std::string Number(const SettingKey& key) {
    const SettingOption& option = key.option;
    const std::string name = option.name;
    const bool slider = option.high - option.low <= kSliderSteps;
    std::string out = "  <number" + Attribute("id", name) +
                      Attribute("type", slider ? "slider" : "spinbutton") +
                      Attribute("arg", "--" + name + " %") + Attribute("_label", option.label);
    if (slider) {
        out += Attribute("_low-label", std::to_string(option.low)) +
               Attribute("_high-label", std::to_string(option.high));
    }
    return out + Attribute("low", std::to_string(option.low)) +
           Attribute("high", std::to_string(option.high)) +
           Attribute("default", std::to_string(key.defaultValue)) + "/>\n";
}

// The choice of the default writes nothing: the line then leaves the key to control.ini.
std::string Choice(const SettingKey& key) {
    const SettingOption& option = key.option;
    const std::string name = option.name;
    std::string out = "  <select" + Attribute("id", name) + ">\n";
    for (int i = 0; i < option.choiceCount; ++i) {
        const SettingChoice& choice = option.choices[i];
        const std::string value = std::to_string(choice.value);
        out += "    <option" + Attribute("id", name + "-" + value) +
               Attribute("_label", std::string(option.label) + ": " + choice.label);
        if (static_cast<INT>(choice.value) != key.defaultValue) {
            out += Attribute("arg-set", "--" + name + " " + value);
        }
        out += "/>\n";
    }
    return out + "  </select>\n";
}

std::string Check(const SettingKey& key) {
    const SettingOption& option = key.option;
    const std::string name = option.name;
    const bool on = key.defaultValue != 0;
    return "  <boolean" + Attribute("id", name) + Attribute("_label", option.label) +
           Attribute(on ? "arg-unset" : "arg-set", "--" + name + (on ? " 0" : " 1")) + "/>\n";
}

std::string Text(const SettingKey& key) {
    const SettingOption& option = key.option;
    const std::string name = option.name;
    std::string label = option.label;
    if (option.control == CONTROL_COLOUR) {
        label += " (#RRGGBB)";
    }
    return std::string("  <") + (option.control == CONTROL_FILE ? "file" : "string") +
           Attribute("id", name) + Attribute("_label", label) +
           Attribute("arg", "--" + name + " %") + "/>\n";
}

std::string Control(const SettingKey& key) {
    switch (key.option.control) {
        case CONTROL_NUMBER:
            return Number(key);
        case CONTROL_CHOICE:
            return Choice(key);
        case CONTROL_CHECK:
            return Check(key);
        case CONTROL_TEXT:
        case CONTROL_FILE:
        case CONTROL_COLOUR:
            return Text(key);
    }
    return {};
}

}  // namespace

std::string SettingsToolDescription(const ProgramDescription& program) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<screensaver" + Attribute("name", program.name) + Attribute("_label", program.label) +
           ">\n";
    out += "  <command arg=\"--root\"/>\n";
    for (int i = 0; i < program.keyCount; ++i) {
        out += Control(program.keys[i]);
    }
    out += "  <_description>\n" + Escaped(program.description) + "\n  </_description>\n";
    return out + "</screensaver>\n";
}
