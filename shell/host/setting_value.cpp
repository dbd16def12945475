#include "host/setting_value.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace {

// Decimal digits only, up to 2^32 - 1.
std::optional<std::uint32_t> ReadUnsigned(const std::string& text) {
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > UINT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// #RRGGBB as 0x00BBGGRR, or the decimal text of that value, a minus sign allowed as the
// file allows it (the value taken modulo 2^32).
std::optional<std::uint32_t> ReadColour(const std::string& text) {
    if (text.size() == 7 && text[0] == '#') {
        std::uint32_t rgb = 0;
        for (std::size_t i = 1; i < 7; ++i) {
            const int digit = HexDigit(text[i]);
            if (digit < 0) {
                return std::nullopt;
            }
            rgb = rgb << 4 | static_cast<std::uint32_t>(digit);
        }
        return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
    }
    if (!text.empty() && text[0] == '-') {
        const std::optional<std::uint32_t> magnitude = ReadUnsigned(text.substr(1));
        if (!magnitude || *magnitude > 0x80000000u) {
            return std::nullopt;
        }
        return 0u - *magnitude;
    }
    return ReadUnsigned(text);
}

SettingValue Accept(std::string fileText) {
    return {true, std::move(fileText), {}};
}

SettingValue Refuse(std::string refusal) {
    return {false, {}, std::move(refusal)};
}

std::string Decimal(std::uint32_t value) {
    return std::to_string(value);
}

SettingValue ReadNumber(const SettingOption& option, const std::string& text) {
    const std::optional<std::uint32_t> value = ReadUnsigned(text);
    if (option.rangeWarning != nullptr) {
        if (!value || *value < option.low || *value > option.high) {
            return Refuse(option.rangeWarning);
        }
    } else if (!value) {
        return Refuse(std::string(option.label) + " takes a whole number from 0 to 4294967295");
    }
    return Accept(Decimal(*value));
}

SettingValue ReadChoice(const SettingOption& option, const std::string& text) {
    const std::optional<std::uint32_t> value = ReadUnsigned(text);
    std::string list;
    for (int i = 0; i < option.choiceCount; ++i) {
        const SettingChoice& choice = option.choices[i];
        if (value && *value == choice.value) {
            return Accept(Decimal(*value));
        }
        list += (i == 0 ? "" : i + 1 == option.choiceCount ? " or " : ", ") +
                Decimal(choice.value) + " (" + choice.label + ")";
    }
    return Refuse(std::string(option.label) + " is " + list);
}

SettingValue ReadText(const SettingKey& key, const std::string& text) {
    if (text.size() >= static_cast<std::size_t>(key.bufferSize)) {
        return Refuse(std::string(key.option.label) + " takes at most " +
                      std::to_string(key.bufferSize - 1) + " bytes");
    }
    return Accept(text);
}

}  // namespace

SettingValue ReadSettingValue(const SettingKey& key, const std::string& text) {
    const SettingOption& option = key.option;
    switch (option.control) {
        case CONTROL_NUMBER:
            return ReadNumber(option, text);
        case CONTROL_CHECK:
            if (text == "0" || text == "1") {
                return Accept(text);
            }
            return Refuse(std::string(option.label) + " is 0 (off) or 1 (on)");
        case CONTROL_CHOICE:
            return ReadChoice(option, text);
        case CONTROL_TEXT:
        case CONTROL_FILE:
            return ReadText(key, text);
        case CONTROL_COLOUR:
            if (const std::optional<std::uint32_t> colour = ReadColour(text)) {
                // The file's form: the value as a signed decimal ("%ld").
                return Accept(std::to_string(static_cast<std::int32_t>(*colour)));
            }
            return Refuse(std::string(option.label) +
                          " is a colour: #RRGGBB, or the decimal value of 0x00BBGGRR");
    }
    return Refuse("no such setting");
}
