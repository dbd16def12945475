// A build tool: writes the program's description for the XScreenSaver settings tool and the
// manual page's list of its settings as options into the two files that it is given.
#include <cstdio>
#include <string>

#include "host/settings_manual.h"
#include "host/settings_tool_description.h"

namespace {

bool Write(const char* path, const std::string& text) {
    std::FILE* out = std::fopen(path, "wb");
    if (out == nullptr) {
        std::perror(path);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.xml OUTPUT.man\n", argv[0]);
        return 2;
    }
    const bool written = Write(argv[1], SettingsToolDescription(programDescription)) &&
                         Write(argv[2], SettingsManualSection(programDescription));
    return written ? 0 : 1;
}
