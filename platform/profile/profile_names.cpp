#include "profile/profile_names.h"

#include <vector>

namespace plat::profile {
namespace {

constexpr unsigned kShiftJisCodePage = 932;

bool IsShiftJisLead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool IsShiftJisTrail(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

bool IsWhollyShiftJis(std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (IsShiftJisLead(static_cast<unsigned char>(name[i]))) {
            if (i + 1 >= name.size() || !IsShiftJisTrail(static_cast<unsigned char>(name[i + 1]))) {
                return false;
            }
            ++i;
        }
    }
    return true;
}

// Marks the bytes of name that are the second byte of a double-byte character.
std::vector<bool> TrailBytes(std::string_view name, unsigned codePage) {
    std::vector<bool> trail(name.size(), false);
    if (codePage != kShiftJisCodePage && !IsWhollyShiftJis(name)) {
        return trail;
    }
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (IsShiftJisLead(static_cast<unsigned char>(name[i])) &&
            IsShiftJisTrail(static_cast<unsigned char>(name[i + 1]))) {
            trail[i + 1] = true;
            ++i;
        }
    }
    return trail;
}

}  // namespace

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string FoldedName(std::string_view name, unsigned codePage) {
    const std::vector<bool> trail = TrailBytes(name, codePage);
    std::string folded(name);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        if (!trail[i] && folded[i] >= 'a' && folded[i] <= 'z') {
            folded[i] = static_cast<char>(folded[i] - 'a' + 'A');
        }
    }
    return folded;
}

bool NamesEqual(std::string_view a, std::string_view b, unsigned codePage) {
    return a.size() == b.size() && (a == b || FoldedName(a, codePage) == FoldedName(b, codePage));
}

}  // namespace plat::profile
