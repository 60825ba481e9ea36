// Reading and writing input timelines as JSON.
//
// Reading walks the parsed document by hand rather than through from_json conversions, so that
// every refusal can name the event's position and the field in the one line the runner prints.
#include "platform/core/float_text.h"
#include "platform/core/json_nesting.h"
#include "platform/input/timeline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>

namespace platform {
namespace {

using nlohmann::json;

// Fail puts this in front of each message it throws, so the callers pass only the place and the
// problem.
constexpr std::string_view kPrefix = "input timeline: ";

// Builds the line as prefix, place, problem: Fail("events[3].x", "missing, expected a number")
// throws "input timeline: events[3].x: missing, expected a number". An empty place drops its part
// and the colon after it. Callers rely on [[noreturn]]: they dereference a pointer right after a
// null check that fails here, and some functions end in a Fail instead of a return.
[[noreturn]] void Fail(std::string_view where, std::string_view what) {
    std::string line(kPrefix);
    if (!where.empty()) {
        line.append(where).append(": ");
    }
    line.append(what);
    throw TimelineError(line);
}

// How a value that was not what we wanted looks in an error line.
std::string Describe(const json& value) {
    // Numbers and booleans appear by value, while strings, arrays and objects appear only by type,
    // so a large value cannot swell the error line.
    switch (value.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
        return value.dump();
    case json::value_t::string:
        return "a string";
    case json::value_t::array:
        return "an array";
    case json::value_t::object:
        return "an object";
    default:
        return "something else";
    }
}

// A double as the writer's error lines show it; JSON has no spelling for the non-finite ones.
std::string NumberText(double value) {
    // Non-finite values are caught before dump(), which would print them as null and hide which
    // one it was.
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0.0 ? "inf" : "-inf";
    }
    return json(value).dump();
}

// Dumping through the JSON library adds the quotes and escapes inner quotes and control
// characters, so a name containing a newline still takes one line. WriteEvent uses it for key
// names as well.
std::string Quoted(std::string_view text) {
    return json(std::string(text)).dump();
}

// Index 3 with "x" gives "events[3].x"; an empty field gives "events[3]", which names the event as
// a whole. Indices count from 0.
std::string FieldPath(std::size_t index, std::string_view field) {
    std::string path = "events[" + std::to_string(index) + "]";
    if (!field.empty()) {
        path.append(".").append(field);
    }
    return path;
}

// Reading -------------------------------------------------------------------------------------

json ParseDocument(std::string_view text) {
    // The nesting check works on the raw text and must come before json::parse; any text it
    // returns ends the read.
    if (const std::string deep = platform::JsonNestingError(text); !deep.empty()) {
        Fail("", "not valid JSON: " + deep);
    }
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& error) {
        // The library counts the offending byte from 1; line and column help with a hand-edited
        // file.
        const std::size_t offending = std::min<std::size_t>(error.byte, text.size() + 1);
        const std::size_t before = offending > 0 ? offending - 1 : 0;
        const std::string_view head = text.substr(0, std::min(before, text.size()));
        const std::size_t line =
            1 + static_cast<std::size_t>(std::count(head.begin(), head.end(), '\n'));
        const std::size_t lastNewline = head.rfind('\n');
        const std::size_t column =
            lastNewline == std::string_view::npos ? before + 1 : before - lastNewline;
        Fail("", "not valid JSON at byte " + std::to_string(error.byte) + " (line " +
                     std::to_string(line) + ", column " + std::to_string(column) + ")");
    } catch (const json::exception&) {
        // Only a number too large for a double gets here: the text itself is well formed.
        Fail("", "not valid JSON: a number is too large");
    }
}

// Throws on the first key outside the known list. An empty path means the top level, where the key
// stands alone ("foo: unknown field"); inside an event it reads "events[2].foo: unknown field for
// a pointer event".
void RefuseUnknownFields(const json& object, std::initializer_list<std::string_view> known,
                         const std::string& path, std::string_view owner) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            const std::string where = path.empty() ? it.key() : path + "." + it.key();
            Fail(where, std::string("unknown field") + (owner.empty() ? "" : " for ") +
                            std::string(owner));
        }
    }
}

// Null means the field is absent. A field present with the value null yields a valid pointer, so
// callers report it as a wrong type instead of as missing. The pointer refers into the parsed
// document and is good only while that document lives.
const json* Find(const json& object, std::string_view field) {
    const auto it = object.find(field);
    return it == object.end() ? nullptr : &*it;
}

double ReadTime(const json& event, std::size_t index) {
    const std::string path = FieldPath(index, "t");
    const json* value = Find(event, "t");
    if (value == nullptr) {
        Fail(path, "missing, expected a number");
    }
    // Integers and fractions both count as numbers here, so 2 and 2.0 are the same time.
    if (!value->is_number()) {
        Fail(path, "expected a number, got " + Describe(*value));
    }
    const double time = value->get<double>();
    if (!std::isfinite(time) || time < 0.0) {
        Fail(path, "expected a number >= 0, got " + Describe(*value));
    }
    // The limit itself is allowed: 86400 passes and 86400.5 is refused. The cast to long in the
    // message prints "86400" without the trailing zeros std::to_string gives a double.
    if (time > kMaxTimelineSeconds) {
        Fail(path, "expected at most " + std::to_string(static_cast<long>(kMaxTimelineSeconds)) +
                       " s (a day), got " + Describe(*value));
    }
    return time;
}

float ReadCoordinate(const json& event, std::size_t index, std::string_view field) {
    const std::string path = FieldPath(index, field);
    const json* value = Find(event, field);
    if (value == nullptr) {
        Fail(path, "missing, expected a number");
    }
    if (!value->is_number()) {
        Fail(path, "expected a number, got " + Describe(*value));
    }
    const double coordinate = value->get<double>();
    // Tested as a double, before narrowing, because converting a value beyond float's range is
    // undefined; 1e39 stops here. Writing the test as a negated <= also refuses NaN. Negative
    // coordinates are accepted.
    if (!(std::fabs(coordinate) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        Fail(path, "out of range, got " + Describe(*value));
    }
    return static_cast<float>(coordinate);
}

// Expects ReadEvent to have found "pointer" already, since at() throws the library's own
// exception, not a TimelineError, when the field is absent.
InputEvent ReadPointerEvent(const json& event, std::size_t index) {
    RefuseUnknownFields(event, {"t", "pointer", "x", "y"}, FieldPath(index, ""), "a pointer event");
    const json& action = event.at("pointer");
    if (!action.is_string()) {
        Fail(FieldPath(index, "pointer"), "expected a string, got " + Describe(action));
    }
    const std::string& name = action.get_ref<const std::string&>();
    if (name == "down" || name == "move") {
        const float x = ReadCoordinate(event, index, "x");
        const float y = ReadCoordinate(event, index, "y");
        return name == "down" ? InputEvent::PointerDown(x, y) : InputEvent::PointerMove(x, y);
    }
    if (name == "up") {
        // With neither coordinate, the event carries no position and the pointer is released where
        // it is.
        if (!event.contains("x") && !event.contains("y")) {
            return InputEvent::PointerUp();
        }
        // One of the two given: the other is reported missing.
        const float x = ReadCoordinate(event, index, "x");
        const float y = ReadCoordinate(event, index, "y");
        return InputEvent::PointerUp(x, y);
    }
    Fail(FieldPath(index, "pointer"),
         "unknown action " + Quoted(name) + ", expected \"down\", \"move\" or \"up\"");
}

// Like ReadPointerEvent, relies on ReadEvent having seen its field, here "key". The name must
// match exactly, so "x" is refused while "X" is read.
InputEvent ReadKeyEvent(const json& event, std::size_t index) {
    RefuseUnknownFields(event, {"t", "key", "down"}, FieldPath(index, ""), "a key event");
    const json& keyName = event.at("key");
    if (!keyName.is_string()) {
        Fail(FieldPath(index, "key"), "expected a string, got " + Describe(keyName));
    }
    const std::optional<Key> key = KeyFromName(keyName.get_ref<const std::string&>());
    if (!key) {
        Fail(FieldPath(index, "key"),
             "unknown key " + Quoted(keyName.get_ref<const std::string&>()));
    }
    const json* down = Find(event, "down");
    if (down == nullptr) {
        Fail(FieldPath(index, "down"), "missing, expected a boolean");
    }
    // Only true and false pass; 0 and 1 are refused.
    if (!down->is_boolean()) {
        Fail(FieldPath(index, "down"), "expected a boolean, got " + Describe(*down));
    }
    return down->get<bool>() ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key);
}

TimelineEvent ReadEvent(const json& event, std::size_t index) {
    // Checked first because contains() is false for anything but an object, so a bare number would
    // otherwise be reported as lacking "pointer" or "key".
    if (!event.is_object()) {
        Fail(FieldPath(index, ""), "expected an object, got " + Describe(event));
    }
    const bool isPointer = event.contains("pointer");
    const bool isKey = event.contains("key");
    if (isPointer && isKey) {
        Fail(FieldPath(index, ""), "has both \"pointer\" and \"key\", expected exactly one");
    }
    if (!isPointer && !isKey) {
        Fail(FieldPath(index, ""), "missing \"pointer\" or \"key\"");
    }
    TimelineEvent result;
    // The time is read before the rest, so an event with several mistakes reports a bad "t" first.
    result.time = ReadTime(event, index);
    result.event = isPointer ? ReadPointerEvent(event, index) : ReadKeyEvent(event, index);
    return result;
}

// The type test must stay first in the condition, since get() throws the library's exception on a
// string or an array. A fraction such as 1080.0 is refused too, and the upper bound keeps the
// final cast to int from overflowing.
int ReadScreenSide(const json& value, std::size_t index) {
    const std::string path = "screen[" + std::to_string(index) + "]";
    // A negative integer parses as number_integer, a positive one as number_unsigned.
    if (!value.is_number_unsigned() || value.get<std::uint64_t>() == 0 ||
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        Fail(path, "expected a positive integer, got " + Describe(value));
    }
    return static_cast<int>(value.get<std::uint64_t>());
}

ScreenSize ReadScreen(const json& screen) {
    if (!screen.is_array() || screen.size() != 2) {
        Fail("screen", "expected [width, height], got " +
                           (screen.is_array() ? "an array of " + std::to_string(screen.size())
                                              : Describe(screen)));
    }
    // Braced initialisers are evaluated left to right, so a bad width is reported before a bad
    // height.
    return ScreenSize{ReadScreenSide(screen[0], 0), ReadScreenSide(screen[1], 1)};
}

// Writing -------------------------------------------------------------------------------------

// The shortest decimal that reads back as the same float, so that recorded positions stay
// readable ("0.1", not "0.100000001490116"). Integral values are written without a fraction.
std::string FloatText(float value) {
    // The size bound also keeps infinity away from the integer cast, and NaN fails the equality.
    // 540.0f becomes "540", which ReadCoordinate accepts as a number. Negative zero becomes "0",
    // which still compares equal after reading back.
    if (std::nearbyint(value) == value && std::fabs(value) < 16777216.0f) {
        return json(static_cast<std::int64_t>(value)).dump();
    }
    // The JSON library prints the double nearest that text back as the same short text.
    const double candidate = std::strtod(ShortestFloatText(value).c_str(), nullptr);
    // For 0.1f the candidate 0.1 narrows to the same float and "0.1" is written. If a candidate
    // did not narrow back, the float's exact double value is written instead: longer text, but the
    // same position on reading.
    return json(static_cast<float>(candidate) == value ? candidate : static_cast<double>(value))
        .dump();
}

// A non-finite float has to stop here because the JSON library would write it as null, which
// ReadCoordinate refuses.
std::string CheckedCoordinate(float value, std::size_t index, std::string_view field) {
    if (!std::isfinite(value)) {
        Fail(FieldPath(index, field),
             "expected a finite number, got " + NumberText(static_cast<double>(value)));
    }
    return FloatText(value);
}

std::string WriteEvent(const TimelineEvent& timed, std::size_t index) {
    if (!std::isfinite(timed.time) || timed.time < 0.0) {
        Fail(FieldPath(index, "t"), "expected a finite number >= 0, got " + NumberText(timed.time));
    }
    const InputEvent& event = timed.event;
    // dump() prints a double with enough digits to read back as the same value, so times survive
    // the round trip exactly.
    std::string text = "{ \"t\": " + json(timed.time).dump();
    switch (event.kind) {
    case InputEventKind::PointerDown:
    case InputEventKind::PointerMove:
    case InputEventKind::PointerUp: {
        const bool isUp = event.kind == InputEventKind::PointerUp;
        text += event.kind == InputEventKind::PointerDown ? ", \"pointer\": \"down\""
                : isUp                                    ? ", \"pointer\": \"up\""
                                                          : ", \"pointer\": \"move\"";
        // An "up" without a position omits both fields, which ReadPointerEvent turns back into a
        // release in place. Writing x and y here would read back as a different event.
        if (!isUp || event.hasPosition) {
            text += ", \"x\": " + CheckedCoordinate(event.x, index, "x");
            text += ", \"y\": " + CheckedCoordinate(event.y, index, "y");
        }
        break;
    }
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp: {
        const std::string_view name = KeyName(event.key);
        // KeyName returns an empty name for an enum value outside its table, and the reader would
        // not find such a name.
        if (name.empty()) {
            Fail(FieldPath(index, "key"), "not a known key");
        }
        text += ", \"key\": " + Quoted(name);
        text += event.kind == InputEventKind::KeyDown ? ", \"down\": true" : ", \"down\": false";
        break;
    }
    case InputEventKind::Screen:
        Fail(FieldPath(index, ""), "a screen change cannot be written to a timeline");
    }
    text += " }";
    return text;
}

} // namespace

// The whole text is parsed before any field is looked at, and the first refusal throws, so a
// caller gets a complete timeline or none.
InputTimeline ParseTimeline(std::string_view text) {
    const json document = ParseDocument(text);
    if (!document.is_object()) {
        Fail("", "expected an object with \"events\", got " + Describe(document));
    }
    RefuseUnknownFields(document, {"screen", "events"}, "", "");

    InputTimeline timeline;
    // Without "screen" the timeline keeps ScreenSize's default of 1080 x 1920.
    if (const json* screen = Find(document, "screen")) {
        timeline.screen = ReadScreen(*screen);
    }
    const json* events = Find(document, "events");
    if (events == nullptr) {
        Fail("events", "missing, expected an array");
    }
    if (!events->is_array()) {
        Fail("events", "expected an array, got " + Describe(*events));
    }
    timeline.events.reserve(events->size());
    // Events keep document order and are not sorted by time, because playback goes by that order.
    for (std::size_t i = 0; i < events->size(); ++i) {
        timeline.events.push_back(ReadEvent((*events)[i], i));
    }
    return timeline;
}

InputTimeline LoadTimelineFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload does not throw; for a path that does not exist it returns false, and
    // the failed open below reports it. Folders need their own test because some platforms let a
    // stream open one.
    if (std::filesystem::is_directory(path, error)) {
        Fail("", Quoted(path.string()) + " is a folder, not a timeline file");
    }
    // Binary mode keeps line endings untranslated, so the byte number in a parse error matches the
    // file on disk.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Fail("", "cannot open " + Quoted(path.string()));
    }
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) {
        Fail("", "cannot read " + Quoted(path.string()));
    }
    return ParseTimeline(content.str());
}

std::string WriteTimeline(const InputTimeline& timeline) {
    if (timeline.screen.width <= 0 || timeline.screen.height <= 0) {
        Fail("screen", "expected positive sizes, got " + std::to_string(timeline.screen.width) +
                           " x " + std::to_string(timeline.screen.height));
    }
    // The screen is written even when it has the default size, so a recording does not depend on
    // that default.
    std::string text = "{ \"screen\": [" + std::to_string(timeline.screen.width) + ", " +
                       std::to_string(timeline.screen.height) + "],\n  \"events\": [";
    // The comma goes in front of each event after the first, since the JSON parser refuses a
    // trailing one. With no events the list comes out as "[ ]", which reads back as empty.
    for (std::size_t i = 0; i < timeline.events.size(); ++i) {
        text += i == 0 ? "\n    " : ",\n    ";
        text += WriteEvent(timeline.events[i], i);
    }
    text += " ] }\n";
    return text;
}

void SaveTimelineFile(const std::filesystem::path& path, const InputTimeline& timeline) {
    // Formatted first, so that a timeline that cannot be written leaves the file untouched.
    const std::string text = WriteTimeline(timeline);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        Fail("", "cannot write " + Quoted(path.string()));
    }
    file << text;
    // Small texts may sit in the stream's buffer until now. Flushing before the check lets a
    // failed write, such as on a full disk, be reported; the destructor would drop the error
    // silently.
    file.flush();
    if (!file) {
        Fail("", "cannot write " + Quoted(path.string()));
    }
}

} // namespace platform
