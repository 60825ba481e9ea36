// One step of the all-vertex, world-space deformation: every vertex whose world position lies
// within reach of a touched point moves part of the way toward its target.
//
// The pass selects, in array order, the values within reach (squared world distance ≤ range) as
// they are before anything moves; then, for each selected value v in turn, it moves the vertex at
// the first index whose value equals v exactly at that moment (component-wise float equality, so
// -0 and +0 are equal and a NaN equals nothing). Moving a vertex can end a value's run at one
// index and start it at another, and vertices at duplicate positions (seams) share a value, so
// "the first index now" follows the values as they move. `RangePassScratch` keeps, per selected
// value, the indices holding it ordered by index, which makes the pass linear in the vertex count
// instead of quadratic; its buffers are kept between passes so a frame allocates nothing once
// they have grown. Relies on the engine math only.
#pragma once

#include "platform/math/mat4.h"
#include "platform/math/vec3.h"

#include <cstdint>
#include <span>
#include <vector>

namespace crafting {

class RangePassScratch {
public:
    // Selected values found within reach by the last pass, for tests and benchmarks.
    std::size_t LastSelectedCount() const { return m_selected.size(); }

private:
    friend void RangePass(std::span<platform::Vec3>, std::span<const platform::Vec3>,
                          const platform::Mat4&, const platform::Mat4&, platform::Vec3, float,
                          float, RangePassScratch&);

    struct Slot {
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        std::uint32_t z = 0;
        int key = -1;
    };

    void BuildKeys(std::span<const platform::Vec3> values);
    int Find(const platform::Vec3& value) const;
    int FindOrAdd(const platform::Vec3& value);
    // Takes the smallest index currently holding `key`; -1 when none does.
    int TakeFirstHolder(int key);
    void AddHolder(int key, int index);

    // Selected vertex indices, in array order, and the key of each one's value.
    std::vector<int> m_selected;
    std::vector<int> m_keyOfSelected;
    // Open addressing over the selected values; capacity is a power of two.
    std::vector<Slot> m_slots;
    std::size_t m_keyCount = 0;
    // Indices holding each key when the pass began, grouped by key in index order, with a cursor
    // past the ones already taken.
    std::vector<int> m_groupStart;
    std::vector<int> m_groupCursor;
    std::vector<int> m_groupIndices;
    // Indices that came to hold a key during the pass: a min-heap per key.
    std::vector<std::vector<int>> m_arrived;
};

// Runs one pass over `displaced` (node-local positions, rewritten in place) toward `target`
// (node-local, at least as long). `localToWorld` and `worldToLocal` are the node's current
// placement and its inverse; `center` is the touched world point; `range` is compared with squared
// world distances; `t` is the share of the remaining way covered (already clamped by the caller).
// A target shorter than the vertices is refused with std::invalid_argument before anything moves.
void RangePass(std::span<platform::Vec3> displaced, std::span<const platform::Vec3> target,
               const platform::Mat4& localToWorld, const platform::Mat4& worldToLocal,
               platform::Vec3 center, float range, float t, RangePassScratch& scratch);

} // namespace crafting
