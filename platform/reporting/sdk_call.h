// One recorded SDK call and its line in `events.jsonl`:
//
//     {"sdk": "analytics", "call": "design_event", "args": {"eventId": "level_start :1"}}
//
// Arguments are kept in the order the call names them; an argument the caller left out is not in
// `args` at all. Lines are written with ": " and ", " between items, as above, and hold UTF-8
// text as it is (text that is not valid UTF-8 is written with replacement characters, so a line
// is always valid JSON). Floats are written in their shortest text that reads back to the same
// float; JSON has no NaN or infinity, so those are written as null. Relies on nlohmann-json.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

using SdkArgs = nlohmann::ordered_json;

struct SdkCall {
    std::string sdk;  // "analytics", "appmetrics", "attribution", "social", "haptics"
    std::string call; // "design_event", ...
    SdkArgs args = SdkArgs::object();

    bool operator==(const SdkCall&) const = default;
};

// The call's one line, without the line break.
std::string FormatSdkCallLine(const SdkCall& call);

// A float as a JSON value: its shortest round-trip text as a number, or null when not finite.
SdkArgs JsonFloat(float value);

} // namespace platform
