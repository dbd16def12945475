// Dialog templates (DLGTEMPLATE and DLGTEMPLATEEX) read from resource bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "w32/base.h"

namespace plat::dialogs {

// A class, menu or text field: an ordinal or a UTF-16 string.
struct NameOrOrdinal {
    std::optional<WORD> ordinal;
    std::u16string name;
};

struct DialogItemTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    DWORD id = 0;
    NameOrOrdinal windowClass;
    NameOrOrdinal text;
    std::vector<std::uint8_t> creationData;
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;
    std::u16string title;
    bool hasFont = false;
    WORD pointSize = 0;
    WORD weight = 0;
    bool italic = false;
    BYTE charset = 1;  // DEFAULT_CHARSET
    std::u16string faceName;
    std::vector<DialogItemTemplate> items;
};

// Nullopt when the bytes end before the template does.
std::optional<DialogTemplate> ParseDialogTemplate(std::span<const std::uint8_t> bytes);

}  // namespace plat::dialogs
