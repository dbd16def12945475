#include "profile/profile_int.h"

namespace plat::profile {
namespace {

int DigitValue(char c, std::uint32_t base) {
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < static_cast<int>(base) ? value : -1;
}

}  // namespace

std::uint32_t ProfileTextToInt(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint32_t base = 10;
    // Only a lowercase x starts a hexadecimal number, as on the peer: "0X1F" reads as 0.
    if (i + 2 < text.size() && text[i] == '0' && text[i + 1] == 'x' &&
        DigitValue(text[i + 2], 16) >= 0) {
        base = 16;
        i += 2;
    }
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0) {
            break;
        }
        value = value * base + static_cast<std::uint32_t>(digit);
    }
    return negative ? 0u - value : value;
}

}  // namespace plat::profile
