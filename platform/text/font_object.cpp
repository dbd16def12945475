#include "text/font_object.h"

#include <algorithm>
#include <cstring>

#include "w32/gdi.h"

namespace plat::text {
namespace {

LOGFONTA StockRequest(LONG height, LONG weight, BYTE charset, BYTE pitchAndFamily,
                      const char* face) {
    LOGFONTA request{};
    request.lfHeight = height;
    request.lfWeight = weight;
    request.lfCharSet = charset;
    request.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(request.lfFaceName, face, LF_FACESIZE - 1);
    return request;
}

template <int Id>
std::unique_ptr<gdi::GdiObject> MakeStockFont() {
    switch (Id) {
        case SYSTEM_FONT:
        case DEVICE_DEFAULT_FONT:
            return std::make_unique<FontObject>(
                StockRequest(16, FW_BOLD, DEFAULT_CHARSET, VARIABLE_PITCH | FF_SWISS, "System"));
        case ANSI_VAR_FONT:
        case DEFAULT_GUI_FONT:
            return std::make_unique<FontObject>(StockRequest(
                -11, FW_NORMAL, DEFAULT_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"));
        case ANSI_FIXED_FONT:
            return std::make_unique<FontObject>(
                StockRequest(13, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier"));
        case OEM_FIXED_FONT:
            return std::make_unique<FontObject>(
                StockRequest(12, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN, "Terminal"));
        default:
            return std::make_unique<FontObject>(
                StockRequest(15, FW_NORMAL, DEFAULT_CHARSET, FIXED_PITCH | FF_MODERN, "Fixedsys"));
    }
}

}  // namespace

int FontObject::Describe(int size, void* buffer) const {
    constexpr int kFullSize = static_cast<int>(sizeof(LOGFONTA));
    if (buffer == nullptr) {
        return kFullSize;
    }
    const int bytes = std::min(size, kFullSize);
    std::memcpy(buffer, &font.Request(), static_cast<std::size_t>(bytes));
    return bytes;
}

void RegisterStockFonts() {
    gdi::SetStockObjectMaker(SYSTEM_FONT, &MakeStockFont<SYSTEM_FONT>);
    gdi::SetStockObjectMaker(DEVICE_DEFAULT_FONT, &MakeStockFont<DEVICE_DEFAULT_FONT>);
    gdi::SetStockObjectMaker(ANSI_VAR_FONT, &MakeStockFont<ANSI_VAR_FONT>);
    gdi::SetStockObjectMaker(DEFAULT_GUI_FONT, &MakeStockFont<DEFAULT_GUI_FONT>);
    gdi::SetStockObjectMaker(ANSI_FIXED_FONT, &MakeStockFont<ANSI_FIXED_FONT>);
    gdi::SetStockObjectMaker(OEM_FIXED_FONT, &MakeStockFont<OEM_FIXED_FONT>);
    gdi::SetStockObjectMaker(SYSTEM_FIXED_FONT, &MakeStockFont<SYSTEM_FIXED_FONT>);
}

Font& FontOf(HFONT handle) {
    if (auto* object = gdi::LookupObjectOf<FontObject>(handle, gdi::ObjectKind::Font)) {
        return object->font;
    }
    if (auto* system =
            gdi::LookupObjectOf<FontObject>(GetStockObject(SYSTEM_FONT), gdi::ObjectKind::Font)) {
        return system->font;
    }
    // Only when the object table is full.
    static Font fallback(
        StockRequest(16, FW_BOLD, DEFAULT_CHARSET, VARIABLE_PITCH | FF_SWISS, "System"));
    return fallback;
}
}  // namespace plat::text
