// Case rules of the controls: ASCII and Latin-1 letters, as the ANSI code page holds them.
// Lists find and sort their items without regard to case; edits lower or raise typed text.
#pragma once

#include <string_view>

namespace plat::controls {

char32_t LowerCase(char32_t c);
char32_t UpperCase(char32_t c);
// <0, 0 or >0 as a sorts before, with or after b, letters compared in lower case.
int CompareNoCase(std::u32string_view a, std::u32string_view b);
bool StartsWithNoCase(std::u32string_view text, std::u32string_view prefix);

}  // namespace plat::controls
