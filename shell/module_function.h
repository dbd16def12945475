// A function of a loaded module, found by name and typed by the caller.
#pragma once

#include "win32.h"

template <class Function>
Function ModuleFunction(HMODULE module, LPCSTR name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
