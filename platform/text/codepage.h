// 8-bit text of the Win32 calls to Unicode and back, through iconv.
#pragma once

#include <string>
#include <string_view>

#include "w32/base.h"

namespace plat::text {

constexpr UINT kCodePageWestern = 1252;
constexpr UINT kCodePageJapanese = 932;

// The ANSI code page of the layer (GetACP): 1252 unless SAVER_CODEPAGE names another.
UINT AnsiCodePage();

// The code page of 8-bit text drawn with a font of this character set:
// 1252 for ANSI_CHARSET, 932 for SHIFTJIS_CHARSET, else the ANSI code page.
UINT CodePageOfCharset(BYTE charset);

// Decodes exactly `bytes` (never past its end); a code page that iconv does not know
// decodes each byte as the character of the same value. A byte sequence that is not a
// character of the code page, such as a lead byte without its trail byte at the
// end, becomes the code page's default character, as the system converts it.
std::u32string DecodeText(UINT codePage, std::string_view bytes);

// Encodes to the code page; a character it lacks becomes '?'.
std::string EncodeText(UINT codePage, std::u32string_view text);

std::u32string DecodeUtf16(const WCHAR* text, std::size_t count);
std::string ToUtf8(std::u32string_view text);
// A byte that does not start a character of UTF-8 becomes U+FFFD.
std::u32string FromUtf8(std::string_view text);

}  // namespace plat::text
