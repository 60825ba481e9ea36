// Key bookkeeping and the Hermite evaluation of curves.
#include "platform/media/curve.h"

#include "platform/core/errors.h"
#include "platform/serialization/field_visitor.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

// Builds and edits a time-sorted key list and samples a smooth value from it. The factories and
// the restore step go through the constructor, so they sort and merge equal times alike; AddKey
// finds its place with the same binary search, and MoveKey ends in AddKey. Evaluate relies on that
// order, and on distinct times, to find the two keys around a time.
Curve::Curve(std::span<const CurveKey> keys) {
    for (const CurveKey& key : keys) {
        const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                                         [](const CurveKey& k, float t) { return k.time < t; });
        // A later key at the same time overwrites the earlier one, whereas AddKey refuses it.
        if (at != m_keys.end() && at->time == key.time) {
            *at = key;
        } else {
            m_keys.insert(at, key);
        }
    }
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; the slope is then 0 and the constructor merges both keys
    // into (t1, v1).
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    const CurveKey keys[] = {{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}};
    return Curve(keys);
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    const CurveKey keys[] = {{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
    return Curve(keys);
}

Curve Curve::Constant(float t0, float t1, float value) {
    const CurveKey keys[] = {{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}};
    return Curve(keys);
}

void Curve::CheckIndex(std::size_t index) const {
    if (index >= m_keys.size()) {
        throw IndexOutOfRangeError("curve key " + std::to_string(index) + " of " +
                                   std::to_string(m_keys.size()));
    }
}

const CurveKey& Curve::Key(std::size_t index) const {
    CheckIndex(index);
    return m_keys[index];
}

int Curve::AddKey(CurveKey key) {
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                                     [](const CurveKey& k, float t) { return k.time < t; });
    if (at != m_keys.end() && at->time == key.time) {
        return -1;
    }
    // Taken before the insert, which may invalidate `at`.
    const auto index = at - m_keys.begin();
    m_keys.insert(at, key);
    return static_cast<int>(index);
}

int Curve::MoveKey(std::size_t index, CurveKey key) {
    CheckIndex(index);
    // The clash test runs before the erase, so a refused move loses nothing. With keys at 0, 1 and
    // 2, moving index 0 to time 3 returns 2.
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (i != index && m_keys[i].time == key.time) {
            return -1;
        }
    }
    m_keys.erase(m_keys.begin() + static_cast<std::ptrdiff_t>(index));
    return AddKey(key);
}

void Curve::RemoveKey(std::size_t index) {
    CheckIndex(index);
    m_keys.erase(m_keys.begin() + static_cast<std::ptrdiff_t>(index));
}

float Curve::Evaluate(float time) const {
    if (m_keys.empty()) {
        return 0.0f;
    }
    if (!(time > m_keys.front().time)) {
        return m_keys.front().value; // also for NaN: the first key is as good as any
    }
    if (time >= m_keys.back().time) {
        return m_keys.back().value;
    }
    // Time now lies strictly between the first and last key, so `right` is neither begin nor end,
    // and a.time <= time < b.time keeps the span above 0.
    const auto right = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                        [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& a = *(right - 1);
    const CurveKey& b = *right;
    const float span = b.time - a.time;
    // Tested before the polynomial, where an infinite tangent times a zero weight would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
        return a.value;
    }
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Multiplying by span turns slopes per unit of time into slopes per unit of s. Linear(0, 0, 2,
    // 4) at time 0.5 has s = 0.25 and slope 2: 0.5625 + 0.625 - 0.1875 = 1.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void CurveKey::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "time", time);
    Field(visitor, "value", value);
    Field(visitor, "inTangent", inTangent);
    Field(visitor, "outTangent", outTangent);
}

void Curve::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "keys", m_keys);
}

// Stored keys land in m_keys unsorted and unmerged, so the curve is rebuilt from a copy of them.
void Curve::OnAfterRestore() {
    *this = Curve(std::vector<CurveKey>(m_keys));
}

} // namespace platform
