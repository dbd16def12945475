#include "panel_settings.h"

#include "panel_key_table.h"
#include "settings/settings_store.h"

PanelSettings panelSettings;

namespace {

// The field of the record behind each key, in the key table's order.
constexpr INT PanelSettings::*kFieldOfKey[PANEL_KEY_COUNT] = {
    &PanelSettings::cellSize,
    &PanelSettings::flipPeriod,
};

void WritePanelKey(PanelKey key) {
    WriteIntSetting(settingsSection, panelKeys[key].name, panelSettings.*kFieldOfKey[key]);
}

}  // namespace

void LoadPanelSettings() {
    for (int key = 0; key < PANEL_KEY_COUNT; ++key) {
        panelSettings.*kFieldOfKey[key] = static_cast<INT>(ReadIntSetting(panelKeys[key]));
    }
}

void SavePanelSettings() {
    for (PanelKey key : panelWriteOrder) {
        WritePanelKey(key);
    }
}

void WriteBackPanelSettings() {
    WriteBackMissingSettings(panelKeys, panelWriteOrder, WritePanelKey);
}
