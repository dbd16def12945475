// Several profile calls on one file as one read-modify-write. Not part of Win32: on Windows
// both calls do nothing and return TRUE, and every profile call goes to the file as usual.
#pragma once

#include "win32.h"

// From here until EndProfileBatch, the profile calls on fileName (named as they name it)
// read and change one copy of the file, held under its lock so that no other writer comes
// between them. FALSE, and every call goes to the file alone, when the file cannot be held
// (the calls then fail and say why as they would) or a batch is already open.
BOOL BeginProfileBatch(LPCSTR fileName);
// Writes what the calls changed with one replace and lets the file go; FALSE when that
// write fails (said as a failed write is).
BOOL EndProfileBatch(void);
