// The settings store: one shared writer for integer settings.
#pragma once

#include "win32.h"

// Writes value as unsigned decimal text ("%u": -1 becomes 4294967295) under
// key in section of control.ini. The result of the write is not reported.
void WriteIntSetting(LPCSTR section, LPCSTR key, INT value);
