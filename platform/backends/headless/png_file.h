// Writing a surface as a PNG file (8-bit RGB).
#pragma once

#include <string>

#include "gdi/surface.h"

namespace plat::headless {

// Returns false (and leaves no partial file behind) when the file cannot be written.
bool WritePng(const std::string& path, const gdi::Surface& surface);

}  // namespace plat::headless
