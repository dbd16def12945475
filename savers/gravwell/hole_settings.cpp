#include "hole_settings.h"

#include "hole_key_table.h"
#include "settings/settings_store.h"

HoleSettings holeSettings;

namespace {

// The field of the record behind each key, in the key table's order.
constexpr INT HoleSettings::*kFieldOfKey[HOLE_KEY_COUNT] = {
    &HoleSettings::type,       &HoleSettings::location, &HoleSettings::number,
    &HoleSettings::size,       &HoleSettings::show,     &HoleSettings::interval,
    &HoleSettings::circlation, &HoleSettings::cycle,    &HoleSettings::clear,
};

}  // namespace

void LoadHoleSettings() {
    for (int key = 0; key < HOLE_KEY_COUNT; ++key) {
        holeSettings.*kFieldOfKey[key] = static_cast<INT>(ReadIntSetting(holeKeys[key]));
    }
}

void SaveHoleSettings() {
    for (HoleKey key : holeWriteOrder) {
        WriteIntSetting(settingsSection, holeKeys[key].name, holeSettings.*kFieldOfKey[key]);
    }
}
