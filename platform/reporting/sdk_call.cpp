// Formatting recorded calls as JSON lines; see sdk_call.h for the shape.
#include "platform/reporting/sdk_call.h"

#include "platform/core/float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// Turns a recorded call into one line of JSON text. FormatSdkCallLine wraps the call in an object
// and AppendValue walks it recursively, writing objects and arrays by hand because the library's
// compact dump puts no spaces after separators. Scalars go through that dump, and JsonFloat
// prepares floats so that it prints them short.
void AppendValue(std::string& out, const SdkArgs& value) {
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& item : value.items()) {
            if (!first) {
                out += ", ";
            }
            first = false;
            // Wrapping the key as a JSON string gets it quoted and escaped; the replace handler
            // stops invalid UTF-8 from throwing.
            out += SdkArgs(item.key()).dump(-1, ' ', false, SdkArgs::error_handler_t::replace);
            out += ": ";
            AppendValue(out, item.value());
        }
        out += '}';
        return;
    }
    if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const SdkArgs& element : value) {
            if (!first) {
                out += ", ";
            }
            first = false;
            AppendValue(out, element);
        }
        out += ']';
        return;
    }
    out += value.dump(-1, ' ', false, SdkArgs::error_handler_t::replace);
}

} // namespace

std::string FormatSdkCallLine(const SdkCall& call) {
    SdkArgs line = SdkArgs::object();
    line["sdk"] = call.sdk;
    line["call"] = call.call;
    // Arguments that are not an object, such as null, are written as {}.
    line["args"] = call.args.is_object() ? call.args : SdkArgs::object();
    std::string out;
    AppendValue(out, line);
    return out;
}

SdkArgs JsonFloat(float value) {
    if (!std::isfinite(value)) {
        // Becomes a JSON null.
        return nullptr;
    }
    // The double nearest the float's shortest text: 0.1f is written 0.1, not 0.10000000149011612.
    return std::strtod(ShortestFloatText(value).c_str(), nullptr);
}

} // namespace platform
