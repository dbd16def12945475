#include "typing.h"

#include "platform/test_api.h"

namespace support {

void TypeText(const char* text) {
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = *p;
        if (c >= 'a' && c <= 'z') {
            plat::test::PressKey(static_cast<UINT>(c - 'a' + 'A'));
        } else if (c >= 'A' && c <= 'Z') {
            PressWith(VK_SHIFT, static_cast<UINT>(c));
        } else if (c == ' ') {
            plat::test::PressKey(VK_SPACE);
        } else {
            plat::test::PressKey(static_cast<UINT>(c));
        }
    }
}

void PressWith(UINT modifier, UINT vk) {
    plat::test::KeyDown(modifier);
    plat::test::PressKey(vk);
    plat::test::KeyUp(modifier);
}

}  // namespace support
