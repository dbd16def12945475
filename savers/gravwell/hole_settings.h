// The nine settings of the gravwell saver, kept in control.ini.
#pragma once

#include "win32.h"

// Values of HoleSettings::type; a hole's kind is one of the first two.
constexpr INT kSinkHoles = 1;
constexpr INT kSourceHoles = 2;
constexpr INT kRandomHoles = 3;

// Values of HoleSettings::location; the dialog writes the second for random placement.
constexpr INT kCenterLocation = 1;
constexpr INT kRandomLocation = 2;

// Values of HoleSettings::size.
constexpr INT kSmallCapture = 1;
constexpr INT kMediumCapture = 2;
constexpr INT kLargeCapture = 3;
constexpr INT kRandomCapture = 4;

struct HoleSettings {
    INT type;
    INT location;
    INT number;
    INT size;
    INT show;
    INT interval;
    INT circlation;
    INT cycle;
    INT clear;
};

extern HoleSettings holeSettings;

void LoadHoleSettings();
void SaveHoleSettings();
