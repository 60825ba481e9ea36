/*
 * Turns a list of surface vertices into an ordered path and hands it out one unshaped point at a
 * time. Plan must run first; it fills two parallel arrays, the points and their places in the
 * list, and rewinds the cursor that NextUnfixed and Skip advance.
 */
#include "app/autoplay/felt_sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tuft::autoplay {

void FeltSweep::Plan(std::span<const platform::Vec3> vertices, std::span<const int> listed,
                     float bandHeight) {
    m_points.clear();
    m_listPositions.clear();
    m_cursor = 0;

    // Measuring from the lowest listed vertex keeps band numbers at 0 or above, so the parity test
    // in the sort holds.
    float minY = std::numeric_limits<float>::infinity();
    for (const int index : listed) {
        minY = std::min(minY, vertices[static_cast<std::size_t>(index)].y);
    }
    struct Entry {
        std::int64_t band;
        float x;
        std::size_t listPosition;
    };
    std::vector<Entry> entries;
    entries.reserve(listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const platform::Vec3& v = vertices[static_cast<std::size_t>(listed[i])];
        entries.push_back(
            {static_cast<std::int64_t>(std::floor((v.y - minY) / bandHeight)), v.x, i});
    }
    // Ties keep list order, so the same surface always gives the same path.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.band != b.band) {
            return a.band < b.band;
        }
        // With minY -1 and bandHeight 0.5, y = -0.3 falls in band 1 and runs right to left, while
        // y = 0.2 falls in band 2 and runs left to right.
        return a.band % 2 == 0 ? a.x < b.x : a.x > b.x;
    });

    m_points.reserve(entries.size());
    m_listPositions.reserve(entries.size());
    for (const Entry& entry : entries) {
        const platform::Vec3& v = vertices[static_cast<std::size_t>(listed[entry.listPosition])];
        m_points.push_back({v.x, v.y});
        m_listPositions.push_back(entry.listPosition);
    }
}

std::optional<std::size_t> FeltSweep::NextUnfixed(const std::vector<bool>& fixed) {
    while (m_cursor < m_points.size()) {
        const std::size_t position = m_listPositions[m_cursor];
        // A position past the end of the flags counts as not fixed.
        if (position >= fixed.size() || !fixed[position]) {
            return m_cursor;
        }
        ++m_cursor;
    }
    return std::nullopt;
}

} // namespace tuft::autoplay
