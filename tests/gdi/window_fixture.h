// A fresh layer with one popup window of a given size whose pixels start as a pixel map.
#pragma once

#include <gtest/gtest.h>

#include "pixel_maps.h"
#include "platform/test_api.h"
#include "w32/gdi.h"
#include "w32/kernel.h"
#include "w32/resources.h"
#include "w32/user.h"
#include "windowing/window_access.h"

namespace gdi_tests {

using support::FromMap;
using support::Map;
using support::RegionMap;
using support::ToMap;

class WindowTest : public testing::Test {
  protected:
    void SetUp() override { plat::test::Reset(); }

    // A visible top-level window at (x, y) without a background brush, so that nothing
    // repaints it; its pixels are set to picture when one is given.
    HWND MakeWindow(int x, int y, int width, int height, UINT classStyle = 0,
                    const Map& picture = {}) {
        const char* name = classStyle & CS_OWNDC ? "GdiOwnDcWindow" : "GdiWindow";
        WNDCLASSA cls{};
        cls.style = classStyle;
        cls.lpfnWndProc = DefWindowProcA;
        cls.hInstance = GetModuleHandleA(nullptr);
        cls.lpszClassName = name;
        RegisterClassA(&cls);
        HWND window = CreateWindowExA(0, name, "", WS_POPUP | WS_VISIBLE, x, y, width, height,
                                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(window, nullptr);
        if (!picture.empty()) {
            *plat::windowing::WindowSurface(window) = FromMap(picture);
        }
        ValidateRect(window, nullptr);
        return window;
    }

    static Map Pixels(HWND window) { return ToMap(plat::test::ReadWindow(window)); }
    static Map Update(HWND window, int width, int height) {
        return RegionMap(plat::windowing::UpdateRegion(window), width, height);
    }
};

}  // namespace gdi_tests
