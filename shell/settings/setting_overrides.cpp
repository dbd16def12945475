#include "settings/setting_overrides.h"

#include <cstring>

namespace {

// More than any saver has keys.
constexpr int kMaxOverrides = 32;

struct OverriddenSetting {
    const char* name;
    CHAR value[MAX_PATH];
};

OverriddenSetting overrides[kMaxOverrides];
int overrideCount = 0;

OverriddenSetting* Find(LPCSTR keyName) {
    for (int i = 0; i < overrideCount; ++i) {
        if (std::strcmp(overrides[i].name, keyName) == 0) {
            return &overrides[i];
        }
    }
    return nullptr;
}

}  // namespace

bool OverrideSetting(const SettingKey& key, LPCSTR value) {
    OverriddenSetting* slot = Find(key.name);
    if (slot == nullptr) {
        if (overrideCount == kMaxOverrides) {
            return false;
        }
        slot = &overrides[overrideCount++];
        slot->name = key.name;
    }
    std::strncpy(slot->value, value, sizeof slot->value - 1);
    slot->value[sizeof slot->value - 1] = '\0';
    return true;
}

LPCSTR SettingOverride(LPCSTR keyName) {
    const OverriddenSetting* slot = Find(keyName);
    return slot != nullptr ? slot->value : nullptr;
}

void ClearSettingOverrides() {
    overrideCount = 0;
}
