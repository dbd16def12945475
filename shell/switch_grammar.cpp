#include "switch_grammar.h"

static const char* SkipSpaces(const char* text) {
    while (*text == ' ') {
        ++text;
    }
    return text;
}

SwitchChoice ReadSwitch(const char* tail) {
    const char* position = tail;
    while (*position == ' ' || *position == '-' || *position == '/') {
        ++position;
    }
    switch (*position) {
        case '\0':
            return {MODE_CONFIGURE, nullptr};
        case 'S':
        case 's':
            return {MODE_FULL_SCREEN, nullptr};
        case 'C':
        case 'c':
            return {MODE_CONFIGURE_OWNED, position[1] == ':' ? position + 2 : nullptr};
        case 'P':
        case 'p':
        case 'L':
        case 'l':
            return {MODE_PREVIEW, SkipSpaces(position + 1)};
        case 'A':
        case 'a':
            return {MODE_CHANGE_PASSWORD, SkipSpaces(position + 1)};
        default:
            return {MODE_INVALID, nullptr};
    }
}

HWND ParseWindowHandle(LPCSTR text) {
    DWORD value = 0;
    while (*text >= '0' && *text <= '9') {
        value = value * 10 + static_cast<DWORD>(*text - '0');
        ++text;
    }
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(value));
}
