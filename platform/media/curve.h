// `Curve`: a float function of time given by keys, each with a value and the slopes it leaves
// and arrives with - for authored easing and amplitude shapes.
//
// Between two keys the value follows the cubic Hermite spline through both values with the left
// key's out-tangent and the right key's in-tangent (slopes in value per unit of time), so with
// zero tangents it eases in and out like smoothstep: the midpoint of a 0-to-1 segment is 0.5. An
// infinite tangent on either side holds the left key's value over the segment (a step). Before
// the first key the value is the first key's, after the last the last's (clamping); at a key it
// is that key's value exactly. An empty curve evaluates to 0. Keys are kept sorted by time, and
// at most one key has a given time. Field declarations for stored curves come from
// platform/serialization.
#pragma once

#include <span>
#include <vector>

namespace platform {

class FieldVisitor;

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    // "time", "value", "inTangent", "outTangent".
    void VisitFields(FieldVisitor& visitor);

    friend constexpr bool operator==(const CurveKey&, const CurveKey&) = default;
};

class Curve {
public:
    Curve() = default;
    // Sorted by time; of keys with equal times the last one given stays.
    explicit Curve(std::span<const CurveKey> keys);

    // A straight line from (t0, v0) to (t1, v1) (tangents = its slope).
    static Curve Linear(float t0, float v0, float t1, float v1);
    // An ease-in-out from (t0, v0) to (t1, v1) (zero tangents).
    static Curve EaseInOut(float t0, float v0, float t1, float v1);
    static Curve Constant(float t0, float t1, float value);

    const std::vector<CurveKey>& Keys() const { return m_keys; }
    std::size_t KeyCount() const { return m_keys.size(); }
    const CurveKey& Key(std::size_t index) const; // IndexOutOfRangeError outside

    // Inserts a key in time order and returns its index; a key already at that time is left as
    // it is and -1 is returned.
    int AddKey(CurveKey key);
    int AddKey(float time, float value) { return AddKey(CurveKey{time, value, 0.0f, 0.0f}); }
    // Replaces key `index` and returns its new index after re-sorting; -1 (nothing changed) when
    // another key holds the new time. IndexOutOfRangeError for an index outside.
    int MoveKey(std::size_t index, CurveKey key);
    void RemoveKey(std::size_t index); // IndexOutOfRangeError outside

    float Evaluate(float time) const;

    // "keys"; keys read from stored data are sorted again afterwards.
    void VisitFields(FieldVisitor& visitor);
    void OnAfterRestore();

    friend bool operator==(const Curve&, const Curve&) = default;

private:
    void CheckIndex(std::size_t index) const;
    std::vector<CurveKey> m_keys;
};

} // namespace platform
