// The text of values in the movement scripts' log lines: vectors as "(x, y, z)" and numbers in
// their shortest stream form, the same as test failures print them. Relies on math_print.h.
#pragma once

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

#include <string>

namespace movement {

std::string LogText(const platform::Vec2& v);
std::string LogText(const platform::Vec3& v);
std::string LogText(float value);

} // namespace movement
