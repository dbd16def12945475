// What drawing changed on a window's pixels since they were last shown: a few rectangles
// that together cover every pixel written, so that a present sends only those.
#pragma once

#include <vector>

#include "w32/base.h"

namespace plat::gdi {

class Damage {
  public:
    // Adds r; a rectangle whose union with one already kept wastes fewer pixels than a
    // request of its own costs is merged with it. The list stays short: past its limit the
    // new rectangle merges with the one that wastes least. So the rectangles may cover more
    // than was written, never less.
    void Add(const RECT& r);
    bool IsEmpty() const { return rects_.empty(); }
    const std::vector<RECT>& Rects() const { return rects_; }
    // Keeps the storage, so that a window's damage allocates nothing once warm.
    void Clear() { rects_.clear(); }

  private:
    std::vector<RECT> rects_;
};

}  // namespace plat::gdi
