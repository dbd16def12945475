// How the usage text and the manual page name a setting's value and say what it takes.
#pragma once

#include <string>

#include "settings/setting_key.h"

// "N", "0|1", "TEXT", "FILE" or "COLOUR".
std::string SettingValueName(const SettingOption& option);
// The label, the range that is checked or the choices, and the default:
// "Number of Hole, 1 to 10 (default 1)".
std::string SettingHelp(const SettingKey& key);
