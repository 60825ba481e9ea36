// The option rows the runner's commands share, on the table-driven parser of
// platform/core/command_options.h: whole numbers and seconds read as every value of the runner
// is read (value_text.h), with the same refusals. A command's options are then one table:
//
//   const platform::OptionRow rows[] = {
//       WholeNumberOption("--scene", 0, args.scene),
//       SecondsOption("--dt", args.dt),
//       platform::option::Text("--input", args.input),
//       platform::option::Flag("--fail-on-error", args.failOnError)};
//   if (std::string error = platform::ParseOptions("run", arguments, rows); !error.empty()) ...
#pragma once

#include "app/cli/value_text.h"
#include "platform/core/command_options.h"
#include "platform/input/timeline.h"

#include <cstdint>
#include <string>

namespace tuft::cli {

// A whole number (32-bit) of at least `least`, into an int, a long or an optional of one.
template <class T>
platform::OptionRow WholeNumberOption(std::string_view name, std::int32_t least, T& into) {
    return {name, true, [least, &into](const std::string& value) -> std::string {
                const std::optional<std::int32_t> number = ParseInt32(value);
                if (!number || *number < least) {
                    return "takes a whole number >= " + std::to_string(least) + ", not \"" + value +
                           "\"";
                }
                into = *number;
                return {};
            }};
}

// The most game time any command is asked to step: a day, the bound of a timeline's events.
// Anything longer is a mistake whose frame count would not even fit a counter.
inline constexpr double kMaxCommandSeconds = platform::kMaxTimelineSeconds;

// A number of seconds above 0 and at most a day (read as a float, as every time of the game), into
// a double or an optional one.
template <class T>
platform::OptionRow SecondsOption(std::string_view name, T& into) {
    return {name, true, [&into](const std::string& value) -> std::string {
                const std::optional<float> seconds = ParseFiniteFloat(value);
                if (!seconds || *seconds <= 0.0f) {
                    return "takes a number of seconds > 0, not \"" + value + "\"";
                }
                if (static_cast<double>(*seconds) > kMaxCommandSeconds) {
                    return "takes at most " + FormatFloat(static_cast<float>(kMaxCommandSeconds)) +
                           " seconds (a day), not \"" + value + "\"";
                }
                into = static_cast<double>(*seconds);
                return {};
            }};
}

} // namespace tuft::cli
