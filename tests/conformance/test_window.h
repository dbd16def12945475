// The windows of the cases: one class whose procedure logs the messages that the cases look at,
// with switches for what it does with them.
#pragma once

#include "win32.h"

#include <string>

// What the test procedure does; the cases set these before they create or drive a window.
struct TestWindowBehaviour {
    bool log = false;               // append the messages of interest to testLog
    bool logLifecycleOnly = false;  // log creation and destruction messages only
    bool failCreate = false;        // WM_CREATE returns -1
    bool defaultPaint = false;      // WM_PAINT goes to DefWindowProcA (else BeginPaint/EndPaint)
    bool defaultErase = false;      // WM_ERASEBKGND goes to DefWindowProcA (else returns 0)
    HBRUSH paintBrush = nullptr;    // when set, WM_PAINT fills the whole client area with it
    UINT repostOnPaint = 0;         // when set, WM_PAINT posts this message once
    bool killTimerOnTimer = false;
};

extern TestWindowBehaviour testBehaviour;
extern std::string testLog;

// A popup (or child, when a parent is given) window of the test class, client area w x h.
HWND CreateTestWindow(int x, int y, int width, int height, HWND parent = nullptr,
                      bool brushed = false);
// Handles every waiting message, including paints and due timers.
void PumpMessages();
// Handles what making a window queued (its paint), before a case looks at its messages. It
// waits for nothing more: the peer activates a window of its own as it shows it, and the
// display's later events about the window bring no messages.
void Settle();
void AddLog(const char* text);
void AddLog(const char* text, long long value);
