// The command line that GetCommandLineA gives, built from the program's arguments.
#pragma once

#include <string>
#include <vector>

namespace plat::kernel {

// Joins arguments as Windows programs expect to split them: an argument with a blank, a
// tab or no characters is quoted; a quote becomes \", and backslashes are doubled where
// they come before a quote (or before the closing quote).
std::string QuoteCommandLine(const std::vector<std::string>& args);
void SetCommandLineFromArgs(const std::vector<std::string>& args);
// The part after the program name and the blanks that follow it (WinMain's argument).
const char* CommandTail();

}  // namespace plat::kernel
