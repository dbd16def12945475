#include "settings/settings_store.h"

#include "settings/setting_keys.h"

void WriteIntSetting(LPCSTR section, LPCSTR key, INT value) {
    char text[40];
    wsprintfA(text, "%u", value);
    WritePrivateProfileStringA(section, key, text, settingsFile);
}
