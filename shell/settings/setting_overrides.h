// Values given for one run, by the Linux programs' options: each stands in for the file's
// value of its key whenever the saver reads it, and is never written to the file.
#pragma once

#include "settings/setting_key.h"

// value is text as the file would hold it (a number in decimal); a second value for the
// same key replaces the first. Returns false when no more keys can be held.
bool OverrideSetting(const SettingKey& key, LPCSTR value);
// The value given for the key of this name (as its table spells it), or null.
LPCSTR SettingOverride(LPCSTR keyName);
void ClearSettingOverrides();
