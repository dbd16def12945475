// The integer that GetPrivateProfileIntA makes of a value's text.
#pragma once

#include <cstdint>
#include <string_view>

namespace plat::profile {

// An optional sign, then "0x" and hex digits or decimal digits up to the
// first other character, accumulated modulo 2^32 and negated after "-".
// No digit at all gives 0.
std::uint32_t ProfileTextToInt(std::string_view text);

}  // namespace plat::profile
