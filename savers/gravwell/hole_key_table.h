// The nine keys of gravwell in control.ini, with their defaults, and their write order.
#pragma once

#include "settings/setting_key.h"

// The enumerators are the read order.
enum HoleKey {
    HOLE_TYPE,
    HOLE_LOCATION,
    HOLE_NUMBER,
    HOLE_SIZE,
    HOLE_SHOW,
    HOLE_INTERVAL,
    HOLE_CIRCLATION,
    HOLE_CYCLE,
    HOLE_CLEAR,
    HOLE_KEY_COUNT
};

inline constexpr SettingKey holeKeys[HOLE_KEY_COUNT] = {
    {"Type", SETTING_UNSIGNED, 1, nullptr, 0},       {"Location", SETTING_UNSIGNED, 1, nullptr, 0},
    {"Number", SETTING_UNSIGNED, 1, nullptr, 0},     {"Size", SETTING_UNSIGNED, 1, nullptr, 0},
    {"Show", SETTING_UNSIGNED, 0, nullptr, 0},       {"Interval", SETTING_UNSIGNED, 1, nullptr, 0},
    {"Circlation", SETTING_UNSIGNED, 1, nullptr, 0}, {"Cycle", SETTING_UNSIGNED, 60000, nullptr, 0},
    {"Clear", SETTING_UNSIGNED, 1, nullptr, 0},
};

inline constexpr HoleKey holeWriteOrder[HOLE_KEY_COUNT] = {
    HOLE_TYPE, HOLE_LOCATION,   HOLE_NUMBER, HOLE_INTERVAL, HOLE_SIZE,
    HOLE_SHOW, HOLE_CIRCLATION, HOLE_CYCLE,  HOLE_CLEAR,
};
