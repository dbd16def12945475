// The saver window of full-screen and preview mode, and its message loop.
#pragma once

#include "win32.h"

extern HWND saverWindow;
extern BOOL isPreview;
extern UINT autoPlayMessage;

// A null parent runs full-screen mode, else preview mode inside the parent.
int RunSaverWindow(HWND parent);
LRESULT CALLBACK ShellWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// No saver window, no mode, no input method detached.
void ResetSaverWindow();
