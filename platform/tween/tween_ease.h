// The easing curves a tween can follow: the shape of its progress from 0 at the start to 1 at the
// end. Out-quad, t·(2 − t), is the default: fast at first, settling gently on the end value.
//
// Every curve is monotonic, runs from exactly 0 to exactly 1 and stays inside [0, 1]. The shake
// and punch motions rely on that (their random waypoints are drawn in order as progress grows).
// Curves are picked by an enum and evaluated inline, so a step costs no indirect call.
// Relies only on <cmath>.
#pragma once

#include <cmath>
#include <cstdint>

namespace platform {

enum class TweenEase : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
};

inline constexpr TweenEase kDefaultTweenEase = TweenEase::OutQuad;

// The eased progress for a linear progress `t` in [0, 1].
inline float EvaluateEase(TweenEase ease, float t) {
    constexpr float kHalfPi = 1.57079632679489661923f;
    // The default and the in-out quad first, as tests: a runner steps many tweens of one curve,
    // and a predicted branch costs less than the switch's indirect jump.
    if (ease == TweenEase::OutQuad) {
        return t * (2.0f - t);
    }
    if (ease == TweenEase::InOutQuad) {
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    switch (ease) {
    case TweenEase::Linear:
        return t;
    case TweenEase::InQuad:
        return t * t;
    case TweenEase::OutQuad:
        return t * (2.0f - t);
    case TweenEase::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case TweenEase::InCubic:
        return t * t * t;
    case TweenEase::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case TweenEase::InOutCubic: {
        if (t < 0.5f) {
            return 4.0f * t * t * t;
        }
        const float u = 1.0f - t;
        return 1.0f - 4.0f * u * u * u;
    }
    case TweenEase::InSine:
        return 1.0f - std::cos(t * kHalfPi);
    case TweenEase::OutSine:
        return std::sin(t * kHalfPi);
    case TweenEase::InOutSine:
        return 0.5f * (1.0f - std::cos(t * 2.0f * kHalfPi));
    }
    return t;
}

} // namespace platform
