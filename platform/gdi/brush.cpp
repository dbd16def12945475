#include <array>
#include <cstring>

#include "gdi/kinds.h"
#include "w32/gdi.h"

namespace plat::gdi {
namespace {

// The classic scheme, by COLOR_* index.
constexpr std::array<COLORREF, 31> kSystemColours = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    RGB(223, 223, 223),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(192, 192, 192),  // 25, unused
    RGB(0, 0, 255),      // COLOR_HOTLIGHT
    RGB(16, 132, 208),   // COLOR_GRADIENTACTIVECAPTION
    RGB(181, 181, 181),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 0, 128),      // COLOR_MENUHILIGHT
    RGB(192, 192, 192),  // COLOR_MENUBAR
};

}  // namespace

COLORREF SystemColour(int index) {
    return index >= 0 && index < static_cast<int>(kSystemColours.size()) ? kSystemColours[index]
                                                                         : 0;
}

std::optional<COLORREF> BrushColour(HBRUSH brush) {
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    if (value >= 1 && value <= kSystemColours.size()) {
        return kSystemColours[value - 1];
    }
    const Brush* found = LookupObjectOf<Brush>(brush, ObjectKind::Brush);
    if (found == nullptr || found->hollow) {
        return std::nullopt;
    }
    return found->colour;
}

int Brush::Describe(int size, void* buffer) const {
    if (buffer == nullptr) {
        return sizeof(LOGBRUSH);
    }
    LOGBRUSH description{hollow ? static_cast<UINT>(BS_NULL) : static_cast<UINT>(BS_SOLID),
                         hollow ? 0 : colour, 0};
    int written = size < static_cast<int>(sizeof description) ? size : sizeof description;
    std::memcpy(buffer, &description, written);
    return written;
}

}  // namespace plat::gdi

HBRUSH WINAPI CreateSolidBrush(COLORREF colour) {
    auto brush = std::make_unique<plat::gdi::Brush>();
    brush->colour = colour & 0x00FFFFFFu;
    return static_cast<HBRUSH>(plat::gdi::RegisterObject(std::move(brush)));
}
