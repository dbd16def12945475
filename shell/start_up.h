// Start-up: the command line, the system family and the mode of the run.
#pragma once

#include "switch_grammar.h"
#include "win32.h"

extern HINSTANCE appInstance;
extern BOOL isWin9x;

[[noreturn]] void ShellEntry();
// The command line without the program name and the blanks after it.
LPCSTR CommandTail(LPCSTR commandLine);
int DispatchCommandLine(HINSTANCE instance, LPCSTR tail);
int RunConfigure(HWND owner);
int RunPreview(LPCSTR text);
int RunChangePassword(LPCSTR text);
