#include "test_module.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "isolated_run.h"
#include "saver_module.h"
#include "saver_process.h"
#include "start_up.h"

TestModule testModule;

std::string SaverNote(UINT message, WPARAM wParam) {
    char text[48];
    std::snprintf(text, sizeof(text), "saver %04X %lX", message,
                  static_cast<unsigned long>(wParam));
    return text;
}

LRESULT CALLBACK SaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Note(SaverNote(message, wParam));
    LRESULT result = 0;
    if (testModule.onMessage && testModule.onMessage(window, message, wParam, lParam, &result)) {
        return result;
    }
    return DefaultSaverProc(window, message, wParam, lParam);
}

// Notes its owner and closes at once with 7.
INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) {
        return FALSE;
    }
    Note("dialog owner " + std::to_string(reinterpret_cast<UINT_PTR>(GetWindow(dialog, GW_OWNER))));
    EndDialog(dialog, 7);
    return TRUE;
}

BOOL WINAPI RegisterConfigClasses(HINSTANCE instance) {
    Note(instance == appInstance ? "RegisterConfigClasses" : "RegisterConfigClasses elsewhere");
    return testModule.configClasses;
}

void PrepareLayer(bool win9x, const std::string& registryText) {
    const std::string& folder = RunFolder();
    if (!registryText.empty()) {
        std::ofstream(folder + "/registry.reg") << registryText;
    }
    setenv("SAVER_WINDIR", folder.c_str(), 1);
    setenv("SAVER_VIDEO", "headless", 1);
    if (win9x) {
        setenv("SAVER_PLATFORM", "9x", 1);
    } else {
        unsetenv("SAVER_PLATFORM");
    }
    support::FreshSaverProcess();
}

int RunTail(const char* tail) {
    return DispatchCommandLine(GetModuleHandleA(nullptr), tail);
}
