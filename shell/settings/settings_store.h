// The settings store: one shared writer for integer settings, and the
// write-back rule of a saver window that is destroyed.
#pragma once

#include <cstddef>

#include "platform/profile_batch.h"
#include "settings/setting_key.h"
#include "win32.h"

// Writes value as unsigned decimal text ("%u": -1 becomes 4294967295) under
// key in section of control.ini. The result of the write is not reported.
void WriteIntSetting(LPCSTR section, LPCSTR key, INT value);

// True when section of control.ini holds no key of this name (also when there
// is no file). A key with an empty value stands, and so does one whose value
// this run was given (setting_overrides.h): that value is never written.
bool SettingIsMissing(LPCSTR section, LPCSTR key);

// A key of a saver's table as the saver reads it: the value given for this run,
// else control.ini's by GetPrivateProfileIntA, or GetPrivateProfileStringA into
// key.bufferSize bytes of buffer, with the table's default.
UINT ReadIntSetting(const SettingKey& key);
void ReadTextSetting(const SettingKey& key, LPSTR buffer);

// What a saver window writes when it is destroyed. The configuration dialog
// runs in another process and may have saved while the window ran, so a key
// that stands in the file keeps its value; only the keys that the file lacks
// are written, by writeKey, in the saver's write order. After a first run
// every key of the saver stands in the file. The looks and the writes are one
// batch: the file is replaced once, however large it is, and no other writer
// comes between a look and its write.
template <typename Key, std::size_t N>
void WriteBackMissingSettings(const SettingKey (&keys)[N], const Key (&writeOrder)[N],
                              void (*writeKey)(Key key)) {
    const BOOL batched = BeginProfileBatch(settingsFile);
    for (Key key : writeOrder) {
        if (SettingIsMissing(settingsSection, keys[key].name)) {
            writeKey(key);
        }
    }
    if (batched) {
        EndProfileBatch();
    }
}
