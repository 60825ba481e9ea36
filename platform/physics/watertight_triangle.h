// The watertight ray-triangle test shared by the triangle hierarchy's traversal and the single
// triangle test: a ray through an edge or a vertex shared by connected triangles hits at least one
// of them, never slipping between.
//
// The ray is moved to a space of its own once: origin at zero, its dominant axis permuted to z, and
// x, y sheared so the ray runs straight down z. There each triangle is tested by three 2D edge
// functions of its sheared corners. The function of a shared edge is computed from the same two
// corners by the same operations in every triangle that has it, only with the corners swapped, and
// IEEE subtraction is antisymmetric, so its neighbours see exactly opposite values. Rounding can
// take a value to zero but never flip its sign; a zero is recomputed in double, where the products
// of floats are exact and the sign is therefore the true one.
//
// Include this only from the physics library's .cpp files: they are compiled without floating-point
// contraction, which would fuse the edge products differently in neighbouring triangles and break
// the antisymmetry.
#pragma once

#include "platform/math/vec3.h"
#include "platform/physics/ray.h"

#include <cmath>

namespace platform::detail {

struct WatertightRay {
    // Origin, permuted: x, y, z are the ray's kx, ky, kz components.
    float ox = 0.0f, oy = 0.0f, oz = 0.0f;
    int kx = 0, ky = 1, kz = 2;
    // Shear and scale taking the ray direction to (0, 0, 1).
    float sx = 0.0f, sy = 0.0f, sz = 1.0f;
    bool valid = false;
};

inline float Component(const Vec3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

inline WatertightRay PrepareWatertightRay(const Ray& ray) {
    WatertightRay r;
    const Vec3& d = ray.direction;
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    r.kz = ax > ay ? (ax > az ? 0 : 2) : (ay > az ? 1 : 2);
    r.kx = r.kz == 2 ? 0 : r.kz + 1;
    r.ky = r.kx == 2 ? 0 : r.kx + 1;
    const float dz = Component(d, r.kz);
    // NaN components fail this too.
    if (!(std::fabs(dz) > 0.0f) || !std::isfinite(dz)) {
        return r;
    }
    // Swapping x and y for a negative z keeps the winding, so edge-function signs keep meaning.
    if (dz < 0.0f) {
        const int swap = r.kx;
        r.kx = r.ky;
        r.ky = swap;
    }
    r.sx = Component(d, r.kx) / dz;
    r.sy = Component(d, r.ky) / dz;
    r.sz = 1.0f / dz;
    r.ox = Component(ray.origin, r.kx);
    r.oy = Component(ray.origin, r.ky);
    r.oz = Component(ray.origin, r.kz);
    r.valid = std::isfinite(r.ox) && std::isfinite(r.oy) && std::isfinite(r.oz) &&
              std::isfinite(r.sx) && std::isfinite(r.sy);
    return r;
}

// Corners as three floats each (x, y, z). On a hit with a ray parameter in [0, maxT], writes the
// parameter and the corner weights (u for a, v for b, w for c) and returns true.
inline bool IntersectWatertight(const WatertightRay& r, const float* a, const float* b,
                                const float* c, float maxT, float& t, float& u, float& v,
                                float& w) {
    const float az = a[r.kz] - r.oz;
    const float bz = b[r.kz] - r.oz;
    const float cz = c[r.kz] - r.oz;
    const float ax = (a[r.kx] - r.ox) - r.sx * az;
    const float ay = (a[r.ky] - r.oy) - r.sy * az;
    const float bx = (b[r.kx] - r.ox) - r.sx * bz;
    const float by = (b[r.ky] - r.oy) - r.sy * bz;
    const float cx = (c[r.kx] - r.ox) - r.sx * cz;
    const float cy = (c[r.ky] - r.oy) - r.sy * cz;

    float eu = cx * by - cy * bx;
    float ev = ax * cy - ay * cx;
    float ew = bx * ay - by * ax;
    if (eu == 0.0f || ev == 0.0f || ew == 0.0f) {
        eu = static_cast<float>(static_cast<double>(cx) * static_cast<double>(by) -
                                static_cast<double>(cy) * static_cast<double>(bx));
        ev = static_cast<float>(static_cast<double>(ax) * static_cast<double>(cy) -
                                static_cast<double>(ay) * static_cast<double>(cx));
        ew = static_cast<float>(static_cast<double>(bx) * static_cast<double>(ay) -
                                static_cast<double>(by) * static_cast<double>(ax));
    }
    // Two-sided: inside when no edge function has a sign opposite to another's.
    if ((eu < 0.0f || ev < 0.0f || ew < 0.0f) && (eu > 0.0f || ev > 0.0f || ew > 0.0f)) {
        return false;
    }
    const float det = eu + ev + ew;
    const float scaled = eu * (r.sz * az) + ev * (r.sz * bz) + ew * (r.sz * cz);
    const float inverse = 1.0f / det;
    const float distance = scaled * inverse;
    // A zero determinant (the ray in the triangle's plane, or a degenerate triangle) gives a NaN or
    // infinite distance, which the range test refuses.
    if (!(distance >= 0.0f && distance <= maxT)) {
        return false;
    }
    t = distance;
    u = eu * inverse;
    v = ev * inverse;
    w = ew * inverse;
    return true;
}

} // namespace platform::detail
