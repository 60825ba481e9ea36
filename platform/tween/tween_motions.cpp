// Punch and shake motions; see tween_motions.h for their shape.
#include "platform/tween/tween_motions.h"

#include "platform/math/mathf.h"
#include "platform/math/quat.h"

#include <cmath>

namespace platform {

namespace {

constexpr float kTwoPi = 2.0f * mathf::Pi;

// The vibrato counts offsets; the path also returns to the start, one segment more.
int SegmentCount(const ShakeParams& params) {
    return (params.vibrato > 0 ? params.vibrato : 1) + 1;
}

Vec3 RandomUnitVector(Random& random) {
    const float z = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, kTwoPi);
    const float ring = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

// Keeps only the axes that may move, so that all of the shake goes where it is allowed.
Vec3 OntoShakenAxes(Vec3 direction, Vec3 strength) {
    const Vec3 kept{strength.x != 0.0f ? direction.x : 0.0f,
                    strength.y != 0.0f ? direction.y : 0.0f,
                    strength.z != 0.0f ? direction.z : 0.0f};
    const Vec3 unit = kept.Normalized();
    if (unit != Vec3::Zero) {
        return unit;
    }
    // The direction had nothing on the shaken axes: take the strongest of them.
    const float ax = std::fabs(strength.x);
    const float ay = std::fabs(strength.y);
    const float az = std::fabs(strength.z);
    if (ax >= ay && ax >= az) {
        return ax > 0.0f ? Vec3::Right : Vec3::Zero;
    }
    return ay >= az ? Vec3::Up : Vec3::Forward;
}

Vec3 Snapped(Vec3 v) {
    return {mathf::Round(v.x), mathf::Round(v.y), mathf::Round(v.z)};
}

} // namespace

float PunchFactor(float p, int vibrato, float elasticity) {
    const float swings = vibrato > 0 ? static_cast<float>(vibrato) : 0.5f;
    float wave = std::sin(kTwoPi * swings * p);
    if (wave < 0.0f) {
        wave *= mathf::Clamp01(elasticity);
    }
    return (1.0f - p) * wave;
}

Vec3 ShakePath::DrawOffset(int index, const ShakeParams& params, Random& random) {
    const int count = SegmentCount(params);
    if (index >= count) {
        return Vec3::Zero; // the last segment comes home
    }
    Vec3 direction;
    if (m_direction == Vec3::Zero) {
        direction = RandomUnitVector(random);
    } else {
        // Roughly back the way it came, turned about a random axis across the last direction.
        const float randomness = mathf::Clamp(params.randomness, 0.0f, 180.0f);
        Vec3 axis = Vec3::Cross(m_direction, RandomUnitVector(random)).Normalized();
        if (axis == Vec3::Zero) {
            axis = Vec3::Cross(m_direction, Vec3::Up).Normalized();
            if (axis == Vec3::Zero) {
                axis = Vec3::Right;
            }
        }
        const float turn = random.Range(-randomness, randomness);
        direction = Quat::AngleAxis(turn, axis) * -m_direction;
    }
    m_direction = OntoShakenAxes(direction, params.strength);
    const int vibrato = count - 1;
    const float amplitude =
        params.fadeOut ? 1.0f - static_cast<float>(index - 1) / static_cast<float>(vibrato) : 1.0f;
    Vec3 offset = Vec3::Scale(m_direction, params.strength) * amplitude;
    return params.snapping ? Snapped(offset) : offset;
}

void ShakePath::Advance(const ShakeParams& params, Random& random) {
    ++m_segment;
    m_from = m_to;
    m_to = DrawOffset(m_segment + 1, params, random);
}

Vec3 ShakePath::OffsetAt(float p, const ShakeParams& params, Random& random) {
    const int count = SegmentCount(params);
    if (!m_drawn) {
        m_drawn = true;
        m_segment = 0;
        m_from = Vec3::Zero;
        m_to = DrawOffset(1, params, random);
    }
    const float scaled = mathf::Clamp01(p) * static_cast<float>(count);
    int segment = static_cast<int>(scaled);
    if (segment >= count) {
        segment = count - 1;
    }
    // Offsets passed over in a long frame are still drawn, so a shake's randomness does not
    // depend on the frame rate more than it must.
    while (m_segment < segment) {
        Advance(params, random);
    }
    const float within = mathf::Clamp01(scaled - static_cast<float>(segment));
    return Vec3::LerpUnclamped(m_from, m_to, within);
}

} // namespace platform
