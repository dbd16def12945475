#include "resources/resource_file.h"

#include <algorithm>

#include "resources/byte_reader.h"
#include "resources/embedded_res.h"

namespace plat::resources {

HMODULE ProgramModule() {
    return reinterpret_cast<HMODULE>(std::uintptr_t{0x00400000});
}
namespace {

constexpr std::size_t AlignTo4(std::size_t n) {
    return (n + 3) & ~std::size_t{3};
}

char16_t AsciiUpper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? c - (u'a' - u'A') : c;
}

bool SameId(const ResourceId& a, const ResourceId& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* ordinal = std::get_if<WORD>(&a)) {
        return *ordinal == std::get<WORD>(b);
    }
    const auto& x = std::get<std::u16string>(a);
    const auto& y = std::get<std::u16string>(b);
    return std::ranges::equal(
        x, y, [](char16_t l, char16_t r) { return AsciiUpper(l) == AsciiUpper(r); });
}

// A type or name field: 0xFFFF and an ordinal, or a zero-terminated UTF-16 string.
// Reads from offset up to limit; gives the id and the offset just past it.
std::optional<std::pair<ResourceId, std::size_t>> ReadId(const ByteReader& in, std::size_t offset,
                                                         std::size_t limit) {
    const auto first = in.U16(offset);
    if (!first || offset + 2 > limit) {
        return std::nullopt;
    }
    if (*first == 0xFFFF) {
        const auto ordinal = in.U16(offset + 2);
        if (!ordinal || offset + 4 > limit) {
            return std::nullopt;
        }
        return std::pair{ResourceId{*ordinal}, offset + 4};
    }
    std::u16string text;
    for (std::size_t at = offset;; at += 2) {
        const auto unit = in.U16(at);
        if (!unit || at + 2 > limit) {
            return std::nullopt;
        }
        if (*unit == 0) {
            return std::pair{ResourceId{std::move(text)}, at + 2};
        }
        text.push_back(static_cast<char16_t>(*unit));
    }
}

bool IsEmptyLeadRecord(const ResourceEntry& entry) {
    const auto* type = std::get_if<WORD>(&entry.type);
    const auto* name = std::get_if<WORD>(&entry.name);
    return type && name && *type == 0 && *name == 0 && entry.data.empty();
}

}  // namespace

std::optional<ResourceId> IdFromWin32(LPCSTR id) {
    if (id == nullptr) {
        return std::nullopt;
    }
    if (IS_INTRESOURCE(id)) {
        return ResourceId{static_cast<WORD>(reinterpret_cast<ULONG_PTR>(id))};
    }
    if (id[0] == '#') {
        // "#258" names ordinal 258; the digits wrap to 16 bits as the ordinal does.
        WORD ordinal = 0;
        for (const char* p = id + 1; *p >= '0' && *p <= '9'; ++p) {
            ordinal = static_cast<WORD>(ordinal * 10 + (*p - '0'));
        }
        return ResourceId{ordinal};
    }
    std::u16string text;
    for (const char* p = id; *p != '\0'; ++p) {
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
    }
    return ResourceId{std::move(text)};
}

std::vector<ResourceEntry> ParseResFile(std::span<const std::uint8_t> bytes) {
    const ByteReader in(bytes);
    std::vector<ResourceEntry> entries;
    std::size_t record = 0;
    while (record < in.Size()) {
        const auto dataSize = in.U32(record);
        const auto headerSize = in.U32(record + 4);
        if (!dataSize || !headerSize || !in.Has(record, *headerSize) ||
            !in.Has(record + *headerSize, *dataSize)) {
            break;
        }
        const std::size_t headerEnd = record + *headerSize;
        const auto type = ReadId(in, record + 8, headerEnd);
        if (!type) {
            break;
        }
        const auto name = ReadId(in, type->second, headerEnd);
        if (!name) {
            break;
        }
        // DataVersion (4), MemoryFlags (2), LanguageId (2), Version (4), Characteristics (4).
        const std::size_t fixed = AlignTo4(name->second);
        if (fixed + 16 > headerEnd) {
            break;
        }
        ResourceEntry entry{type->first, name->first, *in.U16(fixed + 6),
                            *in.Sub(headerEnd, *dataSize)};
        if (!IsEmptyLeadRecord(entry)) {
            entries.push_back(std::move(entry));
        }
        record = AlignTo4(headerEnd + *dataSize);
    }
    return entries;
}

std::optional<std::span<const std::uint8_t>> FindIn(const std::vector<ResourceEntry>& entries,
                                                    const ResourceId& type,
                                                    const ResourceId& name) {
    for (const auto& entry : entries) {
        if (SameId(entry.type, type) && SameId(entry.name, name)) {
            return entry.data;
        }
    }
    return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> Find(LPCSTR type, LPCSTR name) {
    static const std::vector<ResourceEntry> program = ParseResFile({plat_res_data, plat_res_size});
    const auto typeId = IdFromWin32(type);
    const auto nameId = IdFromWin32(name);
    if (!typeId || !nameId) {
        return std::nullopt;
    }
    return FindIn(program, *typeId, *nameId);
}

}  // namespace plat::resources
