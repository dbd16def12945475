// List boxes: adding and inserting (sorted and not), deleting, finding, selecting, reading
// texts and item data, and the notifications of the keyboard and the mouse. The list is a
// child of a window of its own class, which logs the list's WM_COMMAND codes.
#include "cases.h"

#include <string>
#include <vector>

namespace {

const int kListId = 7;
std::string notifications;

LRESULT CALLBACK ListParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == kListId) {
        const int code = HIWORD(wParam);
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
            notifications += std::to_string(code) + " ";
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A list of 60 x 80 pixels in a parent window; destroyed with the parent at the end of the case.
class List {
  public:
    explicit List(DWORD style) {
        static bool registered = false;
        if (!registered) {
            WNDCLASSA cls = {};
            cls.lpfnWndProc = ListParentProc;
            cls.hInstance = conformanceInstance;
            cls.lpszClassName = "ListParent";
            RegisterClassA(&cls);
            registered = true;
        }
        notifications.clear();
        parent_ = CreateWindowA("ListParent", "lists", WS_POPUP | WS_VISIBLE, 10, 10, 120, 120,
                                nullptr, nullptr, conformanceInstance, nullptr);
        list_ = CreateWindowA("ListBox", "", WS_CHILD | WS_VISIBLE | style, 0, 0, 60, 80, parent_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)),
                              conformanceInstance, nullptr);
    }
    ~List() { DestroyWindow(parent_); }
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageA(list_, message, wParam, lParam);
    }
    LRESULT SendText(UINT message, WPARAM wParam, const char* text) {
        return Send(message, wParam, reinterpret_cast<LPARAM>(text));
    }
    void Add(const std::vector<const char*>& texts) {
        for (const char* text : texts) {
            SendText(LB_ADDSTRING, 0, text);
        }
    }
    std::string Texts() {
        std::string all;
        const auto count = static_cast<int>(Send(LB_GETCOUNT));
        for (int i = 0; i < count; ++i) {
            char buffer[80] = {};
            Send(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
            all += buffer;
            all += "|";
        }
        return all;
    }
    // The middle of item `index` in the list's client coordinates.
    LPARAM ItemPoint(int index) {
        RECT r = {};
        Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    HWND Window() const { return list_; }

  private:
    HWND parent_ = nullptr;
    HWND list_ = nullptr;
};

void AddSorted(Record& record) {
    List list(LBS_SORT | LBS_HASSTRINGS);
    for (const char* text : {"pear", "Apple", "banana", "apple", "", "Zebra", "10", "9"}) {
        record.Add(text, static_cast<long long>(list.SendText(LB_ADDSTRING, 0, text)));
    }
    record.Add("texts", list.Texts().c_str());
}

void InsertDelete(Record& record) {
    List list(0);
    list.Add({"a", "b", "c"});
    record.Add("setcursel", static_cast<long long>(list.Send(LB_SETCURSEL, 1)));
    record.Add("insert-0", static_cast<long long>(list.SendText(LB_INSERTSTRING, 0, "z")));
    record.Add("cursel", static_cast<long long>(list.Send(LB_GETCURSEL)));
    record.Add("insert-end", static_cast<long long>(
                                 list.SendText(LB_INSERTSTRING, static_cast<WPARAM>(-1), "e")));
    record.Add("insert-past", static_cast<long long>(list.SendText(LB_INSERTSTRING, 9, "x")));
    record.Add("insert-at-count", static_cast<long long>(list.SendText(LB_INSERTSTRING, 5, "y")));
    record.Add("delete-0", static_cast<long long>(list.Send(LB_DELETESTRING, 0)));
    record.Add("cursel", static_cast<long long>(list.Send(LB_GETCURSEL)));
    record.Add("delete-selected", static_cast<long long>(list.Send(LB_DELETESTRING, 1)));
    record.Add("cursel", static_cast<long long>(list.Send(LB_GETCURSEL)));
    record.Add("delete-past", static_cast<long long>(list.Send(LB_DELETESTRING, 9)));
    record.Add("texts", list.Texts().c_str());
    record.Add("setcursel-past", static_cast<long long>(list.Send(LB_SETCURSEL, 9)));
    record.Add("setcursel-none",
               static_cast<long long>(list.Send(LB_SETCURSEL, static_cast<WPARAM>(-1))));
    record.Add("getsel-0", static_cast<long long>(list.Send(LB_GETSEL, 0)));
    record.Add("getsel-past", static_cast<long long>(list.Send(LB_GETSEL, 9)));
    record.Add("reset", static_cast<long long>(list.Send(LB_RESETCONTENT)));
    record.Add("count", static_cast<long long>(list.Send(LB_GETCOUNT)));
    record.Add("cursel-empty", static_cast<long long>(list.Send(LB_GETCURSEL)));
    record.Add("notifications", notifications.c_str());
}

void Find(Record& record) {
    List list(0);
    list.Add({"notes.txt", "Notes", "readme", "NOTES.TXT", "caf\xE9", "CAF\xC9S"});
    struct Row {
        UINT message;
        int start;
        const char* text;
    };
    const Row rows[] = {
        {LB_FINDSTRING, -1, "notes"},
        {LB_FINDSTRING, 0, "notes"},
        {LB_FINDSTRING, 3, "NOTES"},
        {LB_FINDSTRING, -1, "READ"},
        {LB_FINDSTRING, -1, "x"},
        {LB_FINDSTRING, -1, ""},
        {LB_FINDSTRING, 2, ""},
        {LB_FINDSTRING, 5, "readme"},
        {LB_FINDSTRINGEXACT, -1, "notes"},
        {LB_FINDSTRINGEXACT, 0, "Notes.Txt"},
        {LB_FINDSTRINGEXACT, -1, "note"},
        {LB_FINDSTRINGEXACT, 1, "notes"},
        {LB_SELECTSTRING, 1, "no"},
        {LB_SELECTSTRING, -1, "zz"},
    };
    for (const Row& row : rows) {
        const std::string label =
            std::to_string(row.message) + ":" + std::to_string(row.start) + ":" + row.text;
        record.Add(label.c_str(), static_cast<long long>(list.SendText(
                                      row.message, static_cast<WPARAM>(row.start), row.text)));
        record.Add("cursel", static_cast<long long>(list.Send(LB_GETCURSEL)));
    }
    record.Add("notifications", notifications.c_str());
}

// Latin-1 letters found without regard to case.
void FindLatin1(Record& record) {
    List list(0);
    list.Add({"caf\xE9", "CAF\xC9S"});
    for (const char* text : {"caf\xC9", "CAF\xE9", "caf\xE9s"}) {
        record.Add(text, static_cast<long long>(
                             list.SendText(LB_FINDSTRING, static_cast<WPARAM>(-1), text)));
        record.Add(text, static_cast<long long>(
                             list.SendText(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text)));
    }
}

void TextsAndData(Record& record) {
    List list(0);
    list.Add({"caf\xE9", "", "second"});
    for (int index : {0, 1, 2, 3, -1}) {
        const std::string at = std::to_string(index);
        record.Add(("len-" + at).c_str(),
                   static_cast<long long>(list.Send(LB_GETTEXTLEN, static_cast<WPARAM>(index))));
        record.Add(("data-" + at).c_str(),
                   static_cast<long long>(list.Send(LB_GETITEMDATA, static_cast<WPARAM>(index))));
        record.Add(("setdata-" + at).c_str(),
                   static_cast<long long>(
                       list.Send(LB_SETITEMDATA, static_cast<WPARAM>(index), 1000 + index)));
    }
    record.Add("data-2", static_cast<long long>(list.Send(LB_GETITEMDATA, 2)));
    char buffer[16] = "untouched";
    record.Add("gettext-past",
               static_cast<long long>(list.Send(LB_GETTEXT, 5, reinterpret_cast<LPARAM>(buffer))));
    record.Add("buffer", buffer);
    record.Add("texts", list.Texts().c_str());
}

// Keys and clicks sent to the list, with and without LBS_NOTIFY.
void Input(Record& record, DWORD style) {
    List list(style | WS_VSCROLL);
    for (int i = 0; i < 12; ++i) {
        const std::string text = "item " + std::to_string(i);
        list.SendText(LB_ADDSTRING, 0, text.c_str());
    }
    const auto step = [&](const char* label) {
        const std::string name = label;
        record.Add((name + "-cursel").c_str(), static_cast<long long>(list.Send(LB_GETCURSEL)));
        record.Add((name + "-top").c_str(), static_cast<long long>(list.Send(LB_GETTOPINDEX)));
        record.Add((name + "-notified").c_str(), notifications.c_str());
        notifications.clear();
    };
    list.Send(LB_SETCURSEL, 1);
    step("setcursel");
    const UINT keys[] = {VK_DOWN, VK_DOWN, VK_UP, VK_END, VK_HOME, VK_NEXT, VK_PRIOR, VK_UP};
    for (const UINT key : keys) {
        list.Send(WM_KEYDOWN, key, 1);
        list.Send(WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
        step(("key-" + std::to_string(key)).c_str());
    }
    list.Send(LB_SETTOPINDEX, 0);
    const LPARAM second = list.ItemPoint(2);
    list.Send(WM_LBUTTONDOWN, MK_LBUTTON, second);
    list.Send(WM_LBUTTONUP, 0, second);
    step("click");
    list.Send(WM_LBUTTONDBLCLK, MK_LBUTTON, second);
    list.Send(WM_LBUTTONUP, 0, second);
    step("double-click");
    list.Send(LB_SETTOPINDEX, 5);
    step("settopindex");
    record.Add("settopindex-past", static_cast<long long>(list.Send(LB_SETTOPINDEX, 40)));
    step("after-past");
}

// Characters typed into a list choose the next item that starts with them.
void TypeAhead(Record& record) {
    List list(LBS_NOTIFY);
    list.Add({"apple", "banana", "Blueberry", "cherry", "berry"});
    for (const char* typed : {"b", "b", "b", "c", "x", "a", "B"}) {
        list.Send(WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(typed[0])), 1);
        record.Add(typed, static_cast<long long>(list.Send(LB_GETCURSEL)));
    }
    record.Add("notifications", notifications.c_str());
}

}  // namespace

CaseTable ListCases() {
    return {
        {"list/add-sorted", AddSorted},
        {"list/insert-delete", InsertDelete},
        {"list/find-select", Find},
        {"list/find-latin1", FindLatin1},
        {"list/texts-and-data", TextsAndData},
        {"list/input-notify", [](Record& record) { Input(record, LBS_NOTIFY); }},
        {"list/input-quiet", [](Record& record) { Input(record, 0); }},
        {"list/type-ahead", TypeAhead},
    };
}
