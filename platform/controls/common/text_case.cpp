#include "controls/common/text_case.h"

#include <algorithm>

namespace plat::controls {

char32_t LowerCase(char32_t c) {
    const bool latin1Upper = c >= 0xC0 && c <= 0xDE && c != 0xD7;
    return (c >= U'A' && c <= U'Z') || latin1Upper ? c + 0x20 : c;
}

char32_t UpperCase(char32_t c) {
    const bool latin1Lower = c >= 0xE0 && c <= 0xFE && c != 0xF7;
    return (c >= U'a' && c <= U'z') || latin1Lower ? c - 0x20 : c;
}

int CompareNoCase(std::u32string_view a, std::u32string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t x = LowerCase(a[i]);
        const char32_t y = LowerCase(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithNoCase(std::u32string_view text, std::u32string_view prefix) {
    return text.size() >= prefix.size() &&
           CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

}  // namespace plat::controls
