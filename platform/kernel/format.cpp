// wsprintfA: the formatter of the Windows user interface library. Like the system's, it
// writes at most 1024 bytes with the terminating zero; 'l' means a 32-bit value.
#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>

#include "w32/user.h"

namespace {

constexpr std::size_t kMaxOutput = 1024;

struct FieldFormat {
    bool left = false;
    bool zero = false;
    bool alternate = false;
    int width = 0;
    int precision = -1;
};

void Pad(std::string& out, const FieldFormat& field, const std::string& body,
         std::size_t signLength) {
    std::size_t width = field.width > 0 ? static_cast<std::size_t>(field.width) : 0;
    if (body.size() >= width) {
        out += body;
    } else if (field.left) {
        out += body;
        out.append(width - body.size(), ' ');
    } else if (field.zero) {
        out.append(body, 0, signLength);
        out.append(width - body.size(), '0');
        out.append(body, signLength, std::string::npos);
    } else {
        out.append(width - body.size(), ' ');
        out += body;
    }
}

std::string Digits(std::uint32_t value, unsigned base, bool upper, int precision) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), digits[value % base]);
        value /= base;
    } while (value != 0);
    if (precision >= 0 && text.size() < static_cast<std::size_t>(precision)) {
        text.insert(0, static_cast<std::size_t>(precision) - text.size(), '0');
    }
    return text;
}

}  // namespace

int WINAPI wvsprintfA(LPSTR buffer, LPCSTR format, va_list args) {
    if (buffer == nullptr) {
        return 0;
    }
    std::string out;
    const char* p = format != nullptr ? format : "";
    while (*p != '\0' && out.size() < kMaxOutput) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        ++p;
        FieldFormat field;
        for (;; ++p) {
            if (*p == '-') {
                field.left = true;
            } else if (*p == '0') {
                field.zero = true;
            } else if (*p == '#') {
                field.alternate = true;
            } else {
                break;
            }
        }
        while (*p >= '0' && *p <= '9') {
            field.width = std::min(field.width * 10 + (*p++ - '0'), static_cast<int>(kMaxOutput));
        }
        if (*p == '.') {
            ++p;
            field.precision = 0;
            while (*p >= '0' && *p <= '9') {
                field.precision =
                    std::min(field.precision * 10 + (*p++ - '0'), static_cast<int>(kMaxOutput));
            }
        }
        while (*p == 'l' || *p == 'h') {
            ++p;  // every integer is 32 bits wide here, with or without 'l'
        }
        char type = *p;
        if (type == '\0') {
            break;
        }
        ++p;
        switch (type) {
            case 'd':
            case 'i': {
                int value = va_arg(args, int);
                auto magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value)
                                           : static_cast<std::uint32_t>(value);
                std::string body = Digits(magnitude, 10, false, field.precision);
                if (value < 0) {
                    body.insert(body.begin(), '-');
                }
                Pad(out, field, body, value < 0 ? 1 : 0);
                break;
            }
            case 'u':
                Pad(out, field, Digits(va_arg(args, unsigned), 10, false, field.precision), 0);
                break;
            case 'x':
            case 'X': {
                unsigned value = va_arg(args, unsigned);
                std::string body = Digits(value, 16, type == 'X', field.precision);
                std::size_t prefix = 0;
                if (field.alternate && value != 0) {
                    body.insert(0, type == 'X' ? "0X" : "0x");
                    prefix = 2;
                }
                Pad(out, field, body, prefix);
                break;
            }
            case 'c':
            case 'C':
                Pad(out, FieldFormat{field.left, false, false, field.width, -1},
                    std::string(1, static_cast<char>(va_arg(args, int))), 0);
                break;
            case 's': {
                const char* text = va_arg(args, const char*);
                std::string body = text != nullptr ? text : "(null)";
                if (field.precision >= 0 &&
                    body.size() > static_cast<std::size_t>(field.precision)) {
                    body.resize(static_cast<std::size_t>(field.precision));
                }
                Pad(out, FieldFormat{field.left, false, false, field.width, -1}, body, 0);
                break;
            }
            default:  // "%%" and unknown types give the character itself
                out += type;
                break;
        }
    }
    if (out.size() > kMaxOutput - 1) {
        out.resize(kMaxOutput - 1);
    }
    std::memcpy(buffer, out.c_str(), out.size() + 1);
    return static_cast<int>(out.size());
}

int WINAPIV wsprintfA(LPSTR buffer, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    int n = wvsprintfA(buffer, format, args);
    va_end(args);
    return n;
}
