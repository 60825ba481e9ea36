// The view of the frame clock that the deferred-work schedulers read.
//
// The frame loop owns and advances it (step 1 of every frame); the schedulers only read it, through
// a reference taken at construction, so that tests can step time by hand with any dt.
#pragma once

#include <cstdint>

namespace platform {

struct FrameClock {
    // Index of the current frame; increases by one per frame.
    std::uint64_t frame = 0;
    // Seconds of game time: advanced by dt times the time scale, so it stands still while paused.
    double gameTime = 0.0;
    // Seconds of real time: advanced by the unscaled dt.
    double realTime = 0.0;
};

} // namespace platform
