// The configuration dialog's companions, alive for the process and filled anew each time the
// dialog opens: the custom colours that both colour choosers share and the three chooser
// records.
#pragma once

#include "win32.h"

extern COLORREF customColors[16];
extern OPENFILENAMEA openFileRecord;
extern CHOOSECOLORA chooseColorRecord;
extern CHOOSEFONTA chooseFontRecord;
