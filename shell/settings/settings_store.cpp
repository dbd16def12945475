#include "settings/settings_store.h"

#include <cstring>

#include "settings/setting_overrides.h"

namespace {

// No stored value can hold a line end, so a read that gives this text back
// found no key. Neither end is a blank, which the default would lose.
constexpr char kNoValue[] = "*\n*";

// An unsigned value given for a run is decimal digits; read as the profile reads them.
UINT ReadGivenNumber(LPCSTR text) {
    UINT value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10u + static_cast<UINT>(*text - '0');
    }
    return value;
}

}  // namespace

void WriteIntSetting(LPCSTR section, LPCSTR key, INT value) {
    char text[40];
    wsprintfA(text, "%u", value);
    WritePrivateProfileStringA(section, key, text, settingsFile);
}

UINT ReadIntSetting(const SettingKey& key) {
    if (LPCSTR given = SettingOverride(key.name)) {
        return ReadGivenNumber(given);
    }
    return GetPrivateProfileIntA(settingsSection, key.name, key.defaultValue, settingsFile);
}

void ReadTextSetting(const SettingKey& key, LPSTR buffer) {
    if (LPCSTR given = SettingOverride(key.name)) {
        std::strncpy(buffer, given, static_cast<std::size_t>(key.bufferSize) - 1);
        buffer[key.bufferSize - 1] = '\0';
        return;
    }
    GetPrivateProfileStringA(settingsSection, key.name, key.defaultText, buffer,
                             static_cast<DWORD>(key.bufferSize), settingsFile);
}

bool SettingIsMissing(LPCSTR section, LPCSTR key) {
    if (SettingOverride(key) != nullptr) {
        return false;
    }
    // Room for the marker and its terminator: a longer value is cut to the
    // marker's length and still differs from it.
    char value[sizeof kNoValue] = {};
    GetPrivateProfileStringA(section, key, kNoValue, value, sizeof value, settingsFile);
    return std::strcmp(value, kNoValue) == 0;
}
