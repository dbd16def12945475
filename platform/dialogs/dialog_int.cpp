#include "dialogs/dialog_int.h"

namespace plat::dialogs {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

// The digits up to the first other character count, whatever follows them; a minus makes
// an unsigned read fail, as a text that is not an unsigned number; a signed value must lie
// strictly between the 32-bit extremes.
DialogInt ParseDialogInt(std::string_view text, bool isSigned) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        if (negative && !isSigned) {
            return {};
        }
        ++i;
    }
    const std::size_t firstDigit = i;
    unsigned long long magnitude = 0;
    constexpr unsigned long long kLargest = 0xFFFFFFFFull;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - '0');
        if (magnitude > kLargest) {
            return {};
        }
        ++i;
    }
    if (i == firstDigit) {
        return {};
    }
    if (!isSigned) {
        return {static_cast<UINT>(magnitude), true};
    }
    const long long value =
        negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (value >= 0x7FFFFFFFLL || value <= -0x80000000LL) {
        return {};
    }
    return {static_cast<UINT>(static_cast<int>(value)), true};
}

}  // namespace plat::dialogs
