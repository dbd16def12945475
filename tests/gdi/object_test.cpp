// The object table: stock objects, deletion while selected, memory DCs and their bitmaps,
// monochrome conversion.
#include <gtest/gtest.h>

#include "canvas.h"

namespace {

using gdi_tests::Canvas;
using support::Map;

// GetObjectA reports the number of bytes it filled in. The check is not fatal, so after a failure
// the caller still gets a zeroed BITMAP and its own checks fail as well.
BITMAP Describe(HGDIOBJ bitmap) {
    BITMAP info{};
    EXPECT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    return info;
}

TEST(StockObjects, AreSharedAndNeverDeleted) {
    const struct {
        int id;
        COLORREF colour;
    } brushes[] = {{WHITE_BRUSH, RGB(255, 255, 255)},
                   {LTGRAY_BRUSH, RGB(192, 192, 192)},
                   {GRAY_BRUSH, RGB(128, 128, 128)},
                   {DKGRAY_BRUSH, RGB(64, 64, 64)},
                   {BLACK_BRUSH, RGB(0, 0, 0)}};
    for (const auto& b : brushes) {
        HGDIOBJ stock = GetStockObject(b.id);
        ASSERT_NE(stock, nullptr);
        // Asking again must give the same handle, not a new object of the same colour.
        EXPECT_EQ(GetStockObject(b.id), stock);
        EXPECT_EQ(GetObjectType(stock), static_cast<DWORD>(OBJ_BRUSH));
        LOGBRUSH info{};
        EXPECT_EQ(GetObjectA(stock, sizeof info, &info), static_cast<int>(sizeof info));
        EXPECT_EQ(info.lbStyle, static_cast<UINT>(BS_SOLID));
        EXPECT_EQ(info.lbColor, b.colour);
        // Deleting a stock object reports success but has no effect, as the type check after it
        // shows.
        EXPECT_TRUE(DeleteObject(stock));
        EXPECT_EQ(GetObjectType(stock), static_cast<DWORD>(OBJ_BRUSH));
    }
    LOGBRUSH hollow{};
    GetObjectA(GetStockObject(NULL_BRUSH), sizeof hollow, &hollow);
    EXPECT_EQ(hollow.lbStyle, static_cast<UINT>(BS_NULL));
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), static_cast<DWORD>(OBJ_PEN));
    // Identifiers outside the stock range give null, below it as well as above.
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(99), nullptr);
}

TEST(DeleteObject, OfASelectedObjectWaitsUntilItIsDeselected) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HGDIOBJ previous = SelectObject(dc, brush);
    // A new memory DC starts out with the stock white brush selected.
    EXPECT_EQ(previous, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));  // still in the DC
    // The brush marked for deletion is still returned as the previous object, and this very call
    // ends its life.
    EXPECT_EQ(SelectObject(dc, previous), brush);
    EXPECT_EQ(GetObjectType(brush), 0u);  // gone once let go
    // The first delete succeeded while the brush was selected; now the handle is dead and a second
    // one must fail.
    EXPECT_FALSE(DeleteObject(brush));

    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 2, 2);
    SelectObject(dc, bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    // Deleting the DC lets go of what it holds, which completes the pending deletion of the
    // bitmap.
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(GetObjectType(bitmap), 0u);  // went with the DC
}

TEST(DeleteObject, RefusesDcsNullAndStaleHandles) {
    HDC dc = CreateCompatibleDC(nullptr);
    // A DC is released with DeleteDC; DeleteObject must refuse it and leave it usable.
    EXPECT_FALSE(DeleteObject(dc));
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_FALSE(DeleteObject(nullptr));
    HBRUSH brush = CreateSolidBrush(0);
    EXPECT_TRUE(DeleteObject(brush));
    HBRUSH reused = CreateSolidBrush(0);  // may take the same slot, never the same handle
    EXPECT_NE(reused, brush);
    // The old handle must not reach the brush created after it. The next line proves that by
    // deleting that brush successfully.
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(reused));
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(0x12345678)));
}

TEST(MemoryDc, StartsWithAOneByOneMonochromeBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP colour = CreateCompatibleBitmap(nullptr, 3, 2);
    // SelectObject returns what was selected before, which is the way to get hold of the default
    // bitmap.
    HGDIOBJ initial = SelectObject(dc, colour);
    ASSERT_NE(initial, nullptr);
    const BITMAP info = Describe(initial);
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmHeight, 1);
    EXPECT_EQ(info.bmBitsPixel, 1);
    EXPECT_EQ(info.bmPlanes, 1);
    // Rows are padded to 16 bits: one pixel of one bit takes 2 bytes.
    EXPECT_EQ(info.bmWidthBytes, 2);
    // Every memory DC starts with the same default bitmap.
    HDC other = CreateCompatibleDC(nullptr);
    // A bitmap can be selected into one DC at a time. The refused call returns null and leaves the
    // second DC's bitmap in place, as the next selection shows.
    EXPECT_EQ(SelectObject(other, colour), nullptr);  // already in dc
    HBITMAP spare = CreateCompatibleBitmap(nullptr, 1, 1);
    EXPECT_EQ(SelectObject(other, spare), initial);
    EXPECT_EQ(SelectObject(dc, initial), colour);
    // The DCs go first, because the spare bitmap is still selected into the second one.
    DeleteDC(dc);
    DeleteDC(other);
    DeleteObject(colour);
    DeleteObject(spare);
}

TEST(MemoryDc, CompatibleBitmapsFollowTheHeldBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    // The DC still holds its default monochrome bitmap, so what is made compatible with it is
    // monochrome too.
    HBITMAP mono = CreateCompatibleBitmap(dc, 17, 3);
    BITMAP info = Describe(mono);
    EXPECT_EQ(info.bmBitsPixel, 1);
    EXPECT_EQ(info.bmWidth, 17);
    EXPECT_EQ(info.bmWidthBytes, 4);  // 17 bits padded to 32
    HBITMAP colour = CreateCompatibleBitmap(nullptr, 5, 4);
    info = Describe(colour);
    EXPECT_EQ(info.bmBitsPixel, 32);
    // Five pixels of 4 bytes each need no padding.
    EXPECT_EQ(info.bmWidthBytes, 20);
    // With a colour bitmap selected, the same DC now yields colour bitmaps.
    SelectObject(dc, colour);
    HBITMAP second = CreateCompatibleBitmap(dc, 2, 2);
    EXPECT_EQ(Describe(second).bmBitsPixel, 32);
    // Size 0 gives 1x1 monochrome; negative sizes fail.
    HBITMAP empty = CreateCompatibleBitmap(dc, 0, 5);
    info = Describe(empty);
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmHeight, 1);
    EXPECT_EQ(info.bmBitsPixel, 1);
    EXPECT_EQ(CreateCompatibleBitmap(dc, -1, 5), nullptr);
    // 2^20 by 2^20 is 2^40 pixels, a product beyond 32 bits; the call must fail instead of making
    // a bitmap of a wrapped size.
    EXPECT_EQ(CreateCompatibleBitmap(dc, 1 << 20, 1 << 20), nullptr);
    for (HGDIOBJ o :
         {static_cast<HGDIOBJ>(mono), static_cast<HGDIOBJ>(second), static_cast<HGDIOBJ>(empty)}) {
        EXPECT_TRUE(DeleteObject(o));
    }
    DeleteDC(dc);
    DeleteObject(colour);
}

// The clip box follows the 1x1 bitmap, so a 100x100 fill from (-5, -5) reaches just pixel (0, 0),
// and reading beside it gives CLR_INVALID.
TEST(MemoryDc, DrawingOnTheDefaultBitmapTouchesOnePixel) {
    HDC dc = CreateCompatibleDC(nullptr);
    RECT clip{};
    EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
    EXPECT_EQ(clip.right, 1);
    EXPECT_EQ(clip.bottom, 1);
    EXPECT_TRUE(PatBlt(dc, -5, -5, 100, 100, WHITENESS));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), CLR_INVALID);
    DeleteDC(dc);
}

TEST(Monochrome, BlitsBetweenFormatsUseTheDcColours) {
    // Colour to monochrome: the source's background colour becomes white, the rest black.
    Canvas colour({"ab"});
    // The background colour is set directly in the DC's record. With 'a' as background, the pair
    // "ab" becomes white, black.
    plat::gdi::LookupDc(colour.dc())->bkColour = plat::ColorRefFromPixel('a');
    HDC monoDc = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateCompatibleBitmap(monoDc, 2, 1);
    SelectObject(monoDc, mono);
    BitBlt(monoDc, 0, 0, 2, 1, colour.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(monoDc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(monoDc, 1, 0), RGB(0, 0, 0));
    // Monochrome to colour: black becomes the text colour, white the background colour.
    Canvas back({"..", ".."});
    plat::gdi::LookupDc(back.dc())->textColour = plat::ColorRefFromPixel('t');
    plat::gdi::LookupDc(back.dc())->bkColour = plat::ColorRefFromPixel('k');
    // The white, black pair turns into 'k', 't' on row 1; row 0 must stay untouched.
    BitBlt(back.dc(), 0, 1, 2, 1, monoDc, 0, 0, SRCCOPY);
    EXPECT_EQ(back.Pixels(), (Map{"..", "kt"}));
    DeleteDC(monoDc);
    DeleteObject(mono);
}

}  // namespace
