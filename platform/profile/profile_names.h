// Names of sections and keys: blanks, trimming and the case-blind comparison.
#pragma once

#include <string>
#include <string_view>

namespace plat::profile {

// The blanks that surround names and values: space and tab.
bool IsBlank(char c);
std::string_view TrimBlanks(std::string_view text);

// True when the names are equal with ASCII letters compared regardless of
// case. The second byte of a Shift-JIS double-byte character is never folded:
// such pairs are recognised in every name under code page 932, and under any
// other code page in a name that is Shift-JIS throughout (the panel keys are
// Shift-JIS bytes on every system).
bool NamesEqual(std::string_view a, std::string_view b, unsigned codePage);

// The name with the letters that NamesEqual folds made upper case: two names
// are equal exactly when their folded forms are.
std::string FoldedName(std::string_view name, unsigned codePage);

}  // namespace plat::profile
