#include "host/setting_help.h"

namespace {

std::string DefaultOf(const SettingKey& key) {
    if (key.form == SETTING_UNSIGNED) {
        return std::to_string(key.defaultValue);
    }
    return *key.defaultText != '\0' ? key.defaultText : "none";
}

}  // namespace

std::string SettingValueName(const SettingOption& option) {
    switch (option.control) {
        case CONTROL_CHECK:
            return "0|1";
        case CONTROL_TEXT:
            return "TEXT";
        case CONTROL_FILE:
            return "FILE";
        case CONTROL_COLOUR:
            return "COLOUR";
        case CONTROL_NUMBER:
        case CONTROL_CHOICE:
            break;
    }
    return "N";
}

std::string SettingHelp(const SettingKey& key) {
    const SettingOption& option = key.option;
    std::string out = option.label;
    switch (option.control) {
        case CONTROL_NUMBER:
            if (option.rangeWarning != nullptr) {
                out += ", " + std::to_string(option.low) + " to " + std::to_string(option.high);
            }
            break;
        case CONTROL_CHOICE:
            for (int i = 0; i < option.choiceCount; ++i) {
                out += (i == 0 ? ": " : ", ") + std::to_string(option.choices[i].value) + " " +
                       option.choices[i].label;
            }
            break;
        case CONTROL_COLOUR:
            out += ", #RRGGBB or the decimal value of 0x00BBGGRR";
            break;
        case CONTROL_CHECK:
        case CONTROL_TEXT:
        case CONTROL_FILE:
            break;
    }
    // "Scroll Speed (msec; default 1000)" rather than two brackets.
    if (out.back() == ')') {
        out.pop_back();
        return out + "; default " + DefaultOf(key) + ")";
    }
    return out + " (default " + DefaultOf(key) + ")";
}
