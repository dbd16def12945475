// The variables that take a number, a size or one of a few words: each value parsed as the
// layer uses it, and the check at the program's start that every one that is set holds a
// value it takes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "environment/environment.h"

namespace plat::environment {

// The largest width or height that SAVER_SCREEN and SAVER_PREVIEW take.
inline constexpr int kLargestExtent = 8192;

struct Dimensions {
    int width = 0;
    int height = 0;
};

// A size variable's value (WxH); nullopt when it is unset or empty, or does not parse.
std::optional<Dimensions> SizeValue(Variable variable);
// A number variable's value, within the range it takes; nullopt as for SizeValue.
std::optional<std::uint64_t> NumberValue(Variable variable);

struct BadValue {
    Variable variable;
    std::string value;
    const char* takes;  // what the variable takes, in words
};

// The first variable, in the order of the table, that is set to a value it does not take.
std::optional<BadValue> FindBadValue();
// What stderr is told of it: the variable, the value and what it takes (the value as it is,
// line ends and all: OutputDebugStringA makes one line of it).
std::string DescribeBadValue(const BadValue& bad);

}  // namespace plat::environment
