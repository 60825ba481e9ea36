// Playing timelines: which frame sees each event, in what order, and when the timeline is spent.
#include "platform/input/input_system.h"
#include "platform/input/timeline.h"
#include "platform/input/timeline_source.h"

#include <gtest/gtest.h>
#include <vector>

namespace platform {
namespace {

// Frame n starts at n / 60 s, the way a fixed 60 Hz run stamps its frames.
double FrameStart(int frame) {
    // Dividing the frame number rounds once per frame, so 30 gives exactly 0.5 and 123 gives the
    // same double as the literal 2.05. Adding up 1.0 / 60.0 instead would let error grow, and the
    // exact boundary cases below could slip by a frame.
    return static_cast<double>(frame) / 60.0;
}

TimelineEvent KeyAt(double time, Key key) {
    return {time, InputEvent::KeyDown(key)};
}

TEST(TimelineSource, EachEventGoesToTheFirstFrameStartingAtOrAfterIt) {
    // The frame is the time multiplied by 60 and rounded up: 0.52 * 60 = 31.2 gives 32, and
    // 0.5000001 just misses frame 30 and gives 31. Times are listed in ascending order, so no
    // event is held back by an earlier entry.
    const struct {
        double time;
        int frame;
    } cases[] = {
        {0.0, 0},   {0.01, 1}, {0.4999, 30}, {0.5, 30},   {0.5000001, 31},
        {0.52, 32}, {1.0, 60}, {2.0, 120},   {2.05, 123},
    };
    InputTimeline timeline;
    for (const auto& c : cases) {
        timeline.events.push_back(KeyAt(c.time, Key::A));
    }
    TimelineSource source(timeline);

    // Every collected event after the screen is one of the cases, in order.
    std::vector<InputEvent> collected;
    std::vector<int> frameOf;
    for (int frame = 0; frame <= 130; ++frame) {
        // CollectDue appends and leaves earlier entries in place, so the vector grows over the
        // whole run.
        source.CollectDue(FrameStart(frame), collected);
        // resize fills only the new slots, so events that have just arrived get this frame's
        // number and older ones keep theirs.
        frameOf.resize(collected.size(), frame);
    }
    // The extra one is the screen event, which is also why the loop below reads index i + 1. A
    // wrong count stops here, before that indexing could run past the end.
    ASSERT_EQ(collected.size(), std::size(cases) + 1);
    EXPECT_EQ(collected[0].kind, InputEventKind::Screen);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(frameOf[i + 1], cases[i].frame) << "t = " << cases[i].time;
    }
}

TEST(TimelineSource, PlaysTheExampleIntoTheSnapshot) {
    const InputTimeline timeline = ParseTimeline(R"({ "screen": [1080, 1920],
      "events": [
        { "t": 0.50, "pointer": "down", "x": 540, "y": 960 },
        { "t": 0.52, "pointer": "move", "x": 560, "y": 955 },
        { "t": 1.00, "pointer": "up" },
        { "t": 2.00, "key": "X", "down": true },
        { "t": 2.05, "key": "X", "down": false } ] })");
    TimelineSource source(timeline);
    InputSystem input;
    // The input system gets a pointer to the source. The source is declared first, so it is
    // destroyed after the input system.
    input.AttachSource(&source);
    // Bound once and read after later frames, so the checks hold only if State() hands out the
    // live snapshot.
    const InputState& state = input.State();

    // The defaults describe a quiet frame, so a row spells out only the leading fields it needs
    // and the rest stay false.
    struct Seen {
        bool pressed = false, released = false, held = false, pointerEvent = false;
        ScreenPoint position;
        bool keyDown = false, keyUp = false, keyHeld = false;
    };
    // The pointer goes down at 0.50, which makes frame 30 pressed and held; frame 31 is only held.
    // The release at 1.00 carries no position, so frame 60 still reports (560, 955) from the move.
    // The key shows down in frame 120, held in 121, and up but no longer held in 123.
    const struct {
        int frame;
        Seen seen;
    } checks[] = {
        {29, {}},
        {30, {true, false, true, true, {540, 960}}},
        {31, {false, false, true, false, {540, 960}}},
        {32, {false, false, true, true, {560, 955}}},
        {60, {false, true, false, true, {560, 955}}},
        {61, {false, false, false, false, {560, 955}}},
        {120, {false, false, false, false, {560, 955}, true, false, true}},
        {121, {false, false, false, false, {560, 955}, false, false, true}},
        {123, {false, false, false, false, {560, 955}, false, true, false}},
    };
    int frame = 0;
    for (const auto& check : checks) {
        // Frames between two checks are begun too, because the per-frame flags belong to the
        // latest frame alone. The counter lives outside the outer loop, so after the check at 32
        // this continues with 33 to 60 and begins no frame twice.
        for (; frame <= check.frame; ++frame) {
            input.BeginFrame(FrameStart(frame));
        }
        const Seen& s = check.seen;
        EXPECT_EQ(state.PointerPressedThisFrame(), s.pressed) << "frame " << check.frame;
        EXPECT_EQ(state.PointerReleasedThisFrame(), s.released) << "frame " << check.frame;
        EXPECT_EQ(state.PointerHeld(), s.held) << "frame " << check.frame;
        EXPECT_EQ(state.PointerEventThisFrame(), s.pointerEvent) << "frame " << check.frame;
        EXPECT_EQ(state.PointerPosition(), s.position) << "frame " << check.frame;
        EXPECT_EQ(state.KeyDownThisFrame(Key::X), s.keyDown) << "frame " << check.frame;
        EXPECT_EQ(state.KeyUpThisFrame(Key::X), s.keyUp) << "frame " << check.frame;
        EXPECT_EQ(state.KeyHeld(Key::X), s.keyHeld) << "frame " << check.frame;
    }
    EXPECT_TRUE(source.Exhausted());
    EXPECT_DOUBLE_EQ(source.LastEventTime(), 2.05);
}

TEST(TimelineSource, AnEventListedLaterWithAnEarlierTimeWaitsForTheOnesBeforeIt) {
    InputTimeline timeline;
    timeline.events = {KeyAt(1.0, Key::A), KeyAt(0.5, Key::B), KeyAt(1.0, Key::C),
                       KeyAt(0.2, Key::D), KeyAt(1.5, Key::E)};
    TimelineSource source(timeline);
    std::vector<InputEvent> due;

    source.CollectDue(FrameStart(30), due); // B is due, but listed after A which is not
    // Only the screen arrives, which shows that collecting stops at the first event not yet due
    // and does not search past it for B.
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].kind, InputEventKind::Screen);

    // Emptied by hand since CollectDue appends; otherwise the screen event would turn up again in
    // the comparison.
    due.clear();
    source.CollectDue(FrameStart(60), due);
    // At 1.0 A becomes due and frees B, C and D, whose times have been reached as well. They come
    // out in listed order, not sorted by time, and E at 1.5 stops the run.
    const std::vector<InputEvent> expected = {
        InputEvent::KeyDown(Key::A), InputEvent::KeyDown(Key::B), InputEvent::KeyDown(Key::C),
        InputEvent::KeyDown(Key::D)};
    EXPECT_EQ(due, expected);
    EXPECT_FALSE(source.Exhausted());
    EXPECT_DOUBLE_EQ(source.LastEventTime(), 1.5);
}

TEST(TimelineSource, HandsTheScreenToTheFirstFrameAndReportsWhenSpent) {
    InputTimeline timeline;
    timeline.screen = {1920, 1080};
    timeline.events = {KeyAt(3.0, Key::A), KeyAt(1.0, Key::B)};
    TimelineSource source(timeline);
    InputSystem input;
    input.AttachSource(&source);
    EXPECT_FALSE(source.Exhausted());
    EXPECT_DOUBLE_EQ(source.LastEventTime(), 3.0); // the latest, not the last listed

    input.BeginFrame(0.0);
    EXPECT_EQ(input.State().Screen(), ScreenInfo::Whole({1920, 1080}));
    EXPECT_EQ(input.State().Screen().GetOrientation(), Orientation::Landscape);
    // The screen has been handed out, but both key events still wait.
    EXPECT_FALSE(source.Exhausted());

    input.BeginFrame(2.9);
    // B's time of 1.0 has long passed by 2.9, yet it stays behind A, so both keys go down together
    // at 3.0.
    EXPECT_FALSE(source.Exhausted());
    input.BeginFrame(3.0);
    EXPECT_TRUE(source.Exhausted());
    EXPECT_TRUE(input.State().KeyDownThisFrame(Key::A));
    EXPECT_TRUE(input.State().KeyDownThisFrame(Key::B));

    TimelineSource empty(InputTimeline{});
    EXPECT_DOUBLE_EQ(empty.LastEventTime(), 0.0);
    // Even without events there is a screen to deliver, so the source is spent only after one
    // collect.
    EXPECT_FALSE(empty.Exhausted());
    std::vector<InputEvent> due;
    empty.CollectDue(0.0, due);
    EXPECT_EQ(due, std::vector<InputEvent>{InputEvent::Screen(ScreenInfo::Whole({1080, 1920}))});
    EXPECT_TRUE(empty.Exhausted());
}

} // namespace
} // namespace platform
