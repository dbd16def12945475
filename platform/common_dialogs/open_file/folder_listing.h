// A folder's entries as the open-file chooser lists them: its subfolders, then the files
// that match one of a filter's patterns, each group in name order without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "w32/base.h"

namespace plat::common_dialogs {

struct FolderEntry {
    std::string name;  // the host's bytes
    bool isFolder = false;
};

// Patterns are separated by ';' ("*.txt;*.log"); '*' and '?' match as wildcards, letters
// without regard to case in the ANSI code page.
bool MatchesFilter(std::string_view name, std::string_view patterns, UINT codePage);

// Empty when the folder cannot be read.
std::vector<FolderEntry> ListFolder(const std::string& folder, std::string_view patterns,
                                    UINT codePage);

}  // namespace plat::common_dialogs
