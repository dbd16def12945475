// Closing the full-screen saver on user input, and the close check of the
// Windows 9x family.
#pragma once

#include "win32.h"

extern POINT anchorPoint;
extern BOOL closeApproved;

// Nonzero lets a WM_CLOSE through.
BOOL ApproveClose(HWND window);
// No close approved or being checked, no anchor and no exchange yet.
void ResetClosing();
