// The ANSI code page (1252 unless SAVER_CODEPAGE names another) and the string calls that
// depend on it.
#include <cstring>

#include "environment/code_page.h"
#include "w32/kernel.h"
#include "w32/user.h"

UINT WINAPI GetACP() {
    return plat::environment::AnsiCodePage();
}

BOOL WINAPI IsDBCSLeadByte(BYTE byte) {
    switch (GetACP()) {
        case 932:  // Shift-JIS
            return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        case 936:  // GBK
        case 949:  // Unified Hangul
        case 950:  // Big5
            return byte >= 0x81 && byte <= 0xFE;
        default:
            return FALSE;
    }
}

LPSTR WINAPI CharNextA(LPCSTR text) {
    if (text == nullptr) {
        return nullptr;
    }
    if (*text == '\0') {
        return const_cast<LPSTR>(text);
    }
    // A lead byte takes its trail byte with it, unless the text ends there.
    if (IsDBCSLeadByte(static_cast<BYTE>(*text)) && text[1] != '\0') {
        return const_cast<LPSTR>(text + 2);
    }
    return const_cast<LPSTR>(text + 1);
}

int WINAPI lstrlenA(LPCSTR text) {
    return text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
}
