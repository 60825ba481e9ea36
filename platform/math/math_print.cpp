/*
 * Writes the math types as one-line text, fields in order, with the type name in front for all but
 * the plain vectors. Precision and number format are those already set on the stream, which must
 * not be null.
 */
#include "platform/math/math_print.h"

#include "platform/math/mat4.h"
#include "platform/math/quat.h"
#include "platform/math/rgba.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/math/vec4.h"

#include <ostream>

namespace platform {

void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
void PrintTo(const Vec4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
void PrintTo(const Quat& q, std::ostream* os) {
    *os << "Quat(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "Rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
// The channels are widened to int because a stream prints a char-sized integer as a character, not
// as a number.
void PrintTo(const Rgba8& c, std::ostream* os) {
    *os << "Rgba8(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}
void PrintTo(const Mat4& m, std::ostream* os) {
    *os << "Mat4[";
    // Rows are printed in reading order although storage runs column by column, so a translation
    // shows up at the end of the first three rows.
    for (int row = 0; row < 4; ++row) {
        *os << (row == 0 ? "" : "; ") << m(row, 0) << " " << m(row, 1) << " " << m(row, 2) << " "
            << m(row, 3);
    }
    *os << "]";
}

} // namespace platform
