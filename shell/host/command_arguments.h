// The command tail taken apart into arguments, as a Windows program's start-up splits its
// command line; the layer joined the program's arguments by the same rules, so each comes
// back as it was given.
#pragma once

#include <string>
#include <vector>

// Blanks and tabs separate arguments outside quotes; a double quote starts or ends a quoted
// part; 2n backslashes before a quote are n backslashes and the quote works, 2n + 1 are n
// backslashes and a literal quote; other backslashes are themselves.
std::vector<std::string> SplitCommandTail(const char* tail);
