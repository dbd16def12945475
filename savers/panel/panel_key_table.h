// The two keys of panel in control.ini, with their defaults, and their write order.
#pragma once

#include "settings/setting_key.h"

// Read and written in the same order. The names are code page 932 bytes
// ("size" and "speed" in Japanese), passed as such on every system; their options
// are those two words in English. The dialog checks neither value: the ranges are
// only those that the settings tool offers.
enum PanelKey { PANEL_CELL_SIZE, PANEL_FLIP_PERIOD, PANEL_KEY_COUNT };

inline constexpr SettingKey panelKeys[PANEL_KEY_COUNT] = {
    {"\x83\x54\x83\x43\x83\x59", SETTING_UNSIGNED, 50, nullptr, 0,
     NumberOption("size", "Size (dots)", 1, 1000)},
    {"\x83\x58\x83\x73\x81\x5B\x83\x68", SETTING_UNSIGNED, 1000, nullptr, 0,
     NumberOption("speed", "Speed (milliseconds)", 1, 65535)},
};

inline constexpr PanelKey panelWriteOrder[PANEL_KEY_COUNT] = {
    PANEL_CELL_SIZE,
    PANEL_FLIP_PERIOD,
};
