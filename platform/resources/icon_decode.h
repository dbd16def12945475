// Decoding of the icon resources: the group directory and one icon image.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "resources/icons.h"

namespace plat::resources {

// The size that LoadIconA loads (the system's icon size).
constexpr int kIconSize = 32;

// The RT_ICON id that a RT_GROUP_ICON directory gives for a kIconSize square icon: the
// deepest 32x32 entry, else the entry nearest that size. Nullopt for a malformed directory.
std::optional<WORD> PickGroupEntry(std::span<const std::uint8_t> group);

// An RT_ICON image: BITMAPINFOHEADER with the doubled height, palette (1, 4, 8 bits) or
// direct colours (24, 32 bits), colour rows and then the 1-bit AND mask, rows bottom first.
// Nullopt for anything else, PNG-compressed images included.
std::optional<IconImage> DecodeIconImage(std::span<const std::uint8_t> image);

// The image scaled to width x height by taking the nearest pixel.
IconImage ScaleIcon(const IconImage& icon, int width, int height);

}  // namespace plat::resources
