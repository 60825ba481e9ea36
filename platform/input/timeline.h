// Input timelines: a run's input written down as JSON, for the headless runner, tests, the
// autoplay bot's recordings and replays.
//
//     { "screen": [1080, 1920],
//       "events": [
//         { "t": 0.5, "pointer": "down", "x": 540, "y": 960 },
//         { "t": 0.52, "pointer": "move", "x": 560, "y": 955 },
//         { "t": 1.0, "pointer": "up" },
//         { "t": 2.0, "key": "X", "down": true },
//         { "t": 2.05, "key": "X", "down": false } ] }
//
// "t" is seconds of real time since the run started; an event applies to the first frame starting
// at or after it, in document order (see timeline_source.h). "screen" is optional. Each event is a
// pointer event ("down" and "move" need "x" and "y"; "up" may move first with "x" and "y" or keep
// the last position) or a key event (a key name from keys.h and a boolean "down"). Reading is
// strict, because a typo silently read as "nothing" would replay a different run: any missing,
// mistyped or unknown field refuses the whole timeline with one line naming the event and the
// field. Relies on input_event.h, keys.h, screen.h and nlohmann-json.
#pragma once

#include "platform/input/input_event.h"
#include "platform/input/screen.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TimelineEvent {
    // "t": seconds of real time since the run started, finite and >= 0.
    double time = 0.0;
    // A pointer or key event; a timeline holds no screen changes.
    InputEvent event;

    bool operator==(const TimelineEvent&) const = default;
};

// The latest time an event may have, in seconds from the start of the run: a day. A later one is
// a mistake (a time in milliseconds, 1e300) that would keep a replay running for hours.
inline constexpr double kMaxTimelineSeconds = 86400.0;

struct InputTimeline {
    ScreenSize screen;
    std::vector<TimelineEvent> events;

    bool operator==(const InputTimeline&) const = default;
};

// A timeline that cannot be read or written. what() is one line ready to print, for example
// `input timeline: events[3].x: expected a number, got a string`,
// `input timeline: events[1].key: unknown key "Foo"` or
// `input timeline: not valid JSON at byte 57 (line 4, column 12)` (bytes count from 1).
class TimelineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a timeline from JSON text. Throws TimelineError.
InputTimeline ParseTimeline(std::string_view json);

// Reads a timeline file. Throws TimelineError, also when the file cannot be opened.
InputTimeline LoadTimelineFile(const std::filesystem::path& path);

// The timeline as JSON text of the shape above, one event per line, which ParseTimeline reads back
// to an equal timeline. Throws TimelineError, naming the event and field, for what the reader would
// refuse: a screen change, a time that is negative or not finite, a position that is not finite, a
// screen size that is not positive.
std::string WriteTimeline(const InputTimeline& timeline);

// Writes WriteTimeline's text to a file, replacing it. Throws TimelineError.
void SaveTimelineFile(const std::filesystem::path& path, const InputTimeline& timeline);

} // namespace platform
