/*
 * Lays out a back-and-forth path as a list of row ends and moves a cursor along it by distance.
 * Plan must come first: it fills the list and resets cursor and pass count, while Advance on an
 * empty list leaves the cursor where it is.
 */
#include "app/autoplay/trim_sweep.h"

#include <algorithm>
#include <cmath>

namespace tuft::autoplay {

void TrimSweep::Plan(platform::Vec2 min, platform::Vec2 max, float rowSpacing, float margin) {
    m_points.clear();
    m_next = 0;
    m_passes = 0;
    // A box 1 wide with a margin of 0.8 gets 0.5, so both ends meet in the middle. The inner max
    // keeps the upper limit from going below 0, which std::clamp requires.
    const float marginX = std::clamp(margin, 0.0f, std::max(0.0f, (max.x - min.x) * 0.5f));
    const float marginZ = std::clamp(margin, 0.0f, std::max(0.0f, (max.y - min.y) * 0.5f));
    const float left = min.x + marginX;
    const float right = max.x - marginX;
    const float far = max.y - marginZ;
    const float near = min.y + marginZ;
    // Enough rows that neighbours are at most rowSpacing apart, spread evenly from edge to edge.
    const float span = far - near;
    // A span of 2.5 with a spacing of 0.7 gives 4 gaps, hence 5 rows 0.625 apart. A flat box gets
    // one row, and the division by gaps below is skipped.
    const int gaps = span > 0.0f ? static_cast<int>(std::ceil(span / rowSpacing)) : 0;
    for (int row = 0; row <= gaps; ++row) {
        const float z =
            gaps > 0 ? far - span * static_cast<float>(row) / static_cast<float>(gaps) : far;
        const bool forward = row % 2 == 0;
        m_points.emplace_back(forward ? left : right, z);
        m_points.emplace_back(forward ? right : left, z);
    }
    m_position = m_points.front();
    // Always a valid index, because each row adds two points and there is at least one row.
    m_next = 1;
}

platform::Vec2 TrimSweep::Advance(float step) {
    if (m_points.empty()) {
        return m_position;
    }
    float left = std::max(step, 0.0f);
    // Each turn of the loop reaches a point or spends the step; a path of one point is done.
    for (std::size_t guard = 0; guard <= m_points.size() && left > 0.0f; ++guard) {
        const platform::Vec2 target = m_points[m_next];
        const float dx = target.x - m_position.x;
        const float dz = target.y - m_position.y;
        const float distance = std::sqrt(dx * dx + dz * dz);
        // Here distance is above 0, so the division is sound. Otherwise the corner is taken and
        // the rest carries on: a step of 3 with the corner 2 away leaves 1 for the next leg.
        if (distance > left) {
            m_position = platform::Vec2(m_position.x + dx * (left / distance),
                                        m_position.y + dz * (left / distance));
            return m_position;
        }
        m_position = target;
        left -= distance;
        // The pass counts on reaching the last point; the way back to the first belongs to the
        // next pass.
        if (++m_next == m_points.size()) {
            m_next = 0;
            ++m_passes;
        }
    }
    return m_position;
}

} // namespace tuft::autoplay
