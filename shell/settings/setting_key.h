// A key of control.ini as a saver's key table lists it: name, value form and
// default. Each saver keeps its table (in its read order) and its write order
// in its own folder; its load and save routines take their keys from there.
// The savers share the file's one section, so no two of their keys may have
// the same name, also when letter case is ignored.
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

struct SettingKey {
    const char* name;
    SettingForm form;
    INT defaultValue;         // SETTING_UNSIGNED
    const char* defaultText;  // SETTING_SIGNED and SETTING_TEXT
    INT bufferSize;           // bytes of the read buffer for SETTING_SIGNED and SETTING_TEXT
};

inline constexpr INT signedSettingBufferSize = 256;
