// Typing through the test API as a user at the keyboard would.
#pragma once

#include "win32.h"

namespace support {

// Letters (capitals with Shift), digits, the space and the other keys whose virtual-key
// code is their character.
void TypeText(const char* text);
// The key pressed while modifier is held.
void PressWith(UINT modifier, UINT vk);

}  // namespace support
