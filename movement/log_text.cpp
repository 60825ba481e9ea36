/*
 * Each overload writes its value into a fresh string stream and returns the text, so no stream
 * state carries over between calls.
 */
#include "movement/log_text.h"

#include "platform/math/math_print.h"

#include <sstream>

namespace movement {

std::string LogText(const platform::Vec2& v) {
    std::ostringstream out;
    platform::PrintTo(v, &out);
    return out.str();
}

std::string LogText(const platform::Vec3& v) {
    std::ostringstream out;
    platform::PrintTo(v, &out);
    return out.str();
}

std::string LogText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace movement
