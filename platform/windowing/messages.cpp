// The message queue: sending, posting, retrieval in the documented order, dispatch.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>

#include "kernel/clock.h"
#include "kernel/names.h"
#include "w32/kernel.h"
#include "windowing/backend.h"
#include "windowing/manager.h"
#include "windowing/reset.h"
#include "windowing/window_table.h"

namespace plat::windowing {
namespace {

// Holds a program's posted messages, device input and quit request in one shared queue and hands
// them out one at a time. Posting appends a record stamped with time and cursor position, while
// sending calls the window procedure directly and never touches the queue. GetMessageA and
// PeekMessageA both go through RetrieveMessage, which tries the sources in a fixed order and ends
// with paint and timer messages made on demand. The caller then passes the message to
// DispatchMessageA, which runs a timer procedure or the window's own procedure. Window procedures
// can destroy windows, so records are looked up again after such calls.
constexpr UINT kFirstRegisteredMessage = 0xC000;
// As on Windows, a queue holds at most this many posted messages (and as many inputs).
constexpr std::size_t kQueueLimit = 10000;

// Quit is a flag beside the queues, not an entry in them, which lets messages posted after
// PostQuitMessage still come out before WM_QUIT.
struct Queue {
    std::deque<MSG> posted;
    std::deque<MSG> input;  // keyboard messages have a null window until retrieved
    bool quitPosted = false;
    int quitCode = 0;
    // Ids follow from the position, so entries must not be removed or reordered while the program
    // runs; the third new name gets 0xC002.
    std::vector<std::string> registered;  // index i has id 0xC000 + i
};

Queue& State() {
    static Queue queue;
    return queue;
}

bool InRange(UINT message, UINT filterMin, UINT filterMax) {
    // Both limits zero means no filter. With only the maximum zero, say 0x0100 and 0, no message
    // passes.
    if (filterMin == 0 && filterMax == 0) {
        return true;
    }
    return message >= filterMin && message <= filterMax;
}

bool IsMouseMessage(UINT message) {
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

bool IsKeyMessage(UINT message) {
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

MSG Stamp(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    POINT pt = CursorScreenPos();
    return MSG{window, message, wParam, lParam, kernel::TickCount(), pt};
}

// Takes the oldest posted message that passes both filters; those skipped keep their place.
// Erasing invalidates the iterator, so the function returns straight after it.
bool TakePosted(HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* out) {
    auto& posted = State().posted;
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (PassesWindowFilter(it->hwnd, filter) && InRange(it->message, filterMin, filterMax)) {
            *out = *it;
            if (remove) {
                posted.erase(it);
            }
            return true;
        }
    }
    return false;
}

// Keys are stored without a window and get their target here, so a key follows the focus as it is
// at retrieval, not as it was when the key was pressed.
bool TakeInput(HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* out) {
    auto& input = State().input;
    for (auto it = input.begin(); it != input.end();) {
        MSG m = *it;
        if (IsKeyMessage(m.message)) {
            m.hwnd = KeyboardTarget();
            if (m.hwnd == nullptr) {  // no window of ours takes keys: the key is lost
                // This happens even on a peek without removal, and before the filters are looked
                // at.
                it = input.erase(it);
                continue;
            }
        }
        if (!PassesWindowFilter(m.hwnd, filter) || !InRange(m.message, filterMin, filterMax)) {
            ++it;
            continue;
        }
        *out = m;
        if (!remove) {
            return true;
        }
        // The entry leaves the queue before WM_SETCURSOR is sent: the window procedure may
        // retrieve or queue messages itself, which would invalidate the iterator or deliver this
        // message twice. From here on only the copy m is used.
        input.erase(it);
        if (IsKeyMessage(m.message)) {
            // Key state changes as the program takes the key out, not when the device reports it,
            // so it stays in step with the messages already seen. A peek leaves it alone.
            NoteKeyState(static_cast<UINT>(m.wParam),
                         m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN);
        } else if (IsMouseMessage(m.message)) {
            // The cursor shape is settled before each mouse message is handled.
            SendMessageA(m.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(m.hwnd),
                         MAKELPARAM(HTCLIENT, m.message));
        }
        return true;
    }
    return false;
}

bool TakeQuit(UINT filterMin, UINT filterMax, bool remove, MSG* out) {
    Queue& q = State();
    // WM_QUIT respects the message range but no window filter, so a loop that waits on a single
    // window still ends.
    if (!q.quitPosted || !InRange(WM_QUIT, filterMin, filterMax)) {
        return false;
    }
    *out = Stamp(nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
    if (remove) {
        // Only the flag is cleared; PostedQuitCode still gives the code after WM_QUIT has been
        // taken.
        q.quitPosted = false;
    }
    return true;
}

}  // namespace

bool PassesWindowFilter(HWND messageWindow, HWND filter) {
    if (filter == nullptr) {
        return true;
    }
    // A filter of -1 selects messages that belong to no window. Any other filter also accepts the
    // messages of the windows below it.
    if (filter == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) {
        return messageWindow == nullptr;
    }
    return messageWindow != nullptr && IsInSubtree(filter, messageWindow);
}

void PurgeMessagesFor(const std::vector<HWND>& windows) {
    auto gone = [&windows](const MSG& m) {
        // Messages without a window stay: posted ones belong to no window, and keys find their
        // target later.
        return m.hwnd != nullptr &&
               std::find(windows.begin(), windows.end(), m.hwnd) != windows.end();
    };
    std::erase_if(State().posted, gone);
    std::erase_if(State().input, gone);
}

void QueueInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& input = State().input;
    // Successive moves over one window collapse into the newest: moves to x = 10, 12 and 15 leave
    // one message with 15. A click in between keeps the moves apart, so its order is preserved. As
    // this comes before the limit check, a full queue still tracks the last position.
    if (message == WM_MOUSEMOVE && !input.empty() && input.back().message == WM_MOUSEMOVE &&
        input.back().hwnd == window) {
        input.back() = Stamp(window, message, wParam, lParam);
        return;
    }
    if (input.size() >= kQueueLimit) {
        return;  // the devices' input is lost when nobody reads it
    }
    input.push_back(Stamp(window, message, wParam, lParam));
}

// Display events and due actions are taken in first, since both can add messages that this very
// call should find. The chain then stops at the first source that yields one, so a timer gets its
// turn only when nothing else matches. WM_PAINT takes no remove flag: it comes again until the
// update region is empty.
bool RetrieveMessage(MSG* out, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
    PollBackend();
    kernel::RunDueActions();
    return TakePosted(filter, filterMin, filterMax, remove, out) ||
           TakeInput(filter, filterMin, filterMax, remove, out) ||
           TakeQuit(filterMin, filterMax, remove, out) ||
           (InRange(WM_PAINT, filterMin, filterMax) && FindPaintMessage(filter, out)) ||
           TakeDueTimer(filter, filterMin, filterMax, remove, out);
}

bool QuitIsPosted() {
    return State().quitPosted;
}

int PostedQuitCode() {
    return State().quitCode;
}

void ResetMessages() {
    // Registered names go too, so ids are handed out from 0xC000 again.
    State() = Queue{};
}

}  // namespace plat::windowing

using namespace plat::windowing;

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = FindWindowRecord(window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (w->foreign) {
        RecordForeignMessage(window, message, wParam, lParam, false);
        return 0;
    }
    // The procedure is copied out and the record is not used after the call, because the procedure
    // may destroy its window.
    WNDPROC proc = w->proc;
    if (proc == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return proc(window, message, wParam, lParam);
}

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam,
                               LPARAM lParam) {
    if (proc == nullptr) {
        return 0;
    }
    return proc(window, message, wParam, lParam);
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr) {
        Window* w = FindWindowRecord(window);
        // A window being destroyed takes no more posts, which would otherwise arrive after its
        // messages were purged. SendMessageA has no such check, so it can still be sent to.
        if (w == nullptr || w->destroying) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        if (w->foreign) {
            // Recorded before forwarding, so the record holds the message even when the backend
            // refuses it and the call fails.
            RecordForeignMessage(window, message, wParam, lParam, true);
            if (!PostForeignMessage(window, message, wParam, lParam)) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return FALSE;
            }
            return TRUE;
        }
    }
    auto& posted = State().posted;
    if (posted.size() >= kQueueLimit) {
        SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        return FALSE;
    }
    posted.push_back(Stamp(window, message, wParam, lParam));
    return TRUE;
}

VOID WINAPI PostQuitMessage(int exitCode) {
    // A second call before WM_QUIT is taken replaces the exit code and yields no second WM_QUIT.
    State().quitPosted = true;
    State().quitCode = exitCode;
}

BOOL WINAPI PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
    if (msg == nullptr) {
        return FALSE;
    }
    return RetrieveMessage(msg, window, filterMin, filterMax, (remove & PM_REMOVE) != 0) ? TRUE
                                                                                         : FALSE;
}

BOOL WINAPI GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
    // An unknown or foreign window gives -1 at once, as no message could ever match it and the
    // loop below would wait in vain.
    if (msg == nullptr || (window != nullptr && FindOwnWindow(window) == nullptr &&
                           window != reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    // Waiting ends when something may have happened, not when a matching message exists, so
    // retrieval is tried again each time. EndIdleRun does not return; the loop is left only with a
    // message in msg.
    while (!RetrieveMessage(msg, window, filterMin, filterMax, true)) {
        if (!WaitForEvents()) {
            EndIdleRun();
        }
    }
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    if (msg == nullptr) {
        return 0;
    }
    // lParam is called as a function only while a live timer has that procedure. Otherwise, as
    // when the timer was killed after its message was retrieved, WM_TIMER goes on to the window
    // procedure like any other message.
    if (msg->message == WM_TIMER && msg->lParam != 0 &&
        IsTimerProc(msg->hwnd, msg->wParam, msg->lParam)) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam,
                                                 plat::kernel::TickCount());
        return 0;
    }
    if (FindOwnWindow(msg->hwnd) == nullptr) {
        return 0;
    }
    LRESULT result = SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    // A procedure that leaves its update region unvalidated would get WM_PAINT for ever.
    if (msg->message == WM_PAINT && FindOwnWindow(msg->hwnd) != nullptr) {
        ValidateRect(msg->hwnd, nullptr);
    }
    return result;
}

UINT WINAPI RegisterWindowMessageA(LPCSTR name) {
    if (name == nullptr || name[0] == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto& registered = State().registered;
    for (std::size_t i = 0; i < registered.size(); ++i) {
        if (plat::kernel::NamesEqual(registered[i], name)) {
            return kFirstRegisteredMessage + static_cast<UINT>(i);
        }
    }
    // 0x4000 names fill the ids 0xC000 to 0xFFFF; one more would leave the 16-bit range.
    if (registered.size() >= 0x4000) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    registered.emplace_back(name);
    return kFirstRegisteredMessage + static_cast<UINT>(registered.size() - 1);
}
