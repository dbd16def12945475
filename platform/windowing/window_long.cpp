// GetWindowLongA / SetWindowLongA and their pointer-sized forms.
#include <cstring>

#include "w32/kernel.h"
#include "windowing/window_table.h"

namespace {

using plat::windowing::Window;

// The sign is tested first because a negative index would turn into a huge unsigned value in the
// cast. With 8 extra bytes and a 4-byte value, index 4 fits (4 + 4 = 8) and index 5 does not.
bool ExtraFits(const Window& w, int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) + size <= w.extra.size();
}

// Copies bytes because an index need not be aligned for T. There is no bounds check here, so
// ExtraFits must have passed first.
template <typename T>
T ReadExtra(const Window& w, int index) {
    T value{};
    std::memcpy(&value, w.extra.data() + index, sizeof(T));
    return value;
}

template <typename T>
void WriteExtra(Window& w, int index, T value) {
    std::memcpy(w.extra.data() + index, &value, sizeof(T));
}

// The named fields that both sizes share; false for an index that names none.
bool ReadField(const Window& w, int index, LONG_PTR& out) {
    switch (index) {
        case GWL_STYLE:
            out = static_cast<LONG_PTR>(w.style);
            return true;
        case GWL_EXSTYLE:
            out = static_cast<LONG_PTR>(w.exStyle);
            return true;
        case GWL_ID:
            out = w.id;
            return true;
        case GWL_USERDATA:
            out = w.userData;
            return true;
        case GWL_WNDPROC:
            out = reinterpret_cast<LONG_PTR>(w.proc);
            return true;
        case GWL_HINSTANCE:
            out = reinterpret_cast<LONG_PTR>(w.instance);
            return true;
        case GWL_HWNDPARENT:
            // A child window reports its parent, and a window without one its owner, which may be
            // null.
            out = reinterpret_cast<LONG_PTR>(w.parent != nullptr ? w.parent : w.owner);
            return true;
        default:
            return false;
    }
}

// Only stores the value; no message is sent and nothing is repainted from here. GWL_HWNDPARENT has
// no case, so it can be read but SetLong refuses it with ERROR_INVALID_INDEX.
bool WriteField(Window& w, int index, LONG_PTR value) {
    switch (index) {
        case GWL_STYLE:
            w.style = static_cast<DWORD>(value);
            return true;
        case GWL_EXSTYLE:
            w.exStyle = static_cast<DWORD>(value);
            return true;
        case GWL_ID:
            w.id = value;
            return true;
        case GWL_USERDATA:
            w.userData = value;
            return true;
        case GWL_WNDPROC:
            w.proc = reinterpret_cast<WNDPROC>(value);
            return true;
        case GWL_HINSTANCE:
            w.instance = reinterpret_cast<HINSTANCE>(value);
            return true;
        default:
            return false;
    }
}

// A pointer does not fit the 32-bit calls on a 64-bit host: those fields need the Ptr forms.
template <typename T>
bool HoldsPointer(int index) {
    // On a 64-bit host a 4-byte LONG is smaller than the 8-byte pointer, so the three fields are
    // refused, while LONG_PTR passes. On a 32-bit host the sizes are equal and both forms may use
    // them.
    return sizeof(T) < sizeof(void*) &&
           (index == GWL_WNDPROC || index == GWL_HINSTANCE || index == GWL_HWNDPARENT);
}

// Returns 0 both on failure and for a stored 0, and does not clear the last error on success. A
// caller that must tell them apart clears the last error before the call.
template <typename T>
T GetLong(HWND window, int index) {
    Window* w = plat::windowing::FindOwnWindow(window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // An index from 0 up is a byte offset into the window's extra bytes; the negative ones name
    // fields.
    if (index >= 0) {
        if (!ExtraFits(*w, index, sizeof(T))) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        return ReadExtra<T>(*w, index);
    }
    LONG_PTR value = 0;
    if (HoldsPointer<T>(index) || !ReadField(*w, index, value)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    // The 32-bit form keeps only the low half of the id and user data: 0x100000005 reads as 5.
    return static_cast<T>(value);
}

template <typename T>
T SetLong(HWND window, int index, T value) {
    Window* w = plat::windowing::FindOwnWindow(window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (index >= 0) {
        if (!ExtraFits(*w, index, sizeof(T))) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        T previous = ReadExtra<T>(*w, index);
        WriteExtra<T>(*w, index, value);
        return previous;
    }
    LONG_PTR previous = 0;
    // The order matters: the pointer check and the read come before the write, so a refused index
    // leaves the window unchanged and previous holds the old value.
    if (HoldsPointer<T>(index) || !ReadField(*w, index, previous) ||
        !WriteField(*w, index, static_cast<LONG_PTR>(value))) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return static_cast<T>(previous);
}

}  // namespace

LONG WINAPI GetWindowLongA(HWND window, int index) {
    return GetLong<LONG>(window, index);
}

LONG WINAPI SetWindowLongA(HWND window, int index, LONG value) {
    return SetLong<LONG>(window, index, value);
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND window, int index) {
    return GetLong<LONG_PTR>(window, index);
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
    return SetLong<LONG_PTR>(window, index, value);
}
