// Feeds arbitrary text to the registry file reader and checks what it keeps.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "registry/reg_file.h"

namespace {

bool IsLower(const std::string& s) {
    for (char c : s) {
        if (std::isupper(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    plat::registry::Hive hive = plat::registry::ParseRegFile(text);
    for (const auto& [path, values] : hive.keys) {
        // Paths and names are kept as they are compared; every parent of a key exists.
        if (!IsLower(path)) {
            std::abort();
        }
        for (std::size_t at = path.find('\\'); at != std::string::npos;
             at = path.find('\\', at + 1)) {
            if (hive.keys.count(path.substr(0, at)) == 0) {
                std::abort();
            }
        }
        for (const auto& entry : values) {
            if (!IsLower(entry.first)) {
                std::abort();
            }
        }
    }
    return 0;
}
