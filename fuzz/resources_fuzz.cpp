// Any bytes as a .res image: the reader and the icon decoders get a defined result.
#include <cstddef>
#include <cstdint>
#include <span>

#include "resources/icon_decode.h"
#include "resources/resource_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace res = plat::resources;
    const std::span<const std::uint8_t> bytes(data, size);
    for (const auto& entry : res::ParseResFile(bytes)) {
        if (entry.data.data() < bytes.data() ||
            entry.data.data() + entry.data.size() > bytes.data() + bytes.size()) {
            __builtin_trap();
        }
        res::PickGroupEntry(entry.data);
        if (const auto icon = res::DecodeIconImage(entry.data)) {
            const auto scaled = res::ScaleIcon(*icon, res::kIconSize, res::kIconSize);
            if (scaled.colour.size() != scaled.andMask.size()) {
                __builtin_trap();
            }
        }
    }
    // The same bytes taken as one icon image and as one group directory.
    res::DecodeIconImage(bytes);
    res::PickGroupEntry(bytes);
    return 0;
}
