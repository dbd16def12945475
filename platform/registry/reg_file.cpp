#include "registry/reg_file.h"

#include <cctype>
#include <optional>

namespace plat::registry {
namespace {

constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegDword = 4;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Splits into lines, joining a hex list continued with a backslash at the line's end.
std::vector<std::string> LogicalLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    bool continued = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view raw = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::string_view line = Trim(raw);
        if (continued) {
            current += line;
        } else {
            current = std::string(line);
        }
        continued =
            !current.empty() && current.back() == '\\' && current.find("=hex") != std::string::npos;
        if (continued) {
            current.pop_back();
        } else {
            lines.push_back(current);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    if (continued) {
        lines.push_back(current);
    }
    return lines;
}

// A quoted string with \\ and \" escapes starting at s[0] == '"'; sets rest to what follows.
std::optional<std::string> ReadQuoted(std::string_view s, std::string_view& rest) {
    if (s.empty() || s.front() != '"') {
        return std::nullopt;
    }
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\\' && i + 1 < s.size()) {
            out += s[++i];
        } else if (c == '"') {
            rest = s.substr(i + 1);
            return out;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::optional<std::vector<std::uint8_t>> ReadHexBytes(std::string_view s) {
    std::vector<std::uint8_t> bytes;
    s = Trim(s);
    while (!s.empty()) {
        std::size_t comma = s.find(',');
        std::string_view item = Trim(s.substr(0, comma));
        if (item.empty() || item.size() > 2) {
            return std::nullopt;
        }
        int value = 0;
        for (char c : item) {
            int d = HexDigit(c);
            if (d < 0) {
                return std::nullopt;
            }
            value = value * 16 + d;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
        if (comma == std::string_view::npos) {
            break;
        }
        s = s.substr(comma + 1);
    }
    return bytes;
}

std::optional<Value> ReadData(std::string_view s) {
    s = Trim(s);
    Value v;
    std::string_view rest;
    if (!s.empty() && s.front() == '"') {
        std::optional<std::string> text = ReadQuoted(s, rest);
        if (!text || !Trim(rest).empty()) {
            return std::nullopt;
        }
        v.type = kRegSz;
        v.data.assign(text->begin(), text->end());
        v.data.push_back(0);  // a string's data counts its terminating zero
        return v;
    }
    if (s.substr(0, 6) == "dword:") {
        std::string_view digits = s.substr(6);
        if (digits.empty() || digits.size() > 8) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (char c : digits) {
            int d = HexDigit(c);
            if (d < 0) {
                return std::nullopt;
            }
            value = value * 16 + static_cast<std::uint32_t>(d);
        }
        v.type = kRegDword;
        for (int i = 0; i < 4; ++i) {
            v.data.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
        return v;
    }
    if (s.substr(0, 4) == "hex:") {
        v.type = kRegBinary;
        s.remove_prefix(4);
    } else if (s.substr(0, 4) == "hex(") {
        std::size_t close = s.find("):");
        if (close == std::string_view::npos || close == 4 || close > 12) {
            return std::nullopt;
        }
        std::uint32_t type = 0;
        for (char c : s.substr(4, close - 4)) {
            int d = HexDigit(c);
            if (d < 0) {
                return std::nullopt;
            }
            type = type * 16 + static_cast<std::uint32_t>(d);
        }
        v.type = type;
        s.remove_prefix(close + 2);
    } else {
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes = ReadHexBytes(s);
    if (!bytes) {
        return std::nullopt;
    }
    v.data = std::move(*bytes);
    return v;
}

}  // namespace

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

Hive ParseRegFile(std::string_view text) {
    Hive hive;
    std::map<std::string, Value>* key = nullptr;
    for (const std::string& line : LogicalLines(text)) {
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']') {
                key = nullptr;
                continue;
            }
            std::string path = LowerAscii(line.substr(1, line.size() - 2));
            if (path.empty() || path.front() == '-') {
                key = nullptr;
                continue;
            }
            // The keys above a key exist too, as in the registry itself.
            for (std::size_t at = path.find('\\'); at != std::string::npos;
                 at = path.find('\\', at + 1)) {
                hive.keys.try_emplace(path.substr(0, at));
            }
            key = &hive.keys[path];
            continue;
        }
        if (key == nullptr) {
            continue;
        }
        std::string_view rest;
        std::string name;
        if (line.front() == '@') {
            rest = std::string_view(line).substr(1);
        } else if (std::optional<std::string> quoted = ReadQuoted(line, rest)) {
            name = LowerAscii(*quoted);
        } else {
            continue;
        }
        rest = Trim(rest);
        if (rest.empty() || rest.front() != '=') {
            continue;
        }
        if (std::optional<Value> value = ReadData(rest.substr(1))) {
            (*key)[name] = std::move(*value);
        }
    }
    return hive;
}

}  // namespace plat::registry
