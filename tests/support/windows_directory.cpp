#include "windows_directory.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace support {

TemporaryWindowsDirectory::TemporaryWindowsDirectory() : folder_("windows-directory") {
    setenv("SAVER_WINDIR", folder_.Path().c_str(), 1);
}

TemporaryWindowsDirectory::~TemporaryWindowsDirectory() {
    unsetenv("SAVER_WINDIR");
}

void TemporaryWindowsDirectory::WriteControlIni(const std::string& text) const {
    std::ofstream(Path() + "/control.ini", std::ios::binary) << text;
}

std::string TemporaryWindowsDirectory::ReadControlIni() const {
    std::ifstream file(Path() + "/control.ini", std::ios::binary);
    if (!file) {
        return "(missing)";
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace support
