// The two settings of the panel saver, kept in control.ini.
#pragma once

#include "win32.h"

struct PanelSettings {
    INT cellSize;    // edge of one grid cell in pixels; a tile is two cells
    INT flipPeriod;  // period of the flip timer in milliseconds
};

extern PanelSettings panelSettings;

void LoadPanelSettings();
void SavePanelSettings();
// The saver window's write-back on WM_DESTROY: only the keys that the file lacks.
void WriteBackPanelSettings();
