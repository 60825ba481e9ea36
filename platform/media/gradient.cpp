// Gradient keys and evaluation: one blend over the colour keys, another over the alpha keys.
#include "platform/media/gradient.h"

#include "platform/math/mathf.h"
#include "platform/serialization/field_visitor.h"

#include <algorithm>

namespace platform {

namespace {

// The value at t of sorted keys read through `valueOf`, blended or fixed.
template <class Key, class Value, class ValueOf>
Value EvaluateKeys(const std::vector<Key>& keys, float t, GradientMode mode, Value none,
                   ValueOf valueOf) {
    if (keys.empty()) {
        return none;
    }
    // Written as a negation so that a NaN t also takes the first key.
    if (!(t > keys.front().time)) {
        return valueOf(keys.front());
    }
    if (t >= keys.back().time) {
        return valueOf(keys.back());
    }
    // The end checks above guarantee that this finds a key and that it is not the first, so `right
    // - 1` exists.
    const auto right =
        std::find_if(keys.begin(), keys.end(), [t](const Key& k) { return k.time >= t; });
    // Of several keys at exactly t, the first one answers, while a t just above blends from the
    // last of them. Two keys at one time thus make a hard edge. In Fixed mode with keys at 0, 0.5
    // and 1, t = 0.2 gives the key at 0.5.
    if (mode == GradientMode::Fixed || right->time == t) {
        return valueOf(*right);
    }
    const Key& a = *(right - 1);
    const Key& b = *right;
    // Here a.time < t < b.time, so the divisor is above 0. Keys at 0.25 and 0.75 with t = 0.375
    // give f = 0.25.
    const float f = (t - a.time) / (b.time - a.time);
    return valueOf(a) + (valueOf(b) - valueOf(a)) * f;
}

template <class Key>
std::vector<Key> Sorted(std::span<const Key> keys) {
    std::vector<Key> sorted(keys.begin(), keys.end());
    // Clamping comes before sorting so that times which become equal keep the given order: keys
    // given at 1.5 and then 1.0 both end at 1, and the second stays last and answers for t >= 1.
    for (Key& k : sorted) {
        k.time = mathf::Clamp01(k.time);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    return sorted;
}

} // namespace

Gradient::Gradient() {
    const GradientColorKey colors[] = {{Rgba::White, 0.0f}, {Rgba::White, 1.0f}};
    const GradientAlphaKey alphas[] = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    SetKeys(colors, alphas);
}

Gradient::Gradient(std::span<const GradientColorKey> colorKeys,
                   std::span<const GradientAlphaKey> alphaKeys) {
    SetKeys(colorKeys, alphaKeys);
}

void Gradient::SetKeys(std::span<const GradientColorKey> colorKeys,
                       std::span<const GradientAlphaKey> alphaKeys) {
    // Sorted works on its own copy, so the caller's arrays are neither changed nor kept.
    m_colorKeys = Sorted(colorKeys);
    m_alphaKeys = Sorted(alphaKeys);
}

Rgba Gradient::Evaluate(float t) const {
    const Rgba white = Rgba::White;
    // Both blends share the mode but search separately, so the colour and alpha keys may differ in
    // number and times. The alpha blended here is dropped below.
    const Rgba color = EvaluateKeys(m_colorKeys, t, m_mode, white,
                                    [](const GradientColorKey& k) { return k.color; });
    const float alpha = EvaluateKeys(m_alphaKeys, t, m_mode, 1.0f,
                                     [](const GradientAlphaKey& k) { return k.alpha; });
    return {color.r, color.g, color.b, alpha};
}

void GradientColorKey::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "color", color);
    Field(visitor, "time", time);
}

void GradientAlphaKey::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "alpha", alpha);
    Field(visitor, "time", time);
}

std::span<const EnumName> EnumNamesOf(GradientMode) {
    // The numbers must match the enumerator order; the array is static because the returned span
    // only points at it.
    static constexpr EnumName names[] = {{0, "Blend"}, {1, "Fixed"}};
    return names;
}

void Gradient::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "colorKeys", m_colorKeys);
    Field(visitor, "alphaKeys", m_alphaKeys);
    Field(visitor, "mode", m_mode);
}

// Restored keys bypass SetKeys, so they are put through it here to be clamped and sorted.
void Gradient::OnAfterRestore() {
    const std::vector<GradientColorKey> colors = m_colorKeys;
    const std::vector<GradientAlphaKey> alphas = m_alphaKeys;
    SetKeys(colors, alphas);
}

} // namespace platform
