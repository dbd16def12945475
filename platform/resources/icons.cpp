#include "resources/icons.h"

#include "resources/area.h"

#include <cstdint>
#include <map>

#include "resources/icon_decode.h"
#include "resources/resource_file.h"
#include "w32/resources.h"

namespace plat::resources {
namespace {

// Icon handles are values of this table, never pointers; the first one is far from the
// small numbers that other tables of the layer hand out.
constexpr std::uint32_t kFirstIconHandle = 0x00C10001;

struct IconTable {
    std::map<std::uint32_t, IconImage> images;
    std::map<WORD, std::uint32_t> sharedByResource;  // RT_ICON id -> handle
    std::uint32_t next = kFirstIconHandle;
};

IconTable& Table() {
    static IconTable table;
    return table;
}

HICON AsHandle(std::uint32_t value) {
    return reinterpret_cast<HICON>(static_cast<std::uintptr_t>(value));
}

std::uint32_t AsValue(HICON icon) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(icon));
}

}  // namespace

void ResetArea() {
    Table() = IconTable{};
}

const IconImage* IconFromHandle(HICON icon) {
    const auto& images = Table().images;
    const auto found = images.find(AsValue(icon));
    return found == images.end() ? nullptr : &found->second;
}

}  // namespace plat::resources

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    namespace res = plat::resources;
    // Only the program's own module carries resources; the system's icons are not provided.
    if (instance == nullptr || instance != res::ProgramModule()) {
        return nullptr;
    }
    const auto group = res::Find(RT_GROUP_ICON, name);
    if (!group) {
        return nullptr;
    }
    const auto imageId = res::PickGroupEntry(*group);
    if (!imageId) {
        return nullptr;
    }
    auto& table = res::Table();
    if (const auto shared = table.sharedByResource.find(*imageId);
        shared != table.sharedByResource.end()) {
        return res::AsHandle(shared->second);
    }
    const auto bytes = res::Find(RT_ICON, MAKEINTRESOURCEA(*imageId));
    if (!bytes) {
        return nullptr;
    }
    auto image = res::DecodeIconImage(*bytes);
    if (!image) {
        return nullptr;
    }
    if (image->width != res::kIconSize || image->height != res::kIconSize) {
        image = res::ScaleIcon(*image, res::kIconSize, res::kIconSize);
    }
    const std::uint32_t handle = table.next++;
    table.images.emplace(handle, std::move(*image));
    table.sharedByResource.emplace(*imageId, handle);
    return res::AsHandle(handle);
}

BOOL WINAPI DestroyIcon(HICON icon) {
    // Every icon of the layer comes from LoadIconA and is shared: it stays valid while the
    // program runs, and destroying it only reports whether the handle is an icon.
    return plat::resources::IconFromHandle(icon) != nullptr ? TRUE : FALSE;
}
