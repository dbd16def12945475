// Message order, timers, creation and destruction, nested sends, filtered peeks and the default
// processing of close, paint and erase. Timed cases wait with Sleep and count what is waiting
// afterwards, so that a real clock and a virtual one give the same record.
#include "canvas.h"
#include "cases.h"
#include "test_window.h"

namespace {

// Each case gets a fresh, settled window and a clean log; the window is destroyed afterwards.
template <typename Body>
Case WindowCase(const char* name, Body body) {
    return {name, [body](Record& record) {
                testBehaviour = TestWindowBehaviour();
                HWND window = CreateTestWindow(200, 40, 40, 30);
                Settle();
                testLog.clear();
                body(record, window);
                testBehaviour = TestWindowBehaviour();
                if (IsWindow(window)) {
                    DestroyWindow(window);
                }
                PumpMessages();
            }};
}

void DrainLogged(HWND window) {
    MSG message;
    int guard = 0;
    while (PeekMessageA(&message, window, 0, 0, PM_REMOVE) && ++guard < 100) {
        DispatchMessageA(&message);
    }
}

void OrderCase(Record& record, HWND window, bool repost) {
    testBehaviour.log = true;
    testBehaviour.killTimerOnTimer = true;
    if (repost) {
        testBehaviour.repostOnPaint = WM_USER + 3;
    }
    PostMessageA(window, WM_USER + 1, 0, 0);
    InvalidateRect(window, nullptr, FALSE);
    SetTimer(window, 1, 20, nullptr);
    PostMessageA(window, WM_USER + 2, 0, 0);
    Sleep(100);
    DrainLogged(window);
    record.Add("order", testLog.c_str());
}

// The first WM_TIMER of a timer set with a short elapse comes no sooner than 10 ms.
void MinimumCase(Record& record, HWND window, UINT elapse) {
    const DWORD start = GetTickCount();
    record.Add("id", static_cast<long long>(SetTimer(window, 7, elapse, nullptr)));
    MSG message = {};
    bool found = false;
    for (int tries = 0; tries < 500 && !found; ++tries) {
        found = PeekMessageA(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE) != 0;
        if (!found) {
            Sleep(1);
        }
    }
    const DWORD waited = GetTickCount() - start;
    KillTimer(window, 7);
    record.Add("found", found);
    record.Add("wparam", static_cast<long long>(message.wParam));
    record.Add("not-before-10ms", waited >= 8);
}

int CountWaitingTimers(HWND window, std::string& ids) {
    MSG message;
    int count = 0;
    while (count < 50 && PeekMessageA(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE)) {
        ids += std::to_string(message.wParam) + " ";
        ++count;
    }
    return count;
}

// Runs a timed observation, which sets its timers, sleeps, looks and kills them, until one
// ends within `deadline` ms of its start: the moment from which one of its timers could come
// due again while it looks. A busy machine can hold the program past it, and the observation
// is then taken again; an idle machine, and the layer's virtual clock, keep the first.
template <typename Observation>
void ObserveWithin(DWORD deadline, Observation observe) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        const DWORD start = GetTickCount();
        observe();
        if (GetTickCount() - start < deadline) {
            return;
        }
    }
}

void PendingCase(Record& record, HWND window) {
    int waiting = 0;
    std::string ids;
    // Timer 4 comes due for the 18th time at 720 ms, the first time after the sleep.
    ObserveWithin(720, [&] {
        SetTimer(window, 3, 50, nullptr);
        SetTimer(window, 4, 40, nullptr);
        Sleep(700);
        ids.clear();
        waiting = CountWaitingTimers(window, ids);
        KillTimer(window, 3);
        KillTimer(window, 4);
    });
    record.Add("waiting", waiting);
    record.Add("ids", ids.c_str());
}

void ReplaceCase(Record& record, HWND window) {
    record.Add("first", static_cast<long long>(SetTimer(window, 3, 30, nullptr)));
    record.Add("again", static_cast<long long>(SetTimer(window, 3, 5000, nullptr)));
    Sleep(300);
    std::string ids;
    record.Add("waiting", CountWaitingTimers(window, ids));
    record.Add("killed", KillTimer(window, 3) != 0);
    record.Add("killed-again", KillTimer(window, 3) != 0);
}

void CreateFailsCase(Record& record) {
    testBehaviour = TestWindowBehaviour();
    testBehaviour.log = true;
    testBehaviour.failCreate = true;
    testLog.clear();
    HWND window = CreateTestWindow(200, 40, 40, 30);
    testBehaviour = TestWindowBehaviour();
    record.Add("null", window == nullptr);
    record.Add("messages", testLog.c_str());
}

void DestroyOrderCase(Record& record) {
    testBehaviour = TestWindowBehaviour();
    HWND parent = CreateTestWindow(200, 40, 40, 30);
    HWND child = CreateTestWindow(5, 5, 10, 10, parent);
    Settle();
    testLog.clear();
    testBehaviour.log = true;
    testBehaviour.logLifecycleOnly = true;
    record.Add("destroyed", DestroyWindow(parent) != 0);
    testBehaviour = TestWindowBehaviour();
    record.Add("messages", testLog.c_str());
    record.Add("parent-alive", IsWindow(parent) != 0);
    record.Add("child-alive", IsWindow(child) != 0);
}

void DestroyChildCase(Record& record) {
    testBehaviour = TestWindowBehaviour();
    HWND parent = CreateTestWindow(200, 40, 40, 30);
    HWND child = CreateTestWindow(5, 5, 10, 10, parent);
    Settle();
    testLog.clear();
    testBehaviour.log = true;
    testBehaviour.logLifecycleOnly = true;
    DestroyWindow(child);
    testBehaviour = TestWindowBehaviour();
    record.Add("messages", testLog.c_str());
    record.Add("parent-alive", IsWindow(parent) != 0);
    record.Add("child-alive", IsWindow(child) != 0);
    DestroyWindow(parent);
    PumpMessages();
}

// A sent message whose handler posts to itself, pumps and sends again before it returns.
LRESULT CALLBACK PumpingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 10) {
        AddLog("enter");
        PostMessageA(window, WM_USER + 11, 0, 0);
        MSG waiting;
        while (PeekMessageA(&waiting, window, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&waiting);
        }
        AddLog("nested", SendMessageA(window, WM_USER + 12, 5, 0));
        AddLog("leave");
        return 42;
    }
    if (message == WM_USER + 11) {
        AddLog("posted");
        return 0;
    }
    if (message == WM_USER + 12) {
        AddLog("inner", static_cast<long long>(wParam));
        return static_cast<LRESULT>(wParam) * 2;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void PumpingSendCase(Record& record) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = PumpingProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ConformancePumping";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "ConformancePumping", "pumping", WS_POPUP, 0, 0, 10, 10,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    testLog.clear();
    AddLog("result", SendMessageA(window, WM_USER + 10, 0, 0));
    record.Add("log", testLog.c_str());
    DestroyWindow(window);
    PumpMessages();
}

void PeekRangeCase(Record& record, HWND window) {
    for (UINT offset : {5u, 1u, 3u, 2u}) {
        PostMessageA(window, WM_USER + offset, offset, 0);
    }
    PostMessageA(window, WM_APP + 4, 0, 0);
    std::string seen;
    MSG message;
    auto peek = [&](UINT first, UINT last, UINT flags) {
        if (PeekMessageA(&message, window, first, last, flags)) {
            seen += std::to_string(message.message - WM_USER) + " ";
        } else {
            seen += "none ";
        }
    };
    peek(WM_USER + 2, WM_USER + 4, PM_REMOVE);
    peek(WM_USER + 2, WM_USER + 4, PM_REMOVE);
    peek(WM_USER + 2, WM_USER + 4, PM_REMOVE);
    peek(WM_USER + 1, WM_USER + 1, PM_NOREMOVE);
    peek(WM_USER + 1, WM_USER + 1, PM_NOREMOVE);
    peek(WM_APP, 0xBFFF, PM_REMOVE);
    peek(0, 0, PM_REMOVE);
    peek(0, 0, PM_REMOVE);
    peek(0, 0, PM_REMOVE);
    record.Add("seen", seen.c_str());
}

void PeekTimerRangeCase(Record& record, HWND window) {
    PostMessageA(window, WM_USER + 1, 0, 0);
    bool timer = false;
    bool second = false;
    MSG message;
    // Three periods pass in the sleep; the fourth ends at 120 ms.
    ObserveWithin(120, [&] {
        SetTimer(window, 9, 30, nullptr);
        Sleep(100);
        timer = PeekMessageA(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE | PM_NOYIELD) &&
                message.message == WM_TIMER && message.wParam == 9;
        second = PeekMessageA(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE | PM_NOYIELD) != 0;
        KillTimer(window, 9);
    });
    record.Add("timer", timer);
    record.Add("second", second);
    record.Add("then-posted",
               PeekMessageA(&message, window, 0, 0, PM_REMOVE) && message.message == WM_USER + 1);
}

void PeekWindowFilterCase(Record& record, HWND window) {
    HWND other = CreateTestWindow(250, 40, 10, 10);
    Settle();
    PostMessageA(window, WM_USER + 1, 0, 0);
    PostMessageA(other, WM_USER + 2, 0, 0);
    MSG message;
    record.Add("other-first", PeekMessageA(&message, other, WM_USER, WM_USER + 10, PM_REMOVE) &&
                                  message.message == WM_USER + 2 && message.hwnd == other);
    record.Add("other-empty", PeekMessageA(&message, other, WM_USER, WM_USER + 10, PM_REMOVE) != 0);
    record.Add("then-window", PeekMessageA(&message, nullptr, WM_USER, WM_USER + 10, PM_REMOVE) &&
                                  message.hwnd == window);
    DestroyWindow(other);
}

void DefaultCloseCase(Record& record, HWND window) {
    testBehaviour.log = true;
    record.Add("result", SendMessageA(window, WM_CLOSE, 0, 0));
    record.Add("messages", testLog.c_str());
    record.Add("alive", IsWindow(window) != 0);
}

void DefaultPaintCase(Record& record, HWND window) {
    testBehaviour.log = true;
    testBehaviour.defaultPaint = true;
    RECT update;
    InvalidateRect(window, nullptr, TRUE);
    record.Add("pending", GetUpdateRect(window, &update, FALSE) != 0);
    SendMessageA(window, WM_PAINT, 0, 0);
    record.Add("erased-paint", testLog.c_str());
    record.Add("pending-after", GetUpdateRect(window, &update, FALSE) != 0);
    testLog.clear();
    InvalidateRect(window, nullptr, FALSE);
    SendMessageA(window, WM_PAINT, 0, 0);
    record.Add("plain-paint", testLog.c_str());
    record.Add("pending-last", GetUpdateRect(window, &update, FALSE) != 0);
}

void DefaultEraseCase(Record& record) {
    testBehaviour = TestWindowBehaviour();
    HWND window = CreateTestWindow(200, 40, 40, 30, nullptr, true);
    Settle();
    Canvas picture(40, 30);
    PaintPattern(picture.Dc(), picture.Bounds());
    HDC dc = GetDC(window);
    BitBlt(dc, 0, 0, 40, 30, picture.Dc(), 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    ValidateRect(window, nullptr);
    testLog.clear();
    testBehaviour.log = true;
    testBehaviour.defaultPaint = true;
    testBehaviour.defaultErase = true;
    const RECT part = {5, 4, 17, 13};
    InvalidateRect(window, &part, TRUE);
    PumpMessages();
    record.Add("messages", testLog.c_str());
    testBehaviour = TestWindowBehaviour();
    dc = GetDC(window);
    BitBlt(picture.Dc(), 0, 0, 40, 30, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    record.AddPixels("pixels", picture.Dc(), picture.Bounds());
    DestroyWindow(window);
    PumpMessages();
}

void DefaultEraseNoBrushCase(Record& record, HWND window) {
    HDC dc = GetDC(window);
    record.Add("result", DefWindowProcA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
    ReleaseDC(window, dc);
}

}  // namespace

CaseTable MessageCases() {
    CaseTable table;
    table.push_back(WindowCase("messages/posted-paint-timer",
                               [](Record& r, HWND w) { OrderCase(r, w, false); }));
    table.push_back(
        WindowCase("messages/posted-from-paint", [](Record& r, HWND w) { OrderCase(r, w, true); }));
    table.push_back(WindowCase("timer/elapse-0", [](Record& r, HWND w) { MinimumCase(r, w, 0); }));
    table.push_back(WindowCase("timer/elapse-5", [](Record& r, HWND w) { MinimumCase(r, w, 5); }));
    table.push_back(WindowCase("timer/one-waiting-per-timer", PendingCase));
    table.push_back(WindowCase("timer/set-again-replaces", ReplaceCase));
    table.push_back({"window/create-returns-minus-one", CreateFailsCase});
    table.push_back({"window/destroy-parent-and-child", DestroyOrderCase});
    table.push_back({"window/destroy-child-only", DestroyChildCase});
    table.push_back({"messages/send-to-pumping-callee", PumpingSendCase});
    table.push_back(WindowCase("peek/message-range", PeekRangeCase));
    table.push_back(WindowCase("peek/timer-range-skips-posted", PeekTimerRangeCase));
    table.push_back(WindowCase("peek/window-filter", PeekWindowFilterCase));
    table.push_back(WindowCase("defproc/close", DefaultCloseCase));
    table.push_back(WindowCase("defproc/paint", DefaultPaintCase));
    table.push_back({"defproc/erasebkgnd-class-brush", DefaultEraseCase});
    table.push_back(WindowCase("defproc/erasebkgnd-no-brush", DefaultEraseNoBrushCase));
    return table;
}
