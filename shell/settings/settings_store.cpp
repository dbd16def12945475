#include "settings/settings_store.h"

#include <cstring>

namespace {

// No stored value can hold a line end, so a read that gives this text back
// found no key. Neither end is a blank, which the default would lose.
constexpr char kNoValue[] = "*\n*";

}  // namespace

void WriteIntSetting(LPCSTR section, LPCSTR key, INT value) {
    char text[40];
    wsprintfA(text, "%u", value);
    WritePrivateProfileStringA(section, key, text, settingsFile);
}

bool SettingIsMissing(LPCSTR section, LPCSTR key) {
    // Room for the marker and its terminator: a longer value is cut to the
    // marker's length and still differs from it.
    char value[sizeof kNoValue] = {};
    GetPrivateProfileStringA(section, key, kNoValue, value, sizeof value, settingsFile);
    return std::strcmp(value, kNoValue) == 0;
}
