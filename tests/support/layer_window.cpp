#include "layer_window.h"

#include "platform/test_api.h"

namespace support {

HWND CreatePictureWindow(const plat::Picture& picture, WNDPROC procedure) {
    plat::test::Reset();
    plat::test::SetScreenSize(picture.width, picture.height);
    plat::test::SetScreenPicture(picture);
    WNDCLASSA cls{};
    cls.lpfnWndProc = procedure;
    cls.hInstance = GetModuleHandleA(nullptr);
    cls.lpszClassName = "GravwellTestWindow";
    RegisterClassA(&cls);
    return CreateWindowExA(0, "GravwellTestWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, picture.width,
                           picture.height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

}  // namespace support
