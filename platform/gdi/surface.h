// The pixels that drawing works on: the screen, every window and every bitmap. They are the
// layer's picture, the same type that the test API reads and writes.
#pragma once

#include "platform/picture.h"

namespace plat::gdi {

using plat::ColorRefFromPixel;
using plat::Pixel;
using plat::PixelFromColorRef;
using Surface = plat::Picture;

}  // namespace plat::gdi
