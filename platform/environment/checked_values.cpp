#include "environment/checked_values.h"

#include <cstring>

namespace plat::environment {
namespace {

enum class Form { kSize, kNumber, kWord };

struct Rule {
    Variable variable;
    Form form;
    std::uint64_t least = 0;  // kNumber
    std::uint64_t most = 0;
    const char* words[2] = {};  // kWord
    const char* takes = "";
};

constexpr std::uint64_t kLargestDword = 0xFFFFFFFFu;

constexpr Rule SizeRule(Variable variable, const char* takes) {
    return Rule{variable, Form::kSize, 0, 0, {}, takes};
}
constexpr Rule NumberRule(Variable variable, std::uint64_t least, std::uint64_t most,
                          const char* takes) {
    return Rule{variable, Form::kNumber, least, most, {}, takes};
}
constexpr Rule WordRule(Variable variable, const char* first, const char* second,
                        const char* takes) {
    return Rule{variable, Form::kWord, 0, 0, {first, second}, takes};
}

constexpr char kTakesSize[] = "WxH: a width and a height, each a whole number from 1 to 8192";

const Rule kRules[] = {
    SizeRule(Variable::Screen, kTakesSize),
    NumberRule(Variable::RunMs, 0, kLargestDword,
               "a whole number of milliseconds from 0 to 4294967295"),
    NumberRule(Variable::Time, 0, kLargestDword,
               "a whole number of seconds since 1970 from 0 to 4294967295"),
    SizeRule(Variable::Preview, kTakesSize),
    WordRule(Variable::Platform, "9x", "nt",
             "9x for the Windows 9x family or nt for the NT family"),
    NumberRule(Variable::CodePage, 1, 65535,
               "a code page number from 1 to 65535 (1252 Western, 932 Japanese)"),
};

const Rule* RuleOf(Variable variable) {
    for (const Rule& rule : kRules) {
        if (rule.variable == variable) {
            return &rule;
        }
    }
    return nullptr;
}

// Decimal digits only, up to the first other byte (set in end); nullopt without a digit or
// beyond most.
std::optional<std::uint64_t> ParseDigits(const char* text, std::uint64_t most, const char** end) {
    const char* p = text;
    std::uint64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        const unsigned digit = static_cast<unsigned>(*p - '0');
        if (value > (most - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    *end = p;
    if (p == text) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint64_t> ParseNumber(const char* text, const Rule& rule) {
    const char* end = nullptr;
    std::optional<std::uint64_t> value = ParseDigits(text, rule.most, &end);
    if (!value || *end != '\0' || *value < rule.least) {
        return std::nullopt;
    }
    return value;
}

std::optional<Dimensions> ParseSize(const char* text) {
    const char* p = nullptr;
    const std::optional<std::uint64_t> w = ParseDigits(text, kLargestExtent, &p);
    if (!w || *w < 1 || *p != 'x') {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> h = ParseDigits(p + 1, kLargestExtent, &p);
    if (!h || *h < 1 || *p != '\0') {
        return std::nullopt;
    }
    return Dimensions{static_cast<int>(*w), static_cast<int>(*h)};
}

bool Takes(const Rule& rule, const char* text) {
    switch (rule.form) {
        case Form::kSize:
            return ParseSize(text).has_value();
        case Form::kNumber:
            return ParseNumber(text, rule).has_value();
        case Form::kWord:
            for (const char* word : rule.words) {
                if (word != nullptr && std::strcmp(text, word) == 0) {
                    return true;
                }
            }
            return false;
    }
    return false;
}

// Set to something: an empty value counts as unset, as everywhere in the layer.
const char* SetValue(Variable variable) {
    const char* text = Value(variable);
    return text != nullptr && *text != '\0' ? text : nullptr;
}

}  // namespace

std::optional<Dimensions> SizeValue(Variable variable) {
    const char* text = SetValue(variable);
    return text != nullptr ? ParseSize(text) : std::nullopt;
}

std::optional<std::uint64_t> NumberValue(Variable variable) {
    const char* text = SetValue(variable);
    const Rule* rule = RuleOf(variable);
    return text != nullptr && rule != nullptr && rule->form == Form::kNumber
               ? ParseNumber(text, *rule)
               : std::nullopt;
}

std::optional<BadValue> FindBadValue() {
    for (const Rule& rule : kRules) {
        const char* text = SetValue(rule.variable);
        if (text != nullptr && !Takes(rule, text)) {
            return BadValue{rule.variable, text, rule.takes};
        }
    }
    return std::nullopt;
}

std::string DescribeBadValue(const BadValue& bad) {
    return std::string("savers: ") + NameOf(bad.variable) + "=" + bad.value + ": it takes " +
           bad.takes;
}

}  // namespace plat::environment
