// Bounds-checked little-endian reads from a byte span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace plat::resources {

class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Size() const { return bytes_.size(); }
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    std::optional<std::uint8_t> U8(std::size_t offset) const {
        if (!Has(offset, 1)) {
            return std::nullopt;
        }
        return bytes_[offset];
    }
    std::optional<std::uint16_t> U16(std::size_t offset) const {
        if (!Has(offset, 2)) {
            return std::nullopt;
        }
        return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
    }
    std::optional<std::uint32_t> U32(std::size_t offset) const {
        if (!Has(offset, 4)) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(bytes_[offset]) |
               (static_cast<std::uint32_t>(bytes_[offset + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes_[offset + 2]) << 16) |
               (static_cast<std::uint32_t>(bytes_[offset + 3]) << 24);
    }
    std::optional<std::span<const std::uint8_t>> Sub(std::size_t offset, std::size_t count) const {
        if (!Has(offset, count)) {
            return std::nullopt;
        }
        return bytes_.subspan(offset, count);
    }

  private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace plat::resources
