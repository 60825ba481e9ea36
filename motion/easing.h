// The catalogue of easing curves: each maps an elapsed fraction x to an eased fraction.
//
// Every curve gives 0 at x = 0 and 1 at x = 1; Back and Elastic leave [0, 1] in between, and
// outside [0, 1] each curve is its formula continued (EaseInCirc has no real value above 1 and
// gives NaN there). Comparisons such as x < 0.5 are strict, so NaN takes the second branch.
// Single precision throughout, stateless, allocation-free. Relies on <cmath> only.
#pragma once

namespace VexmorLibrary::Core::EasingTools {

struct Easing {
    Easing() = delete;

    static float EaseLinear(float x);

    static float EaseInSine(float x);
    static float EaseOutSine(float x);
    static float EaseInOutSine(float x);

    static float EaseInQuad(float x);
    static float EaseOutQuad(float x);
    static float EaseInOutQuad(float x);

    static float EaseInCubic(float x);
    static float EaseOutCubic(float x);
    static float EaseInOutCubic(float x);

    static float EaseInQuart(float x);
    static float EaseOutQuart(float x);
    static float EaseInOutQuart(float x);

    static float EaseInQuint(float x);
    static float EaseOutQuint(float x);
    static float EaseInOutQuint(float x);

    static float EaseInExpo(float x);
    static float EaseOutExpo(float x);
    static float EaseInOutExpo(float x);

    static float EaseInCirc(float x);
    static float EaseOutCirc(float x);
    static float EaseInOutCirc(float x);

    static float EaseInBack(float x);
    static float EaseOutBack(float x);
    static float EaseInOutBack(float x);

    static float EaseInElastic(float x);
    static float EaseOutElastic(float x);
    static float EaseInOutElastic(float x);

    static float EaseInBounce(float x);
    static float EaseOutBounce(float x);
    static float EaseInOutBounce(float x);
};

// Inline, so that a loop stepping many motions of the same curve can evaluate it in place; the
// same expressions, operation for operation, as the rest of the curves in easing.cpp.
inline float Easing::EaseLinear(float x) {
    return x;
}

inline float Easing::EaseInQuad(float x) {
    return x * x;
}

inline float Easing::EaseOutQuad(float x) {
    const float u = 1.0f - x;
    return 1.0f - u * u;
}

inline float Easing::EaseInOutQuad(float x) {
    if (x < 0.5f) {
        return 2.0f * (x * x);
    }
    const float u = 2.0f - 2.0f * x;
    return 1.0f - (u * u) / 2.0f;
}

inline float Easing::EaseInCubic(float x) {
    return x * x * x;
}

inline float Easing::EaseOutCubic(float x) {
    const float u = 1.0f - x;
    return 1.0f - u * u * u;
}

inline float Easing::EaseInOutCubic(float x) {
    if (x < 0.5f) {
        return 4.0f * (x * x * x);
    }
    const float u = 2.0f - 2.0f * x;
    return 1.0f - (u * u * u) / 2.0f;
}

} // namespace VexmorLibrary::Core::EasingTools
