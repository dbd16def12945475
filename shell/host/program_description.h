// What a Linux saver program says of itself: its name, version and texts, and its key table,
// from which its options, its usage text and its description for the screen-saver daemon's
// settings tool are made. The build writes the one record of each program from the
// saver_add call and the saver's key table (cmake/savers.cmake).
#pragma once

#include "settings/setting_key.h"

struct ProgramDescription {
    const char* name;         // "gravwell"
    const char* label;        // "Gravwell"
    const char* version;      // "1.0.0"
    const char* summary;      // completes "<name> ...": "drains the desktop picture into holes"
    const char* description;  // a paragraph on what it shows
    const SettingKey* keys;   // its key table, in the table's order
    int keyCount;
};

extern const ProgramDescription programDescription;
