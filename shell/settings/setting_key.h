// A key of control.ini as a saver's key table lists it: name, value form and
// default, and how the key is offered outside the dialog. Each saver keeps its
// table (in its read order) and its write order in its own folder; its load and
// save routines take their keys from there, and so do the Linux programs'
// options and the descriptions that the build makes for the settings tool of
// the screen-saver daemon. The savers share the file's one section, so no two
// of their keys may have the same name, also when letter case is ignored.
#pragma once

#include "win32.h"

// Every setting lives in this one file, in the section with the empty name.
inline constexpr char settingsFile[] = "control.ini";
inline constexpr char settingsSection[] = "";

enum SettingForm {
    SETTING_UNSIGNED,  // WriteIntSetting / GetPrivateProfileIntA
    SETTING_SIGNED,    // "%ld" text / GetPrivateProfileStringA into 256 bytes, then atol
    SETTING_TEXT,      // WritePrivateProfileStringA / GetPrivateProfileStringA
};

// What kind of value a key holds, for its option and its control in the settings tool.
enum SettingControl {
    CONTROL_NUMBER,  // an unsigned number: a slider or a spin button over its range
    CONTROL_CHECK,   // 0 or 1: a check box
    CONTROL_CHOICE,  // one of the listed values: radio buttons, a list in the settings tool
    CONTROL_TEXT,    // any text
    CONTROL_FILE,    // the name of a file
    CONTROL_COLOUR,  // a colour, 0x00BBGGRR: the decimal text, or #RRGGBB on the command line
};

struct SettingChoice {
    UINT value;
    const char* label;
};

// How a key is offered as an option (--name value) and in the settings tool.
struct SettingOption {
    const char* name;   // ASCII: the key's name in lower case, blanks as dashes
    const char* label;  // what the dialog calls it
    SettingControl control;
    // CONTROL_NUMBER: the range that the settings tool offers. When the dialog checks the
    // range (rangeWarning is its warning), an option outside it is refused as OK refuses
    // it; otherwise, as in the dialog, any unsigned 32-bit value stands.
    UINT low;
    UINT high;
    const char* rangeWarning;
    const SettingChoice* choices;  // CONTROL_CHOICE
    int choiceCount;
};

constexpr SettingOption NumberOption(const char* name, const char* label, UINT low, UINT high,
                                     const char* rangeWarning = nullptr) {
    return {name, label, CONTROL_NUMBER, low, high, rangeWarning, nullptr, 0};
}

constexpr SettingOption CheckOption(const char* name, const char* label) {
    return {name, label, CONTROL_CHECK, 0, 1, nullptr, nullptr, 0};
}

template <int N>
constexpr SettingOption ChoiceOption(const char* name, const char* label,
                                     const SettingChoice (&choices)[N]) {
    return {name, label, CONTROL_CHOICE, 0, 0, nullptr, choices, N};
}

constexpr SettingOption TextOption(SettingControl control, const char* name, const char* label) {
    return {name, label, control, 0, 0, nullptr, nullptr, 0};
}

struct SettingKey {
    const char* name;
    SettingForm form;
    INT defaultValue;         // SETTING_UNSIGNED
    const char* defaultText;  // SETTING_SIGNED and SETTING_TEXT
    INT bufferSize;           // bytes of the read buffer for SETTING_SIGNED and SETTING_TEXT
    SettingOption option;
};

inline constexpr INT signedSettingBufferSize = 256;
