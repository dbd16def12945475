// The saver programs that the build gives a test (cmake/savers.cmake): their paths, separated
// by colons, in one text.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace support {

inline std::vector<std::string> SaverPrograms(const char* paths) {
    std::vector<std::string> programs;
    std::istringstream list(paths);
    for (std::string path; std::getline(list, path, ':');) {
        programs.push_back(path);
    }
    return programs;
}

}  // namespace support
