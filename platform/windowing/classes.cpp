// Window classes: RegisterClassA and the class lookups.
#include <cstring>
#include <vector>

#include "kernel/names.h"
#include "w32/kernel.h"
#include "windowing/reset.h"
#include "windowing/window_access.h"
#include "windowing/window_table.h"

namespace plat::windowing {
namespace {

// An ATOM has 16 bits, so counting from here to 0xFFFF leaves room for 16384 classes.
constexpr ATOM kFirstClassAtom = 0xC000;

struct Classes {
    std::vector<std::shared_ptr<WindowClass>> list;
    ATOM nextAtom = kFirstClassAtom;
};

Classes& State() {
    static Classes classes;
    return classes;
}

// Returns 0 with the last error set when the name is missing, empty or an atom, or when a class of
// that name exists. Nothing is added to the list in those cases.
ATOM AddClass(const WNDCLASSA* cls) {
    if (cls == nullptr || cls->lpszClassName == nullptr || IS_INTRESOURCE(cls->lpszClassName) ||
        cls->lpszClassName[0] == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Classes& s = State();
    std::string name = cls->lpszClassName;
    for (const auto& existing : s.list) {
        if (kernel::NamesEqual(existing->name, name)) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    }
    // Handing out 0xFFFF wraps the counter to 0, where it stays until ResetClasses.
    if (s.nextAtom == 0) {  // the atoms are used up
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    auto c = std::make_shared<WindowClass>();
    c->name = name;
    c->atom = s.nextAtom++;
    c->style = cls->style;
    c->proc = cls->lpfnWndProc;
    // A negative size becomes 0 and a large one is cut: -4 gives 0, and 4000 gives 1024.
    c->wndExtra = cls->cbWndExtra > 0 ? std::min(cls->cbWndExtra, 1024) : 0;
    c->instance = cls->hInstance;
    c->icon = cls->hIcon;
    c->cursor = cls->hCursor;
    c->background = cls->hbrBackground;
    s.list.push_back(c);
    return c->atom;
}

}  // namespace

// Takes a name or an atom carried in the pointer's low word. Such a value is no readable address,
// so IS_INTRESOURCE has to decide before anything is compared as text.
std::shared_ptr<const WindowClass> FindClass(LPCSTR nameOrAtom) {
    if (nameOrAtom == nullptr) {
        return nullptr;
    }
    for (const auto& c : State().list) {
        if (IS_INTRESOURCE(nameOrAtom) ? c->atom == LOWORD(nameOrAtom)
                                       : kernel::NamesEqual(c->name, nameOrAtom)) {
            return c;
        }
    }
    return nullptr;
}

UINT ClassStyle(HWND window) {
    Window* w = FindWindowRecord(window);
    return w != nullptr && w->cls ? w->cls->style : 0;
}

HBRUSH ClassBrush(HWND window) {
    Window* w = FindWindowRecord(window);
    return w != nullptr && w->cls ? w->cls->background : nullptr;
}

void ResetClasses() {
    State() = Classes{};
}

}  // namespace plat::windowing

using namespace plat::windowing;

ATOM WINAPI RegisterClassA(const WNDCLASSA* cls) {
    return AddClass(cls);
}

// The name handed out points into the class record's own string, so it is good only while that
// record lives. The instance is not looked at, and the menu name comes back null.
BOOL WINAPI GetClassInfoA(HINSTANCE, LPCSTR className, LPWNDCLASSA out) {
    auto c = FindClass(className);
    if (!c || out == nullptr) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return FALSE;
    }
    *out = WNDCLASSA{c->style,  c->proc,       0,       c->wndExtra,    c->instance, c->icon,
                     c->cursor, c->background, nullptr, c->name.c_str()};
    return TRUE;
}

int WINAPI GetClassNameA(HWND window, LPSTR buffer, int size) {
    Window* w = FindWindowRecord(window);
    if (w == nullptr || !w->cls || buffer == nullptr || size <= 0) {
        return 0;
    }
    // The size is at least 1 here, so the subtraction cannot wrap; one byte is kept for the
    // terminator. A buffer of 4 gets "But" from "Button", and the result is 3.
    std::size_t n = std::min(w->cls->name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, w->cls->name.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}
