// The resources of the program: its embedded .res file, in the standard binary format.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "w32/base.h"

namespace plat::resources {

// The program's own module, which carries these resources (GetModuleHandleA(nullptr)).
HMODULE ProgramModule();

// A resource type or name: an ordinal or a string (kept as UTF-16 code units).
using ResourceId = std::variant<WORD, std::u16string>;

// Takes the Win32 form: MAKEINTRESOURCE(n), "#n" (an ordinal) or a name.
// Null gives nullopt.
std::optional<ResourceId> IdFromWin32(LPCSTR id);

struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    WORD language = 0;
    std::span<const std::uint8_t> data;  // points into the parsed bytes
};

// Parses a .res image: a sequence of RESOURCEHEADER records, each followed by its data, both
// 32-bit aligned. Parsing stops at the first record that does not fit in the bytes, keeping
// the records before it. The empty record that starts a .res file is skipped.
std::vector<ResourceEntry> ParseResFile(std::span<const std::uint8_t> bytes);

// The first entry with this type and name (string names compare without regard to ASCII case).
std::optional<std::span<const std::uint8_t>> FindIn(const std::vector<ResourceEntry>& entries,
                                                    const ResourceId& type, const ResourceId& name);

// The bytes of a resource of the program, for example a dialog template:
// Find(RT_DIALOG, MAKEINTRESOURCE(2003)). Nullopt when the program has no such resource.
std::optional<std::span<const std::uint8_t>> Find(LPCSTR type, LPCSTR name);

}  // namespace plat::resources
