// Fonts as GDI objects: what CreateFontIndirectA registers and SelectObject selects.
#pragma once

#include "gdi/objects.h"
#include "text/font.h"

namespace plat::text {

struct FontObject final : gdi::GdiObject {
    explicit FontObject(const LOGFONTA& request) : font(request) {}
    Font font;

    gdi::ObjectKind Kind() const override { return gdi::ObjectKind::Font; }
    int Describe(int size, void* buffer) const override;
};

// The font behind a handle; a handle that is no font gives the system font, as a
// device context without a font of its own draws with it.
Font& FontOf(HFONT handle);

// Makes the stock fonts known to the object table (the text area's init).
void RegisterStockFonts();

}  // namespace plat::text
