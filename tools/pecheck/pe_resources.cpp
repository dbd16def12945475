/*
 * Walks the resource directory from type to id to language and decodes version records and string
 * blocks. FindResource follows offsets inside the resource section with EntryOf until it meets a
 * data entry, whose address goes back through BytesAt. FindString gets its block that way, while
 * ReadVersionRecord takes bytes that the caller has already found and opens nested blocks one
 * level at a time with ReadBlock. Resource data is returned as a view into the file's bytes, which
 * must outlive it.
 */
#include "pe_resources.h"

#include <algorithm>
#include <vector>

namespace tools::pe {
namespace {

constexpr std::uint32_t kSubdirectory = 0x80000000;
constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;

std::optional<std::uint32_t> Read(std::span<const std::uint8_t> bytes, std::size_t at,
                                  std::size_t width) {
    return ReadLittleEndian(bytes, at, width);
}

// Expects a code up to 0x10FFFF, the highest that a surrogate pair can give. For example, 0x20AC
// takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// count UTF-16 units at `at`, or up to the first zero unit when count is nullopt; *end is set
// past the units read (and past the zero). Nullopt when they run past the bytes.
std::optional<std::string> Utf16(std::span<const std::uint8_t> bytes, std::size_t at,
                                 std::optional<std::size_t> count, std::size_t* end = nullptr) {
    std::string out;
    std::size_t i = 0;
    for (;; ++i) {
        if (count && i == *count) {
            break;
        }
        const auto unit = Read(bytes, at + 2 * i, 2);
        if (!unit) {
            return std::nullopt;
        }
        if (!count && *unit == 0) {
            ++i;
            break;
        }
        std::uint32_t code = *unit;
        const auto next = Read(bytes, at + 2 * (i + 1), 2);
        // A pair is joined only when its second half is still within count. D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the extra step skips the second half.
        if (code >= 0xD800 && code < 0xDC00 && next && *next >= 0xDC00 && *next < 0xE000 &&
            (!count || i + 1 < *count)) {
            code = 0x10000 + ((code - 0xD800) << 10) + (*next - 0xDC00);
            ++i;
        }
        AppendUtf8(out, code);
    }
    if (end) {
        *end = at + 2 * i;
    }
    return out;
}

// Rounds up to a multiple of four, counted from the start of the block: the key VS_VERSION_INFO
// begins at 6, ends with its zero at 38, and its value starts at 40.
constexpr std::size_t Aligned(std::size_t at) {
    return (at + 3) & ~std::size_t{3};
}

// The field of the entry of a resource directory level at `directory` (an offset into the
// resource section): the entry with the numeric id, or the first one without an id.
std::optional<std::uint32_t> EntryOf(std::span<const std::uint8_t> section, std::uint32_t directory,
                                     std::optional<std::uint16_t> id) {
    const auto named = Read(section, directory + 12, 2);
    const auto numbered = Read(section, directory + 14, 2);
    if (!named || !numbered) {
        return std::nullopt;
    }
    const std::size_t first = std::size_t{directory} + 16;
    for (std::size_t i = 0; i < std::size_t{*named} + *numbered; ++i) {
        const auto name = Read(section, first + 8 * i, 4);
        const auto target = Read(section, first + 8 * i + 4, 4);
        if (!name || !target) {
            return std::nullopt;
        }
        // Named entries come first and are passed over in a search by id, since their first field
        // is not an id. Without an id the very first entry matches, named or not.
        if (!id || (i >= *named && *name == *id)) {
            return target;
        }
    }
    return std::nullopt;
}

// One block of a version record: its name, its value and the blocks inside it.
struct Block {
    std::string key;
    std::uint16_t type = 0;  // 1 text, 0 binary
    std::span<const std::uint8_t> value;
    std::vector<std::span<const std::uint8_t>> children;
};

std::optional<Block> ReadBlock(std::span<const std::uint8_t> bytes) {
    const auto length = Read(bytes, 0, 2);
    const auto valueLength = Read(bytes, 2, 2);
    const auto type = Read(bytes, 4, 2);
    if (!length || !valueLength || !type || *length < 6 || *length > bytes.size()) {
        return std::nullopt;
    }
    bytes = bytes.first(*length);
    Block block;
    block.type = static_cast<std::uint16_t>(*type);
    std::size_t at = 0;
    const auto key = Utf16(bytes, 6, std::nullopt, &at);
    if (!key) {
        return std::nullopt;
    }
    block.key = *key;
    at = Aligned(at);
    if (at > bytes.size()) {
        return std::nullopt;
    }
    // A text value is counted in UTF-16 units, a binary one in bytes; some compilers count a
    // text value in bytes, which can only be cut back to the block.
    std::size_t valueBytes = *valueLength * (block.type == 1 ? 2u : 1u);
    // A text count of 12 that already meant bytes is doubled to 24 and cut back to the 12 that are
    // left. A binary value has no such double reading, so one that overruns fails the block.
    if (block.type == 1) {
        valueBytes = std::min(valueBytes, bytes.size() - at);
    } else if (valueBytes > bytes.size() - at) {
        return std::nullopt;
    }
    block.value = bytes.subspan(at, valueBytes);
    at = Aligned(at + valueBytes);
    // The minimum length of 6 makes each pass advance, so a zero length cannot loop forever.
    // Children stay undecoded for a later ReadBlock, and the last one may lack its padding, as the
    // loop also ends when at passes the end.
    while (at < bytes.size()) {
        const auto childLength = Read(bytes, at, 2);
        if (!childLength || *childLength < 6 || *childLength > bytes.size() - at) {
            return std::nullopt;
        }
        block.children.push_back(bytes.subspan(at, *childLength));
        at = Aligned(at + *childLength);
    }
    return block;
}

}  // namespace

std::optional<std::span<const std::uint8_t>> FindResource(std::span<const std::uint8_t> file,
                                                          const PeImage& image, std::uint16_t type,
                                                          std::uint16_t id) {
    if (image.resourceRva == 0) {
        return std::nullopt;
    }
    const auto section = BytesAt(file, image, image.resourceRva, image.resourceSize);
    const auto types = EntryOf(section, 0, type);
    // The top bit marks a target that is another directory, the rest being its offset in the
    // section. It must be set for type and id, and clear for the language, which leads to a data
    // entry.
    if (!types || (*types & kSubdirectory) == 0) {
        return std::nullopt;
    }
    const auto ids = EntryOf(section, *types & ~kSubdirectory, id);
    if (!ids || (*ids & kSubdirectory) == 0) {
        return std::nullopt;
    }
    const auto language = EntryOf(section, *ids & ~kSubdirectory, std::nullopt);
    if (!language || (*language & kSubdirectory) != 0) {
        return std::nullopt;
    }
    // The data entry holds an address relative to the image, not to the resource section, so the
    // data is looked up through the section table again.
    const auto rva = Read(section, *language, 4);
    const auto size = Read(section, *language + 4, 4);
    if (!rva || !size) {
        return std::nullopt;
    }
    const auto data = BytesAt(file, image, *rva, *size);
    // BytesAt cuts its result to what the file holds; a partial resource is refused here.
    if (data.size() != *size) {
        return std::nullopt;
    }
    return data;
}

std::optional<VersionRecord> ReadVersionRecord(std::span<const std::uint8_t> data) {
    const auto root = ReadBlock(data);
    // The 52 bytes of fixed information cover the signature and the four version fields, which is
    // why those fields are dereferenced below without a check.
    if (!root || root->key != "VS_VERSION_INFO" || root->value.size() < 52 ||
        Read(root->value, 0, 4) != kFixedFileInfoSignature) {
        return std::nullopt;
    }
    VersionRecord record;
    record.fileVersionMs = *Read(root->value, 8, 4);
    record.fileVersionLs = *Read(root->value, 12, 4);
    record.productVersionMs = *Read(root->value, 16, 4);
    record.productVersionLs = *Read(root->value, 20, 4);
    for (const auto child : root->children) {
        const auto info = ReadBlock(child);
        if (!info) {
            return std::nullopt;
        }
        // Other blocks, such as VarFileInfo, are skipped, but a damaged one has already failed the
        // whole record above.
        if (info->key != "StringFileInfo") {
            continue;
        }
        for (const auto tableBytes : info->children) {
            const auto table = ReadBlock(tableBytes);
            if (!table) {
                return std::nullopt;
            }
            for (const auto stringBytes : table->children) {
                const auto string = ReadBlock(stringBytes);
                if (!string) {
                    return std::nullopt;
                }
                // The value ends with a zero unit, which some compilers count and some not.
                auto value = Utf16(string->value, 0, string->value.size() / 2);
                if (!value) {
                    return std::nullopt;
                }
                while (!value->empty() && value->back() == '\0') {
                    value->pop_back();
                }
                // The table's own key is dropped, so several tables share one map and a later
                // value replaces an earlier one of the same name.
                record.strings[string->key] = *value;
            }
        }
    }
    return record;
}

std::optional<std::string> FindString(std::span<const std::uint8_t> file, const PeImage& image,
                                      std::uint16_t id) {
    // Strings come in blocks of sixteen: block id / 16 + 1, each string its length in UTF-16
    // units and the units.
    const auto block =
        FindResource(file, image, kResourceString, static_cast<std::uint16_t>(id / 16 + 1));
    if (!block) {
        return std::nullopt;
    }
    std::size_t at = 0;
    for (unsigned i = 0; i < 16; ++i) {
        const auto length = Read(*block, at, 2);
        if (!length) {
            return std::nullopt;
        }
        // Id 20 is slot 4 of block 2. Earlier slots are stepped over one by one because their
        // lengths vary: a string of 5 units takes 12 bytes, an empty slot 2.
        if (i == id % 16) {
            // An unused slot has length zero, so an empty string counts as missing.
            if (*length == 0) {
                return std::nullopt;
            }
            return Utf16(*block, at + 2, *length);
        }
        at += 2 + 2 * std::size_t{*length};
    }
    return std::nullopt;
}

}  // namespace tools::pe
