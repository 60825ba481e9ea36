// The bend of a curved move: two control points given as offsets from the move's start, and the
// cubic evaluation the position motions follow.
//
// A move from S to E with this curve passes the four points S, S + p0, S + p1 and E. Relies on
// the engine's Vec3.
#pragma once

#include "platform/math/vec3.h"

namespace VexmorLibrary::Core::MathTools {

class BezierCurve {
public:
    BezierCurve(platform::Vec3 p0, platform::Vec3 p1) : m_v3P0(p0), m_v3P1(p1) {}

    const platform::Vec3& p0() const { return m_v3P0; }
    const platform::Vec3& p1() const { return m_v3P1; }

    // The cubic through p0 and p3 with inner control points p1 and p2 at t, in Horner form. t is
    // not clamped: outside [0, 1] the curve is extrapolated. (Named for its use, the curve is
    // cubic.)
    static platform::Vec3 QuadraticBezierCurves(platform::Vec3 p0, platform::Vec3 p1,
                                                platform::Vec3 p2, platform::Vec3 p3, float t) {
        return p0 + t * (3.0f * (p1 - p0) +
                         t * (3.0f * (p0 + p2) - 6.0f * p1 + t * (p3 + 3.0f * (p1 - p2) - p0)));
    }

private:
    platform::Vec3 m_v3P0;
    platform::Vec3 m_v3P1;
};

} // namespace VexmorLibrary::Core::MathTools
