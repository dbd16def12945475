#include "resources/icon_decode.h"

#include <cstdlib>

#include "resources/byte_reader.h"

namespace plat::resources {
namespace {

constexpr std::size_t kGroupHeaderSize = 6;
constexpr std::size_t kGroupEntrySize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr int kMaxIconSide = 256;

std::size_t RowBytes(int width, int bits) {
    return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
}

// Side of a group entry: 0 stands for 256.
int EntrySide(std::uint8_t stored) {
    return stored == 0 ? 256 : stored;
}

}  // namespace

std::optional<WORD> PickGroupEntry(std::span<const std::uint8_t> group) {
    const ByteReader in(group);
    const auto reserved = in.U16(0);
    const auto type = in.U16(2);
    const auto count = in.U16(4);
    if (!reserved || !type || !count || *reserved != 0 || *type != 1) {
        return std::nullopt;
    }
    std::optional<WORD> best;
    int bestDistance = 0;
    int bestBits = 0;
    for (std::size_t i = 0; i < *count; ++i) {
        const std::size_t at = kGroupHeaderSize + i * kGroupEntrySize;
        if (!in.Has(at, kGroupEntrySize)) {
            return std::nullopt;
        }
        const int width = EntrySide(*in.U8(at));
        const int height = EntrySide(*in.U8(at + 1));
        const int bits = *in.U16(at + 6);
        const WORD id = *in.U16(at + 12);
        const int distance = std::abs(width - kIconSize) + std::abs(height - kIconSize);
        if (!best || distance < bestDistance || (distance == bestDistance && bits > bestBits)) {
            best = id;
            bestDistance = distance;
            bestBits = bits;
        }
    }
    return best;
}

std::optional<IconImage> DecodeIconImage(std::span<const std::uint8_t> image) {
    const ByteReader in(image);
    if (!in.Has(0, kInfoHeaderSize)) {
        return std::nullopt;
    }
    const auto headerSize = *in.U32(0);
    const auto width = *in.U32(4);
    const auto doubledHeight = *in.U32(8);
    const auto depth = *in.U16(14);
    const auto compression = *in.U32(16);
    const auto coloursUsed = *in.U32(32);
    // A PNG image starts with its signature where the header size would be.
    if (headerSize < kInfoHeaderSize || headerSize > in.Size() || compression != 0) {
        return std::nullopt;
    }
    // The sizes are signed in the header; a negative one reads as huge and is refused.
    if (width == 0 || width > kMaxIconSide || doubledHeight == 0 ||
        doubledHeight > 2 * kMaxIconSide || doubledHeight % 2 != 0) {
        return std::nullopt;
    }
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(doubledHeight / 2);
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) {
        return std::nullopt;
    }

    std::size_t paletteSize = 0;
    if (depth <= 8) {
        const std::uint32_t full = 1u << depth;
        paletteSize = (coloursUsed == 0 || coloursUsed > full) ? full : coloursUsed;
    }
    const std::size_t paletteAt = headerSize;
    const std::size_t colourAt = paletteAt + paletteSize * 4;
    const std::size_t colourStride = RowBytes(w, depth);
    const std::size_t maskAt = colourAt + colourStride * h;
    const std::size_t maskStride = RowBytes(w, 1);
    if (!in.Has(paletteAt, paletteSize * 4) || !in.Has(maskAt, maskStride * h)) {
        return std::nullopt;
    }

    auto quadAt = [&](std::size_t at) {
        return (static_cast<plat::Pixel>(*in.U8(at + 2)) << 16) |
               (static_cast<plat::Pixel>(*in.U8(at + 1)) << 8) | *in.U8(at);
    };
    auto paletteColour = [&](std::size_t index) {
        return index < paletteSize ? quadAt(paletteAt + index * 4) : plat::Pixel{0};
    };

    IconImage icon{w, h, std::vector<plat::Pixel>(static_cast<std::size_t>(w) * h),
                   std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h)};
    for (int y = 0; y < h; ++y) {
        // Rows are stored bottom first.
        const std::size_t row = colourAt + colourStride * (h - 1 - y);
        const std::size_t maskRow = maskAt + maskStride * (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            plat::Pixel colour = 0;
            if (depth <= 8) {
                const std::size_t bit = static_cast<std::size_t>(x) * depth;
                const unsigned byte = *in.U8(row + bit / 8);
                const unsigned shift = 8 - depth - bit % 8;
                colour = paletteColour((byte >> shift) & ((1u << depth) - 1));
            } else {
                colour = quadAt(row + static_cast<std::size_t>(x) * (depth / 8));
            }
            const unsigned maskByte = *in.U8(maskRow + x / 8);
            const std::size_t at = static_cast<std::size_t>(y) * w + x;
            icon.colour[at] = colour;
            icon.andMask[at] = (maskByte >> (7 - x % 8)) & 1u;
        }
    }
    return icon;
}

IconImage ScaleIcon(const IconImage& icon, int width, int height) {
    IconImage scaled{width, height,
                     std::vector<plat::Pixel>(static_cast<std::size_t>(width) * height),
                     std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {
        const int sy = y * icon.height / height;
        for (int x = 0; x < width; ++x) {
            const int sx = x * icon.width / width;
            const std::size_t from = static_cast<std::size_t>(sy) * icon.width + sx;
            const std::size_t to = static_cast<std::size_t>(y) * width + x;
            scaled.colour[to] = icon.colour[from];
            scaled.andMask[to] = icon.andMask[from];
        }
    }
    return scaled;
}

}  // namespace plat::resources
