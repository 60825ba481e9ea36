// The bot's path over a letter: the listed vertices of the felted surface in sweep order, and a
// cursor that walks it skipping what is already shaped.
//
// The order is a boustrophedon over the surface's local XY: bands of one reach in height from the
// bottom up, left to right in even bands and right to left in odd ones, so consecutive targets are
// neighbours and the pointer glides instead of jumping. The path is planned once per level from the
// start surface; shaping moves vertices along the surface's normal, so their XY stays put.
#pragma once

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace tuft::autoplay {

class FeltSweep {
public:
    // `listed` indexes `vertices`; `bandHeight` > 0 is the height of one sweep band.
    void Plan(std::span<const platform::Vec3> vertices, std::span<const int> listed,
              float bandHeight);

    // The first entry at or after the cursor whose vertex is not fixed yet, moving the cursor
    // there; nullopt once the path is exhausted. `fixed` is indexed like the listed vertices (by
    // position in the list), as the felting script keeps its flags.
    std::optional<std::size_t> NextUnfixed(const std::vector<bool>& fixed);
    // Gives up on the entry under the cursor (it would not shape) and moves past it.
    void Skip() { ++m_cursor; }

    // The local XY of a planned entry, and the position of its vertex in the listed vertices.
    platform::Vec2 PointOf(std::size_t entry) const { return m_points[entry]; }
    std::size_t ListPositionOf(std::size_t entry) const { return m_listPositions[entry]; }
    std::size_t Size() const { return m_points.size(); }

private:
    std::vector<platform::Vec2> m_points;
    std::vector<std::size_t> m_listPositions;
    std::size_t m_cursor = 0;
};

} // namespace tuft::autoplay
