// The two oscillating motions, as pure functions of their progress so that they can be checked
// apart from the runner: the punch of a scale and the random walk of a position shake.
//
// Punch: the offset is punch × (1 − p) × wave(p), a wave of `vibrato` full swings (half a swing
// when vibrato is 0) whose amplitude dies away linearly, so the motion starts and ends at the
// original value. Swings away from the punch direction are scaled by `elasticity` (0: the value
// only ever bounces outwards, 1: it swings as far back as forwards).
//
// Shake: the node visits `vibrato` random offsets in turn (straight lines between them) and comes
// back to where it started. Each offset points roughly opposite the previous one, turned away by
// a random angle of at most `randomness` degrees, and is stretched per axis by `strength`; an axis
// of zero strength never moves. With fade out the offsets shrink linearly towards the end;
// snapping rounds them to whole units. Offsets are drawn lazily, as progress reaches them, from
// the generator passed in (the engine's shared one), so a seed replays the same shake and a
// running shake holds no buffer. Relies on vec3.h and random.h.
#pragma once

#include "platform/math/vec3.h"
#include "platform/random/random.h"

namespace platform {

// The offset factor of a punch at progress `p` in [0, 1]: 0 at both ends.
float PunchFactor(float p, int vibrato, float elasticity);

struct ShakeParams {
    Vec3 strength;
    int vibrato = 10;
    float randomness = 90.0f; // degrees, clamped to [0, 180]
    bool snapping = false;
    bool fadeOut = true;
};

// Where a shake is on its path: the segment it is in and that segment's two ends.
class ShakePath {
public:
    // Back to the start: the next offsets are drawn afresh.
    void Reset() { *this = ShakePath{}; }
    // The offset at progress `p` in [0, 1]; `p` never goes back between resets.
    Vec3 OffsetAt(float p, const ShakeParams& params, Random& random);

private:
    void Advance(const ShakeParams& params, Random& random);
    Vec3 DrawOffset(int index, const ShakeParams& params, Random& random);

    int m_segment = 0; // the segment whose ends m_from and m_to are
    bool m_drawn = false;
    Vec3 m_from;
    Vec3 m_to;
    Vec3 m_direction; // unit direction of the last offset drawn (zero before the first)
};

} // namespace platform
