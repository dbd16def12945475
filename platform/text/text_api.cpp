// The Win32 text calls over the device contexts of the drawing area.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "gdi/dc.h"
#include "text/codepage.h"
#include "text/dc_text.h"
#include "text/font_object.h"
#include "text/text_draw.h"
#include "w32/gdi.h"
#include "w32/text.h"

namespace plat::text {
namespace {

std::u32string DecodeFor(Font& font, LPCSTR text, int count) {
    return DecodeText(font.CodePage(), std::string_view(text, static_cast<std::size_t>(count)));
}

gdi::Pixel Monochrome(gdi::Pixel p) {
    const unsigned brightness = ((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11;
    return brightness >= 128 * 100 ? 0xFFFFFF : 0x000000;
}

}  // namespace

Font* SelectedFont(HDC dc) {
    gdi::DeviceContext* context = gdi::LookupDc(dc);
    return context != nullptr ? &FontOf(context->font) : nullptr;
}

bool DrawTextOnDc(HDC dc, int x, int y, std::u32string_view text) {
    gdi::DeviceContext* context = gdi::LookupDc(dc);
    if (context == nullptr) {
        return false;
    }
    Font& font = FontOf(context->font);
    const gdi::DrawTarget target = gdi::ResolveTarget(*context);
    if (target.surface == nullptr) {
        return true;
    }
    TextPaint paint;
    paint.color = gdi::PixelFromColorRef(context->textColour);
    paint.opaque = context->bkMode == OPAQUE;
    paint.background = gdi::PixelFromColorRef(context->bkColour);
    if (target.monochrome) {
        paint.color = Monochrome(paint.color);
        paint.background = Monochrome(paint.background);
    }
    const long long left = static_cast<long long>(x) + target.origin.x;
    const long long top = static_cast<long long>(y) + target.origin.y;
    constexpr long long kFar = 1 << 28;
    DrawText(*target.surface, gdi::Region(target.clip), target.damage,
             static_cast<int>(std::clamp(left, -kFar - 1, kFar + 1)),
             static_cast<int>(std::clamp(top, -kFar - 1, kFar + 1)), font, text, paint);
    return true;
}

}  // namespace plat::text

using namespace plat::text;

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font) {
    if (font == nullptr) {
        return nullptr;
    }
    return static_cast<HFONT>(plat::gdi::RegisterObject(std::make_unique<FontObject>(*font)));
}

HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight,
                         DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                         DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                         DWORD pitchAndFamily, LPCSTR faceName) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = static_cast<BYTE>(italic);
    font.lfUnderline = static_cast<BYTE>(underline);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName != nullptr) {
        std::strncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
    }
    return CreateFontIndirectA(&font);
}

BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
    if (count < 0 || (text == nullptr && count > 0)) {
        return FALSE;
    }
    Font* font = SelectedFont(dc);
    if (font == nullptr) {
        return FALSE;
    }
    return DrawTextOnDc(dc, x, y, DecodeFor(*font, text, count)) ? TRUE : FALSE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
    Font* font = SelectedFont(dc);
    if (font == nullptr || size == nullptr || count < 0 || (text == nullptr && count > 0)) {
        return FALSE;
    }
    *size = font->Extent(DecodeFor(*font, text, count));
    return TRUE;
}

BOOL WINAPI GetTextExtentPointA(HDC dc, LPCSTR text, int count, LPSIZE size) {
    return GetTextExtentPoint32A(dc, text, count, size);
}

BOOL WINAPI GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics) {
    Font* font = SelectedFont(dc);
    if (font == nullptr || metrics == nullptr) {
        return FALSE;
    }
    *metrics = font->Metrics();
    return TRUE;
}

int WINAPI GetTextFaceA(HDC dc, int size, LPSTR name) {
    Font* font = SelectedFont(dc);
    if (font == nullptr || (name != nullptr && size <= 0)) {
        return 0;
    }
    const std::string face = EncodeText(font->CodePage(), FromUtf8(font->FaceName()));
    if (name == nullptr) {
        return static_cast<int>(face.size()) + 1;
    }
    const std::size_t copied = std::min(face.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(name, face.data(), copied);
    name[copied] = '\0';
    return static_cast<int>(copied);
}

int WINAPI SetBkMode(HDC dc, int mode) {
    plat::gdi::DeviceContext* context = plat::gdi::LookupDc(dc);
    if (context == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) {
        return 0;
    }
    return std::exchange(context->bkMode, mode);
}

int WINAPI GetBkMode(HDC dc) {
    plat::gdi::DeviceContext* context = plat::gdi::LookupDc(dc);
    return context != nullptr ? context->bkMode : 0;
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
    plat::gdi::DeviceContext* context = plat::gdi::LookupDc(dc);
    return context != nullptr ? std::exchange(context->textColour, color) : CLR_INVALID;
}

COLORREF WINAPI GetTextColor(HDC dc) {
    plat::gdi::DeviceContext* context = plat::gdi::LookupDc(dc);
    return context != nullptr ? context->textColour : CLR_INVALID;
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
    plat::gdi::DeviceContext* context = plat::gdi::LookupDc(dc);
    return context != nullptr ? std::exchange(context->bkColour, color) : CLR_INVALID;
}

COLORREF WINAPI GetBkColor(HDC dc) {
    plat::gdi::DeviceContext* context = plat::gdi::LookupDc(dc);
    return context != nullptr ? context->bkColour : CLR_INVALID;
}
