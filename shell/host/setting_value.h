// A setting's value as an option gives it, checked as the dialog checks what it saves.
#pragma once

#include <string>

#include "settings/setting_key.h"

struct SettingValue {
    bool accepted;
    std::string fileText;  // accepted: the value as control.ini would hold it
    std::string refusal;   // refused: why, in words for standard error
};

// Numbers are decimal; a number whose range the dialog checks must lie in it, a check box
// takes 0 or 1 and a choice one of its values. A colour is its decimal value of 0x00BBGGRR
// (as the file holds it, a sign allowed) or #RRGGBB. A text must fit the key's buffer.
SettingValue ReadSettingValue(const SettingKey& key, const std::string& text);
