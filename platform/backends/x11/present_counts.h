// What the presents of a run sent to the server, counted when the environment asks for it
// (PLATFORM_PRESENT_STATS): the pixel bytes that drawing's damage pushed and, of those, the
// bytes that differed from what the window showed; apart from them the bytes of whole
// pictures (a window's first, and after an exposure or a change of size), and the bytes that
// the server moved itself for a scroll.
#pragma once

#include <cstdint>

namespace plat::x11 {

struct PresentCounts {
    std::uint64_t presents = 0;  // presents that pushed anything
    std::uint64_t pushedBytes = 0;
    std::uint64_t changedBytes = 0;
    std::uint64_t wholeBytes = 0;
    std::uint64_t movedBytes = 0;
};

}  // namespace plat::x11
