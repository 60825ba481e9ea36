// The bot's path for the trim step: a boustrophedon over the grass's world bounds seen from above,
// rows along x from the far edge (max z) to the near one, left to right in even rows and right to
// left in odd ones, and a cursor that glides along it at a given step, starting over at the end.
//
// Rows are `rowSpacing` apart and kept `margin` inside the box, so a tool of reach r sweeps the
// whole box with a spacing below 2r and a margin below r. The path lies in world x and z; the
// caller chooses the height it aims the pointer at.
#pragma once

#include "platform/math/vec2.h"

#include <cstddef>
#include <vector>

namespace tuft::autoplay {

class TrimSweep {
public:
    // Plans the rows over [min, max] (world x, z). `rowSpacing` > 0; the margin is reduced where
    // the box is narrower than twice it. Puts the cursor at the first row's start.
    void Plan(platform::Vec2 min, platform::Vec2 max, float rowSpacing, float margin);
    bool Planned() const { return !m_points.empty(); }

    // Glides the cursor `step` world units further along the path (from the last point back to
    // the first when it runs out, counting a pass) and returns where it is.
    platform::Vec2 Advance(float step);
    platform::Vec2 Position() const { return m_position; }
    // Completed runs over the whole path.
    int Passes() const { return m_passes; }

    // The turning points of the path, in order.
    const std::vector<platform::Vec2>& Points() const { return m_points; }

private:
    std::vector<platform::Vec2> m_points;
    // The point the cursor glides toward.
    std::size_t m_next = 0;
    platform::Vec2 m_position;
    int m_passes = 0;
};

} // namespace tuft::autoplay
