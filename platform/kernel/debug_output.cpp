// OutputDebugStringA: with no debugger to listen, the text goes to stderr as one line.
#include <cstdio>
#include <string>

#include "w32/kernel.h"

VOID WINAPI OutputDebugStringA(LPCSTR text) {
    if (text == nullptr) {
        return;
    }
    // One line, whatever line ends or control bytes the text holds.
    std::string line(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    line += '\n';
    std::fputs(line.c_str(), stderr);
}
