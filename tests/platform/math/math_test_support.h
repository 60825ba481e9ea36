// Tolerance comparisons for the math tests: the Near functions return AssertionResults that show
// both values when they differ, printed with the math types' PrintTo (platform/math/math_print.h).
#pragma once

#include "platform/math/math.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>

namespace platform {

template <typename T>
std::string Printed(const T& value) {
    std::ostringstream os;
    PrintTo(value, &os);
    return os.str();
}

inline ::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance) {
    const Vec3 d = actual - expected;
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << Printed(actual) << " is not within " << tolerance << " of " << Printed(expected);
}

inline ::testing::AssertionResult Near(Vec2 actual, Vec2 expected, float tolerance) {
    return Near(Vec3(actual), Vec3(expected), tolerance);
}

inline ::testing::AssertionResult Near(const Mat4& actual, const Mat4& expected, float tolerance) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (!(std::fabs(actual(row, column) - expected(row, column)) <= tolerance)) {
                return ::testing::AssertionFailure()
                       << Printed(actual) << " differs from " << Printed(expected) << " at (" << row
                       << ", " << column << ") by more than " << tolerance;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Same rotation (q and -q count as equal) within `degrees`.
inline ::testing::AssertionResult SameRotation(Quat actual, Quat expected, float degrees) {
    const float angle = Quat::Angle(actual, expected);
    if (angle <= degrees) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << Printed(actual) << " is " << angle << " degrees away from " << Printed(expected);
}

inline ::testing::AssertionResult UnitLength(Quat q, float tolerance = 1e-6f) {
    const float length = std::sqrt(Quat::Dot(q, q));
    if (std::fabs(length - 1.0f) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Printed(q) << " has length " << length;
}

// The difference of two angles in degrees, folded into [0, 180].
inline float AngleGap(float a, float b) {
    return std::fabs(mathf::DeltaAngle(a, b));
}

} // namespace platform
