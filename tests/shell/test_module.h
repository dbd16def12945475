// The saver module of the in-process shell tests: it notes every message it
// sees ("saver <message> <wParam>", hex), lets the scenario act on it, and
// passes it on to the shell.
#pragma once

#include <functional>
#include <string>

#include "win32.h"

struct TestModule {
    // Runs before the message is passed on; a result ends the message there.
    std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> onMessage;
    BOOL configClasses = TRUE;
};

extern TestModule testModule;

std::string SaverNote(UINT message, WPARAM wParam);

// A fresh layer and shell for one scenario: the system family, and the registry
// file of the Windows directory (none when the text is empty).
void PrepareLayer(bool win9x, const std::string& registryText = "");

// A fake module function as GetProcAddress gives it.
template <class Function>
FARPROC AsFarProc(Function function) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(function));
}

// DispatchCommandLine with the program's instance, as ShellEntry calls it.
int RunTail(const char* tail);
