// Readable values of the math types for test failures and diagnostics: GoogleTest finds these
// `PrintTo` overloads by argument-dependent lookup, so a failed comparison shows "(2, 2, 2)" rather
// than the object's raw bytes. Only <iosfwd> here, so every header can afford it.
#pragma once

#include <iosfwd>

namespace platform {

struct Vec2;
struct Vec3;
struct Vec4;
struct Quat;
struct Rgba;
struct Rgba8;
class Mat4;

void PrintTo(const Vec2& v, std::ostream* out);
void PrintTo(const Vec3& v, std::ostream* out);
void PrintTo(const Vec4& v, std::ostream* out);
void PrintTo(const Quat& q, std::ostream* out);
void PrintTo(const Rgba& c, std::ostream* out);
void PrintTo(const Rgba8& c, std::ostream* out);
void PrintTo(const Mat4& m, std::ostream* out);

} // namespace platform
