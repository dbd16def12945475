// The picture that the screen shows before any window appears.
#pragma once

#include <optional>
#include <string>

#include "gdi/surface.h"

namespace plat::gdi {

// The PNG named by SAVER_DESKTOP, scaled to cover width x height and cropped about its
// centre (taken as it is when its size matches); without it, or when it cannot be read
// (one line on stderr then), a built-in picture of a desktop with windows and icons.
Surface DesktopPicture(int width, int height);

// A PNG file as 0x00RRGGBB pixels (transparency dropped); nothing, with the reason, when it
// cannot be read or is larger than 2^26 pixels.
std::optional<Surface> ReadPng(const char* path, std::string& reason);

// The built-in picture alone.
Surface BuiltInDesktop(int width, int height);

}  // namespace plat::gdi
