// Reading and writing input timelines: the documented shape, every refusal's one line, and the
// writer's round trip.
#include "platform/input/timeline.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace platform {
namespace {

// The message of the TimelineError thrown by `call`, or a note that none was thrown.
template <class Call>
std::string ErrorOf(Call&& call) {
    try {
        // Only TimelineError is caught. Any other exception leaves this helper and fails the test,
        // so a matching message also proves the error type.
        call();
    } catch (const TimelineError& error) {
        // The text is copied into the returned string, because what() points into the exception,
        // which ends with this handler.
        return error.what();
    }
    // No expected message looks like this, so a call that wrongly succeeds fails the comparison
    // and says why.
    return "(no error)";
}

TEST(TimelineParse, ReadsTheDocumentedExample) {
    const InputTimeline timeline = ParseTimeline(R"({ "screen": [1080, 1920],
      "events": [
        { "t": 0.50, "pointer": "down", "x": 540, "y": 960 },
        { "t": 0.52, "pointer": "move", "x": 560, "y": 955 },
        { "t": 1.00, "pointer": "up" },
        { "t": 2.00, "key": "X", "down": true },
        { "t": 2.05, "key": "X", "down": false } ] })");
    const InputTimeline expected{{1080, 1920},
                                 {
                                     {0.5, InputEvent::PointerDown(540, 960)},
                                     {0.52, InputEvent::PointerMove(560, 955)},
                                     {1.0, InputEvent::PointerUp()},
                                     {2.0, InputEvent::KeyDown(Key::X)},
                                     {2.05, InputEvent::KeyUp(Key::X)},
                                 }};
    // The comparison covers times as well, so 0.52 has to come out of the text as the same double
    // the compiler makes of the literal.
    EXPECT_EQ(timeline, expected);
}

TEST(TimelineParse, ScreenIsOptionalAndUpMayCarryAPosition) {
    // Also covers integers where a number is expected ("t": 0) and a negative coordinate, which is
    // accepted although it lies outside the screen. 1.5 and -2 are exact in float, so no rounding
    // can blur the comparison.
    const InputTimeline timeline = ParseTimeline(
        R"({"events": [{"t": 0, "pointer": "up", "x": 1.5, "y": -2}, {"t": 3, "key": "7", "down": true}]})");
    EXPECT_EQ(timeline.screen, (ScreenSize{1080, 1920}));
    ASSERT_EQ(timeline.events.size(), 2u);
    EXPECT_EQ(timeline.events[0].event, InputEvent::PointerUp(1.5f, -2.0f));
    EXPECT_EQ(timeline.events[1].event, InputEvent::KeyDown(Key::Digit7));
    // An empty events array is valid, unlike a missing one, which is refused below.
    EXPECT_TRUE(ParseTimeline(R"({"screen": [720, 1280], "events": []})").events.empty());
}

TEST(TimelineParse, RefusesMalformedInputWithOneLineNamingPositionAndField) {
    // Three good events, so that the cases below can sit at a later position.
    const std::string good = R"({"t": 0, "pointer": "down", "x": 1, "y": 2},
        {"t": 1, "pointer": "up"}, {"t": 2, "key": "A", "down": true}, )";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        // the document
        {R"({ "events": [ })", "not valid JSON at byte 15 (line 1, column 15)"},
        {"{\n  \"events\": [\n    {\"t\": 1,,}\n  ] }",
         "not valid JSON at byte 29 (line 3, column 13)"},
        {"", "not valid JSON at byte 1 (line 1, column 1)"},
        {R"({"events": [{"t": 1e400, "key": "A", "down": true}]})",
         "not valid JSON: a number is too large"},
        {"[]", R"(expected an object with "events", got an array)"},
        {"{}", "events: missing, expected an array"},
        {R"({"events": {}})", "events: expected an array, got an object"},
        {R"({"events": [], "scren": [1, 2]})", "scren: unknown field"},
        {R"({"screen": [1080], "events": []})",
         "screen: expected [width, height], got an array of 1"},
        {R"({"screen": "big", "events": []})", "screen: expected [width, height], got a string"},
        {R"({"screen": [0, 1920], "events": []})", "screen[0]: expected a positive integer, got 0"},
        {R"({"screen": [-5, 1920], "events": []})",
         "screen[0]: expected a positive integer, got -5"},
        {R"({"screen": [1080, 19.5], "events": []})",
         "screen[1]: expected a positive integer, got 19.5"},
        // the shape of an event
        {R"({"events": [5]})", "events[0]: expected an object, got 5"},
        {R"({"events": [{"t": 1}]})", R"(events[0]: missing "pointer" or "key")"},
        {R"({"events": [{"t": 1, "pointer": "up", "key": "A", "down": true}]})",
         R"(events[0]: has both "pointer" and "key", expected exactly one)"},
        {R"({"events": [{"pointer": "up"}]})", "events[0].t: missing, expected a number"},
        {R"({"events": [{"t": "soon", "pointer": "up"}]})",
         "events[0].t: expected a number, got a string"},
        {R"({"events": [{"t": -0.5, "pointer": "up"}]})",
         "events[0].t: expected a number >= 0, got -0.5"},
        // pointer events
        {R"({"events": [)" + good + R"({"t": 3, "pointer": "down", "x": "540", "y": 960}]})",
         "events[3].x: expected a number, got a string"},
        {R"({"events": [)" + good + R"({"t": 3, "pointer": "down", "y": 960}]})",
         "events[3].x: missing, expected a number"},
        {R"({"events": [{"t": 3, "pointer": "move", "x": 5}]})",
         "events[0].y: missing, expected a number"},
        {R"({"events": [{"t": 3, "pointer": "up", "x": 5}]})",
         "events[0].y: missing, expected a number"},
        {R"({"events": [{"t": 3, "pointer": "move", "x": 5, "y": null}]})",
         "events[0].y: expected a number, got null"},
        {R"({"events": [{"t": 3, "pointer": "move", "x": 1e39, "y": 0}]})",
         "events[0].x: out of range, got 1e+39"},
        {R"({"events": [{"t": 3, "pointer": "tap", "x": 5, "y": 5}]})",
         R"(events[0].pointer: unknown action "tap", expected "down", "move" or "up")"},
        {R"({"events": [{"t": 3, "pointer": 1}]})", "events[0].pointer: expected a string, got 1"},
        {R"({"events": [{"t": 3, "pointer": "up", "X": 5}]})",
         "events[0].X: unknown field for a pointer event"},
        {R"({"events": [{"t": 3, "pointer": "down", "x": 5, "y": 5, "down": true}]})",
         "events[0].down: unknown field for a pointer event"},
        // key events
        {R"({"events": [)" + good + R"({"t": 3, "key": "Foo", "down": true}]})",
         R"(events[3].key: unknown key "Foo")"},
        {R"({"events": [{"t": 3, "key": "x", "down": true}]})",
         R"(events[0].key: unknown key "x")"},
        {R"({"events": [{"t": 3, "key": 65, "down": true}]})",
         "events[0].key: expected a string, got 65"},
        {R"({"events": [{"t": 3, "key": "A"}]})", "events[0].down: missing, expected a boolean"},
        {R"({"events": [{"t": 3, "key": "A", "down": 1}]})",
         "events[0].down: expected a boolean, got 1"},
        {R"({"events": [{"t": 3, "key": "A", "down": true, "x": 1}]})",
         "events[0].x: unknown field for a key event"},
    };
    for (const auto& c : cases) {
        // The parsed result is dropped, as only the exception matters here.
        const std::string message = ErrorOf([&] { ParseTimeline(c.text); });
        EXPECT_EQ(message, "input timeline: " + c.message) << c.text;
        // Must hold for input that itself spans several lines, so that an error stays a single
        // line wherever it is printed.
        EXPECT_EQ(message.find('\n'), std::string::npos) << c.text;
    }
}

TEST(TimelineWrite, WritesTheDocumentedShapeOneEventPerLine) {
    // Times and coordinates are printed differently: the time 1.0 keeps its fraction, while the
    // coordinate 540 is written as a plain integer. 560.25 is exact in binary, so its short form
    // is also its full value.
    const InputTimeline timeline{{1080, 1920},
                                 {{0.5, InputEvent::PointerDown(540, 960)},
                                  {0.52, InputEvent::PointerMove(560.25f, 955)},
                                  {1.0, InputEvent::PointerUp()},
                                  {2.0, InputEvent::KeyDown(Key::X)},
                                  {2.05, InputEvent::KeyUp(Key::Space)}}};
    // A release without a position gets no x or y fields, which keeps it distinct from a release
    // at (0, 0). The closing brackets sit on the last event's line, followed by one newline.
    EXPECT_EQ(WriteTimeline(timeline), R"({ "screen": [1080, 1920],
  "events": [
    { "t": 0.5, "pointer": "down", "x": 540, "y": 960 },
    { "t": 0.52, "pointer": "move", "x": 560.25, "y": 955 },
    { "t": 1.0, "pointer": "up" },
    { "t": 2.0, "key": "X", "down": true },
    { "t": 2.05, "key": "Space", "down": false } ] }
)");
    // A default timeline writes its default screen and an empty array, so the text still has the
    // events field the reader insists on.
    EXPECT_EQ(WriteTimeline(InputTimeline{}), "{ \"screen\": [1080, 1920],\n  \"events\": [ ] }\n");
}

TEST(TimelineWrite, RoundTripGivesTheSameEvents) {
    InputTimeline timeline;
    timeline.screen = {720, 1280};
    // Values that a careless number format would damage. 0.1f and 123.456f have no exact binary
    // form, 16777218 is 2^24 + 2 and needs all eight digits, and 3.0e38f is close to the largest
    // float. -0.0f equals 0.0f in a value comparison, so a sign lost in reading could show up only
    // in the text.
    const float awkward[] = {0.1f, -3.5f, 123.456f, 1e-7f, 16777218.0f, 3.0e38f, -0.0f};
    double time = 0.0;
    for (const float value : awkward) {
        timeline.events.push_back({time, InputEvent::PointerDown(value, -value)});
        // A third has no finite decimal form, so the time must be written with enough digits to
        // read back as the same double. The release after it, at time + 1e-9, lies earlier than
        // this move, so the list runs backwards within each group.
        timeline.events.push_back({time + 1.0 / 3.0, InputEvent::PointerMove(value * 0.5f, 1.0f)});
        timeline.events.push_back({time + 1e-9, InputEvent::PointerUp(value, value)});
        // Repeated adding collects rounding error on purpose: the third step gives
        // 0.30000000000000004 rather than 0.3, which takes 17 significant digits to keep.
        time += 0.1;
    }
    timeline.events.push_back({1234.5678, InputEvent::PointerUp()});
    // Runs every key through its written name and back, with even indices as presses and odd ones
    // as releases, so both values of "down" are covered.
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        timeline.events.push_back({2000.0 + static_cast<double>(i) / 60.0,
                                   (i % 2 == 0) ? InputEvent::KeyDown(static_cast<Key>(i))
                                                : InputEvent::KeyUp(static_cast<Key>(i))});
    }
    // Out of document order on purpose: the writer keeps the order it is given.
    timeline.events.push_back({0.25, InputEvent::KeyDown(Key::Tab)});

    const std::string text = WriteTimeline(timeline);
    // Compares values, so it finds anything lost between writing and reading.
    EXPECT_EQ(ParseTimeline(text), timeline) << text;
    // Compares text, so writing what was read must reproduce it byte for byte.
    EXPECT_EQ(WriteTimeline(ParseTimeline(text)), text);
}

TEST(TimelineWrite, RefusesWhatTheReaderWouldRefuse) {
    // NaN compares false with everything, so a plain "t < 0" test would let it through; JSON has
    // no way to write NaN or infinity either.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A screen event has no form in the events array, because the document holds a single screen
    // at the top. The first case puts a good event before it to show that the message carries the
    // real index, 1. The last case has no events at all, so the screen is checked on its own, and
    // the message names both sizes even if just one is bad.
    const struct {
        InputTimeline timeline;
        std::string message;
    } cases[] = {
        {{{1080, 1920}, {{0.0, InputEvent::KeyDown(Key::A)}, {1.0, InputEvent::Screen({})}}},
         "events[1]: a screen change cannot be written to a timeline"},
        {{{1080, 1920}, {{nan, InputEvent::PointerUp()}}},
         "events[0].t: expected a finite number >= 0, got nan"},
        {{{1080, 1920}, {{-1.0, InputEvent::PointerUp()}}},
         "events[0].t: expected a finite number >= 0, got -1.0"},
        {{{1080, 1920}, {{0.0, InputEvent::PointerMove(1.0f, inf)}}},
         "events[0].y: expected a finite number, got inf"},
        {{{0, 1920}, {}}, "screen: expected positive sizes, got 0 x 1920"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf([&] { WriteTimeline(c.timeline); }), "input timeline: " + c.message);
    }
}

// Gives each test a fresh folder of its own under the system's temporary directory and removes it
// afterwards, so tests can write files without seeing each other's.
class TimelineFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name keeps the tests of this fixture apart. The seed can repeat from run to
        // run, so the same path may already exist.
        folder = std::filesystem::temp_directory_path() /
                 (std::string("tuft-timeline-") + info->name() + "-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        // Clears what an interrupted run may have left behind; removing a path that does not exist
        // is not an error.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    // GoogleTest calls this after a failed assertion too, so the folder goes away either way.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Empty until SetUp has run, so tests must build their paths inside the test body.
    std::filesystem::path folder;
};

TEST_F(TimelineFile, SavesAndLoadsBack) {
    const InputTimeline timeline{
        {1080, 1920},
        {{0.5, InputEvent::PointerDown(540, 960)}, {2.0, InputEvent::KeyDown(Key::Escape)}}};
    const std::filesystem::path path = folder / "run.json";
    SaveTimelineFile(path, timeline);
    EXPECT_EQ(LoadTimelineFile(path), timeline);
}

TEST_F(TimelineFile, MissingFileOrBadContentIsOneError) {
    const std::filesystem::path missing = folder / "missing.json";
    // The path appears in plain quotes exactly as string() gives it, which is why the expected
    // text is joined by hand.
    EXPECT_EQ(ErrorOf([&] { LoadTimelineFile(missing); }),
              "input timeline: cannot open \"" + missing.string() + "\"");

    const std::filesystem::path bad = folder / "bad.json";
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before it is loaded below.
    std::ofstream(bad) << R"({"events": [{"t": 1, "key": "Foo", "down": true}]})";
    // Bad content gives the same message as parsing the text directly, without the path.
    EXPECT_EQ(ErrorOf([&] { LoadTimelineFile(bad); }),
              "input timeline: events[0].key: unknown key \"Foo\"");

    // The default timeline is writable, so the path is the only thing that can fail. Saving does
    // not create the missing parent folder.
    EXPECT_EQ(ErrorOf([&] { SaveTimelineFile(folder / "no-such-folder" / "run.json", {}); }),
              "input timeline: cannot write \"" +
                  (folder / "no-such-folder" / "run.json").string() + "\"");
}

} // namespace
} // namespace platform
