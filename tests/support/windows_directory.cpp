#include "windows_directory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace support {

TemporaryWindowsDirectory::TemporaryWindowsDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gravwell-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
    setenv("SAVER_WINDIR", path_.c_str(), 1);
}

TemporaryWindowsDirectory::~TemporaryWindowsDirectory() {
    unsetenv("SAVER_WINDIR");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TemporaryWindowsDirectory::WriteControlIni(const std::string& text) const {
    std::ofstream(path_ + "/control.ini", std::ios::binary) << text;
}

std::string TemporaryWindowsDirectory::ReadControlIni() const {
    std::ifstream file(path_ + "/control.ini", std::ios::binary);
    if (!file) {
        return "(missing)";
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace support
