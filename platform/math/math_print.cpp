#include "platform/math/math_print.h"

#include "platform/math/quat.h"
#include "platform/math/rgba.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/math/vec4.h"

#include <initializer_list>
#include <ostream>

namespace platform {

namespace {

// Nine significant digits tell any two floats apart.
void PrintComponents(std::ostream& out, std::initializer_list<float> values) {
    const auto precision = out.precision(9);
    out << '(';
    const char* separator = "";
    for (const float value : values) {
        out << separator << value;
        separator = ", ";
    }
    out << ')';
    out.precision(precision);
}

} // namespace

void PrintTo(const Vec2& v, std::ostream* out) {
    PrintComponents(*out, {v.x, v.y});
}
void PrintTo(const Vec3& v, std::ostream* out) {
    PrintComponents(*out, {v.x, v.y, v.z});
}
void PrintTo(const Vec4& v, std::ostream* out) {
    PrintComponents(*out, {v.x, v.y, v.z, v.w});
}
void PrintTo(const Quat& q, std::ostream* out) {
    PrintComponents(*out, {q.x, q.y, q.z, q.w});
}
void PrintTo(const Rgba& c, std::ostream* out) {
    *out << "RGBA";
    PrintComponents(*out, {c.r, c.g, c.b, c.a});
}

} // namespace platform
