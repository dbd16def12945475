// The registry file of the layer: a REGEDIT4 export, read into keys and typed values.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace plat::registry {

struct Value {
    std::uint32_t type = 0;  // REG_*
    std::vector<std::uint8_t> data;
};

// Key paths and value names are kept in lower case (ASCII), the way they are compared.
// The default value of a key ("@") has the empty name.
struct Hive {
    std::map<std::string, std::map<std::string, Value>> keys;
};

std::string LowerAscii(std::string_view text);

// Reads the export text. Lines that do not parse are skipped; later entries replace
// earlier ones.
Hive ParseRegFile(std::string_view text);

}  // namespace plat::registry
