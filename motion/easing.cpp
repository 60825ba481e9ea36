// The easing curves (the polynomial ones up to cubic are inline in the header, so that batched
// motions can call them without a call), evaluated in single precision with the constants written
// out as floats so that every platform produces the same eased values.
#include "motion/easing.h"

#include "platform/math/mathf.h"

#include <cmath>

namespace VexmorLibrary::Core::EasingTools {

namespace {

constexpr float kPi = platform::mathf::Pi;

// Back overshoot.
constexpr float kC1 = 1.70158f;
// Stronger overshoot for the in-out form, about 2.595, since each half of that curve is scaled
// down by 2.
constexpr float kC2 = kC1 * 1.525f;
// The extra 1 makes the Back curves land exactly: at x = 1, EaseInBack is kC3 - kC1 = 1.
constexpr float kC3 = kC1 + 1.0f;
// Elastic periods.
constexpr float kC4 = (2.0f * kPi) / 3.0f;
// With the factor 20x this gives one swing per 0.225 of x; kC4 with 10x gives one per 0.3.
constexpr float kC5 = (2.0f * kPi) / 4.5f;
// Bounce parabolas.
constexpr float kBounceN = 7.5625f;
// kBounceN is kBounceD squared, so the first parabola reaches 1 exactly at x = 1 / kBounceD.
// Changing one without the other breaks the joins between arcs.
constexpr float kBounceD = 2.75f;

constexpr float Squared(float v) {
    return v * v;
}
constexpr float Cubed(float v) {
    return v * v * v;
}
constexpr float Fourth(float v) {
    return v * v * v * v;
}
constexpr float Fifth(float v) {
    return v * v * v * v * v;
}

float TwoToThe(float exponent) {
    return std::exp2(exponent);
}

} // namespace

float Easing::EaseInSine(float x) {
    return 1.0f - std::cos(x * kPi * 0.5f);
}

float Easing::EaseOutSine(float x) {
    return std::sin(x * kPi * 0.5f);
}

float Easing::EaseInOutSine(float x) {
    return -(std::cos(kPi * x) - 1.0f) / 2.0f;
}

float Easing::EaseInQuart(float x) {
    return Fourth(x);
}

// EaseInQuart turned half a circle, 1 - f(1 - x): x = 0.5 gives 1 - 0.0625 = 0.9375.
float Easing::EaseOutQuart(float x) {
    return 1.0f - Fourth(1.0f - x);
}

// The factor 8 makes the halves meet: at x = 0.5 both formulas give 0.5. The quintic form needs 16
// for the same reason.
float Easing::EaseInOutQuart(float x) {
    return x < 0.5f ? 8.0f * Fourth(x) : 1.0f - Fourth(2.0f - 2.0f * x) / 2.0f;
}

float Easing::EaseInQuint(float x) {
    return Fifth(x);
}

float Easing::EaseOutQuint(float x) {
    return 1.0f - Fifth(1.0f - x);
}

float Easing::EaseInOutQuint(float x) {
    return x < 0.5f ? 16.0f * Fifth(x) : 1.0f - Fifth(2.0f - 2.0f * x) / 2.0f;
}

// The power alone would give 2^-10, about 0.001, at x = 0, so the start is pinned to exactly 0.
float Easing::EaseInExpo(float x) {
    return x == 0.0f ? 0.0f : TwoToThe(10.0f * x - 10.0f);
}

// Pinned at the end instead, where the formula stops at about 0.999.
float Easing::EaseOutExpo(float x) {
    return x == 1.0f ? 1.0f : 1.0f - TwoToThe(-10.0f * x);
}

float Easing::EaseInOutExpo(float x) {
    if (x == 0.0f) {
        return 0.0f;
    }
    if (x == 1.0f) {
        return 1.0f;
    }
    return x < 0.5f ? TwoToThe(20.0f * x - 10.0f) / 2.0f
                    : (2.0f - TwoToThe(10.0f - 20.0f * x)) / 2.0f;
}

float Easing::EaseInCirc(float x) {
    return 1.0f - std::sqrt(1.0f - Squared(x));
}

// Real for x from 0 to 2, so a last step slightly past 1 dips just below 1 instead of giving NaN:
// x = 1.1 gives about 0.995.
float Easing::EaseOutCirc(float x) {
    return std::sqrt(1.0f - Squared(x - 1.0f));
}

float Easing::EaseInOutCirc(float x) {
    return x < 0.5f ? (1.0f - std::sqrt(1.0f - Squared(2.0f * x))) / 2.0f
                    : (std::sqrt(1.0f - Squared(2.0f - 2.0f * x)) + 1.0f) / 2.0f;
}

// The squared term wins early and pulls the curve below 0: x = 0.5 gives about -0.088.
float Easing::EaseInBack(float x) {
    return kC3 * Cubed(x) - kC1 * Squared(x);
}

float Easing::EaseOutBack(float x) {
    return 1.0f + kC3 * Cubed(x - 1.0f) + kC1 * Squared(x - 1.0f);
}

float Easing::EaseInOutBack(float x) {
    return x < 0.5f ? Squared(2.0f * x) * ((kC2 + 1.0f) * 2.0f * x - kC2) / 2.0f
                    : (Squared(2.0f * x - 2.0f) * ((kC2 + 1.0f) * (x * 2.0f - 2.0f) + kC2) + 2.0f) /
                          2.0f;
}

float Easing::EaseInElastic(float x) {
    if (x == 0.0f) {
        return 0.0f;
    }
    if (x == 1.0f) {
        return 1.0f;
    }
    return -TwoToThe(10.0f * x - 10.0f) * std::sin((x * 10.0f - 10.75f) * kC4);
}

// At x = 1 the decaying sine still leaves about 0.0005 above 1, which the exact return removes.
float Easing::EaseOutElastic(float x) {
    if (x == 0.0f) {
        return 0.0f;
    }
    if (x == 1.0f) {
        return 1.0f;
    }
    return TwoToThe(-10.0f * x) * std::sin((x * 10.0f - 0.75f) * kC4) + 1.0f;
}

float Easing::EaseInOutElastic(float x) {
    if (x == 0.0f) {
        return 0.0f;
    }
    if (x == 1.0f) {
        return 1.0f;
    }
    // The 11.125 phase puts the sine at -1 when x = 0.5, so both branches give 0.5 there.
    return x < 0.5f ? -(TwoToThe(20.0f * x - 10.0f) * std::sin((20.0f * x - 11.125f) * kC5)) / 2.0f
                    : (TwoToThe(10.0f - 20.0f * x) * std::sin((20.0f * x - 11.125f) * kC5)) / 2.0f +
                          1.0f;
}

float Easing::EaseInBounce(float x) {
    return 1.0f - EaseOutBounce(1.0f - x);
}

// Each later arc is a parabola around its own lowest point and touches 1 at its joins. The second
// bottoms out at 0.75 where x = 1.5 / 2.75, and a quarter of height remains at either edge.
float Easing::EaseOutBounce(float x) {
    if (x < 1.0f / kBounceD) {
        return kBounceN * x * x;
    }
    if (x < 2.0f / kBounceD) {
        const float u = x - 1.5f / kBounceD;
        return kBounceN * u * u + 0.75f;
    }
    if (x < 2.5f / kBounceD) {
        const float u = x - 2.25f / kBounceD;
        return kBounceN * u * u + 0.9375f;
    }
    const float u = x - 2.625f / kBounceD;
    return kBounceN * u * u + 0.984375f;
}

// Two half-size bounces joined at 0.5: x = 0.25 gives (1 - EaseOutBounce(0.5)) / 2 = (1 -
// 0.765625) / 2, about 0.117.
float Easing::EaseInOutBounce(float x) {
    return x < 0.5f ? (1.0f - EaseOutBounce(1.0f - 2.0f * x)) / 2.0f
                    : (1.0f + EaseOutBounce(2.0f * x - 1.0f)) / 2.0f;
}

} // namespace VexmorLibrary::Core::EasingTools
