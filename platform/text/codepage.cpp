#include "kernel/wipe.h"
#include "text/codepage.h"

#include "w32/kernel.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace plat::text {
namespace {

constexpr char32_t kJapaneseDefaultChar = 0x30FB;  // KATAKANA MIDDLE DOT

// One open conversion, closed with its owner.
class Converter {
  public:
    Converter(const std::string& to, const std::string& from)
        : handle_(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (Valid()) {
            iconv_close(handle_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Handle() const { return handle_; }

  private:
    iconv_t handle_;
};

std::string IconvName(UINT codePage) {
    return "CP" + std::to_string(codePage);
}

// Converters are reused: opening one costs more than most conversions.
Converter& CachedConverter(bool decode, UINT codePage) {
    thread_local std::map<std::pair<bool, UINT>, std::unique_ptr<Converter>> cache;
    auto& slot = cache[{decode, codePage}];
    if (!slot) {
        slot = decode ? std::make_unique<Converter>("UTF-32LE", IconvName(codePage))
                      : std::make_unique<Converter>(IconvName(codePage), "UTF-32LE");
    }
    return *slot;
}

// What an unconvertible byte becomes: the code page's default character; code
// page 1252 maps its five unassigned bytes to the C1 controls of the same value.
char32_t DefaultCharacter(UINT codePage, unsigned char byte) {
    if (codePage == kCodePageJapanese) {
        return kJapaneseDefaultChar;
    }
    if (codePage == kCodePageWestern && byte >= 0x80 && byte < 0xA0) {
        return byte;
    }
    return U'?';
}

char32_t ReadUtf32Le(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<char32_t>(b[0]) | (static_cast<char32_t>(b[1]) << 8) |
           (static_cast<char32_t>(b[2]) << 16) | (static_cast<char32_t>(b[3]) << 24);
}

void AppendUtf32Le(std::string& out, char32_t c) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((c >> (8 * i)) & 0xFF));
    }
}

}  // namespace

UINT AnsiCodePage() {
    return GetACP();
}

UINT CodePageOfCharset(BYTE charset) {
    constexpr BYTE kAnsiCharset = 0;
    constexpr BYTE kShiftJisCharset = 128;
    switch (charset) {
        case kAnsiCharset:
            return kCodePageWestern;
        case kShiftJisCharset:
            return kCodePageJapanese;
        default:
            return AnsiCodePage();
    }
}

std::u32string DecodeText(UINT codePage, std::string_view bytes) {
    std::u32string result;
    result.reserve(bytes.size());
    Converter& converter = CachedConverter(true, codePage);
    if (!converter.Valid()) {
        for (char b : bytes) {
            result.push_back(static_cast<unsigned char>(b));
        }
        return result;
    }
    iconv(converter.Handle(), nullptr, nullptr, nullptr, nullptr);
    // Each input byte gives at most one character.
    std::string out(bytes.size() * 4, '\0');
    // The bytes may be a password set into an edit.
    const kernel::WipedAtExit wipeOut(out);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outPtr = out.data();
        std::size_t outLeft = out.size();
        const std::size_t rc = iconv(converter.Handle(), &in, &inLeft, &outPtr, &outLeft);
        for (const char* p = out.data(); p < outPtr; p += 4) {
            result.push_back(ReadUtf32Le(p));
        }
        if (rc == static_cast<std::size_t>(-1) && inLeft > 0 && errno != E2BIG) {
            result.push_back(DefaultCharacter(codePage, static_cast<unsigned char>(*in)));
            iconv(converter.Handle(), nullptr, nullptr, nullptr, nullptr);
            ++in;
            --inLeft;
        }
    }
    return result;
}

std::string EncodeText(UINT codePage, std::u32string_view text) {
    std::string result;
    Converter& converter = CachedConverter(false, codePage);
    for (char32_t c : text) {
        if (!converter.Valid()) {
            result.push_back(c < 0x100 ? static_cast<char>(c) : '?');
            continue;
        }
        std::string in;
        AppendUtf32Le(in, c);
        char out[16];
        char* inPtr = in.data();
        std::size_t inLeft = in.size();
        char* outPtr = out;
        std::size_t outLeft = sizeof out;
        iconv(converter.Handle(), nullptr, nullptr, nullptr, nullptr);
        const std::size_t rc = iconv(converter.Handle(), &inPtr, &inLeft, &outPtr, &outLeft);
        iconv(converter.Handle(), nullptr, nullptr, &outPtr, &outLeft);
        if (rc == static_cast<std::size_t>(-1)) {
            result.push_back('?');
        } else {
            result.append(out, outPtr);
        }
    }
    return result;
}

std::u32string DecodeUtf16(const WCHAR* text, std::size_t count) {
    std::u32string result;
    result.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            result.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            result.push_back(unit);
        }
    }
    return result;
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x110000) {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::u32string FromUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t c = lead;
        bool valid = lead < 0x80;
        if (lead >= 0xC0 && lead < 0xF8) {
            extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
            c = lead & (0x3F >> extra);
            valid = i + extra < text.size();
            for (std::size_t k = 1; valid && k <= extra; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                valid = (next & 0xC0) == 0x80;
                c = (c << 6) | (next & 0x3F);
            }
        }
        out.push_back(valid ? c : U'\uFFFD');
        i += valid ? extra + 1 : 1;
    }
    return out;
}

}  // namespace plat::text
