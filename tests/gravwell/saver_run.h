// Runs the gravwell program headless, as a user would, and reads what it drew.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace gravwell_test {

struct SaverRun {
    std::vector<std::string> arguments;              // after the program name, e.g. {"/s"}
    std::map<std::string, std::string> environment;  // SAVER_* variables, added to the headless set
};

// The exit code of the program (-1 when it could not be started or did not exit normally).
int RunSaver(const SaverRun& run);

// The picture of a PNG file; an empty surface when it cannot be read.
plat::Picture ReadPicture(const std::string& path);

}  // namespace gravwell_test
