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

inline constexpr SettingChoice holeStyles[] = {{1, "Gravwell"}, {2, "White Hole"}, {3, "Random"}};
inline constexpr SettingChoice holeLocations[] = {{1, "Center"}, {2, "Random"}};
inline constexpr SettingChoice captureSizes[] = {
    {1, "Small"}, {2, "Medium"}, {3, "Large"}, {4, "Random"}};

// The dialog refuses Number, Interval and Cycle outside their ranges with these warnings.
inline constexpr SettingKey holeKeys[HOLE_KEY_COUNT] = {
    {"Type", SETTING_UNSIGNED, 1, nullptr, 0, ChoiceOption("type", "Hole Style", holeStyles)},
    {"Location", SETTING_UNSIGNED, 1, nullptr, 0,
     ChoiceOption("location", "Hole Location", holeLocations)},
    {"Number", SETTING_UNSIGNED, 1, nullptr, 0,
     NumberOption("number", "Number of Hole", 1, 10, "Number of holes must be 1 - 10")},
    {"Size", SETTING_UNSIGNED, 1, nullptr, 0, ChoiceOption("size", "Capture Size", captureSizes)},
    {"Show", SETTING_UNSIGNED, 0, nullptr, 0, CheckOption("show", "Show Hole")},
    {"Interval", SETTING_UNSIGNED, 1, nullptr, 0,
     NumberOption("interval", "Time Interval (msec)", 1, 65535,
                  "Time interval must be 1 - 65535")},
    {"Circlation", SETTING_UNSIGNED, 1, nullptr, 0,
     CheckOption("circlation", "Enable Circlation")},
    {"Cycle", SETTING_UNSIGNED, 60000, nullptr, 0,
     NumberOption("cycle", "Circlation Time (msec)", 1, 65535,
                  "Circlation time must be 1 - 65535")},
    {"Clear", SETTING_UNSIGNED, 1, nullptr, 0, CheckOption("clear", "Clear Screen When Circlate")},
};

inline constexpr HoleKey holeWriteOrder[HOLE_KEY_COUNT] = {
    HOLE_TYPE, HOLE_LOCATION,   HOLE_NUMBER, HOLE_INTERVAL, HOLE_SIZE,
    HOLE_SHOW, HOLE_CIRCLATION, HOLE_CYCLE,  HOLE_CLEAR,
};
