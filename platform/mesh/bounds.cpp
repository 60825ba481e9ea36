// Bounds arithmetic: growth, containment and the box of a transformed box.
#include "platform/mesh/bounds.h"

#include <algorithm>

namespace platform {

namespace {
Vec3 MinOf(Vec3 a, Vec3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vec3 MaxOf(Vec3 a, Vec3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
} // namespace

// Starts from the first point, not from zero, so the origin is not drawn into the box: x values 2
// and 5 give centre 3.5 and extents 1.5.
Bounds Bounds::Of(std::span<const Vec3> points) {
    if (points.empty()) {
        return {};
    }
    Vec3 min = points.front();
    Vec3 max = points.front();
    for (const Vec3& p : points) {
        min = MinOf(min, p);
        max = MaxOf(max, p);
    }
    return FromMinMax(min, max);
}

bool Bounds::Contains(Vec3 point) const {
    const Vec3 min = Min();
    const Vec3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y &&
           point.z >= min.z && point.z <= max.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vec3 aMin = Min();
    const Vec3 aMax = Max();
    const Vec3 bMin = other.Min();
    const Vec3 bMax = other.Max();
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y &&
           aMin.z <= bMax.z && aMax.z >= bMin.z;
}

// The current box counts as content, so growing a default box also takes in the origin.
void Bounds::Encapsulate(Vec3 point) {
    SetMinMax(MinOf(Min(), point), MaxOf(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(MinOf(Min(), other.Min()), MaxOf(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    const Vec3 min = Min();
    const Vec3 max = Max();
    Vec3 corners[8];
    // Bits 0, 1 and 2 of i pick max over min for x, y and z: i = 5 is (max.x, min.y, max.z). All
    // eight are needed because a rotation or mirroring can make any corner the new extreme.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) != 0 ? max.x : min.x, (i & 2) != 0 ? max.y : min.y,
                          (i & 4) != 0 ? max.z : min.z};
        corners[i] = matrix.MultiplyPoint3x4(corner);
    }
    return Of(corners);
}

} // namespace platform
