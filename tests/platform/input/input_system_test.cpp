// The frame model and the snapshot, driven by the scripted source one frame at a time.
#include "platform/input/input_system.h"
#include "platform/input/scripted_source.h"
#include "platform/log/log.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>

namespace platform {
namespace {

// One frame per Step(), 1/60 s apart; the scripted source hands over whatever was pushed.
class InputFrames : public ::testing::Test {
protected:
    // The input system is given a pointer to the fixture's source, so events pushed there wait
    // until a Step() hands them over. Tests can queue several events and have them land in one
    // frame.
    InputFrames() { input.AttachSource(&source); }

    // Returns a reference to the live state, not a copy. Tests take it once and keep reading it
    // after later steps, where it shows the newest frame. Frame times start at 0 and grow by 1/60
    // s.
    const InputState& Step() {
        input.BeginFrame(static_cast<double>(frame) / 60.0);
        ++frame;
        return input.State();
    }

    // Declared before input, so it is destroyed after it and the attached pointer stays valid for
    // the whole life of the input system.
    ScriptedSource source;
    InputSystem input;
    int frame = 0;
};

TEST_F(InputFrames, PressAndReleaseInOneFrameAreBothSeenThatFrame) {
    source.PressPointer(10.0f, 20.0f);
    source.ReleasePointer();
    const InputState& state = Step();
    EXPECT_TRUE(state.PointerPressedThisFrame());
    EXPECT_TRUE(state.PointerReleasedThisFrame());
    // Held describes the end of the frame. Code that looked at this value alone would miss a tap
    // that began and ended between two frames, which is why the press and release flags exist.
    EXPECT_FALSE(state.PointerHeld());
    EXPECT_TRUE(state.PointerEventThisFrame());
    EXPECT_EQ(state.PointerPosition(), (ScreenPoint{10.0f, 20.0f}));

    // A frame without events clears the flags but keeps the last position, since the pointer has
    // not gone anywhere.
    Step();
    EXPECT_FALSE(state.PointerPressedThisFrame());
    EXPECT_FALSE(state.PointerReleasedThisFrame());
    EXPECT_FALSE(state.PointerHeld());
    EXPECT_FALSE(state.PointerEventThisFrame());
    EXPECT_EQ(state.PointerPosition(), (ScreenPoint{10.0f, 20.0f}));
}

// The flags tell that a press and a release happened, not how often or in which order: two presses
// here still give one true. Held and the position come from the last event that touched them.
TEST_F(InputFrames, LongFrameAppliesAllItsEventsInOrder) {
    source.PressPointer(1.0f, 1.0f);
    source.MovePointer(2.0f, 2.0f);
    source.ReleasePointer(3.0f, 3.0f);
    source.PressPointer(4.0f, 4.0f);
    const InputState& state = Step();
    EXPECT_TRUE(state.PointerPressedThisFrame());
    EXPECT_TRUE(state.PointerReleasedThisFrame());
    EXPECT_TRUE(state.PointerHeld()); // pressed again after the release
    EXPECT_EQ(state.PointerPosition(), (ScreenPoint{4.0f, 4.0f}));

    Step();
    EXPECT_FALSE(state.PointerPressedThisFrame());
    EXPECT_FALSE(state.PointerReleasedThisFrame());
    EXPECT_TRUE(state.PointerHeld());
}

TEST_F(InputFrames, PointerFollowsMovesAndReleaseKeepsOrMovesThePosition) {
    source.MovePointer(5.0f, 6.0f); // hovering, as a mouse does
    const InputState& state = Step();
    EXPECT_TRUE(state.PointerEventThisFrame());
    EXPECT_FALSE(state.PointerPressedThisFrame());
    EXPECT_FALSE(state.PointerHeld());
    EXPECT_EQ(state.PointerPosition(), (ScreenPoint{5.0f, 6.0f}));

    source.PressPointer(7.0f, 8.0f);
    Step();
    // A release without coordinates leaves the pointer where the press put it, at (7, 8).
    source.ReleasePointer();
    Step();
    EXPECT_TRUE(state.PointerReleasedThisFrame());
    EXPECT_EQ(state.PointerPosition(), (ScreenPoint{7.0f, 8.0f}));

    source.ReleasePointer(9.0f, 1.0f); // an up while not held: moves, releases nothing
    Step();
    EXPECT_FALSE(state.PointerReleasedThisFrame());
    EXPECT_EQ(state.PointerPosition(), (ScreenPoint{9.0f, 1.0f}));
}

TEST_F(InputFrames, KeyFlagsLastOneFrameAndHeldLastsUntilReleased) {
    enum Action { None, Press, Release, PressAndRelease };
    // Rows are consecutive frames of one key, not independent cases: the held state carries over
    // from row to row, so inserting or reordering rows changes what later ones must expect.
    const struct {
        Action action;
        bool down;
        bool up;
        bool held;
    } frames[] = {
        {Press, true, false, true},
        {None, false, false, true},
        {Press, false, false, true}, // a repeated down is no second press
        {Release, false, true, false},
        {None, false, false, false},
        {PressAndRelease, true, true, false},
        {Release, false, false, false}, // an up of a key not held is nothing
    };
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        const auto& f = frames[i];
        // The press is pushed before the release, so the combined action is a full tap within one
        // frame: down and up both true, held false.
        if (f.action == Press || f.action == PressAndRelease) {
            source.PressKey(Key::X);
        }
        if (f.action == Release || f.action == PressAndRelease) {
            source.ReleaseKey(Key::X);
        }
        const InputState& state = Step();
        EXPECT_EQ(state.KeyDownThisFrame(Key::X), f.down) << "frame " << i;
        EXPECT_EQ(state.KeyUpThisFrame(Key::X), f.up) << "frame " << i;
        EXPECT_EQ(state.KeyHeld(Key::X), f.held) << "frame " << i;
        // A key that was never touched must stay silent, and key events must not count as pointer
        // events.
        EXPECT_FALSE(state.KeyHeld(Key::Y) || state.KeyDownThisFrame(Key::Y)) << "frame " << i;
        EXPECT_FALSE(state.PointerEventThisFrame()) << "frame " << i;
    }
}

TEST_F(InputFrames, AxesFollowTheHeldArrowKeys) {
    // Each arrow adds +1 or -1 to its axis, so Left and Right together cancel to 0. Space in the
    // last row shows that other keys have no part in it.
    const struct {
        std::initializer_list<Key> held;
        float horizontal;
        float vertical;
    } cases[] = {
        {{}, 0.0f, 0.0f},
        {{Key::Right}, 1.0f, 0.0f},
        {{Key::Left}, -1.0f, 0.0f},
        {{Key::Left, Key::Right}, 0.0f, 0.0f},
        {{Key::Up}, 0.0f, 1.0f},
        {{Key::Down}, 0.0f, -1.0f},
        {{Key::Left, Key::Up}, -1.0f, 1.0f},
        {{Key::Right, Key::Down, Key::Space}, 1.0f, -1.0f},
    };
    for (const auto& c : cases) {
        for (const Key key : c.held) {
            source.PressKey(key);
        }
        const InputState& state = Step();
        EXPECT_EQ(state.AxisValue(Axis::Horizontal), c.horizontal);
        // The lookup by name must agree with the lookup by enum value.
        EXPECT_EQ(state.AxisValue("Horizontal"), c.horizontal);
        EXPECT_EQ(state.AxisValue(Axis::Vertical), c.vertical);
        EXPECT_EQ(state.AxisValue("Vertical"), c.vertical);
        // Keys stay held across frames, so they are released and a frame is run to let the next
        // row start with none down.
        for (const Key key : c.held) {
            source.ReleaseKey(key);
        }
        Step();
    }
}

TEST_F(InputFrames, TheStickDrivesAnAxisWhileNoneOfItsKeysIsHeld) {
    // Values beyond full deflection are clamped to the range -1 to 1, so 3 reads as 1, and NaN
    // reads as 0 and cannot spread into game code.
    const struct {
        float set;
        float reads;
    } values[] = {{0.25f, 0.25f},
                  {-0.75f, -0.75f},
                  {3.0f, 1.0f},
                  {-3.0f, -1.0f},
                  {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& v : values) {
        // The stick is set on the input system directly and not queued through the source. Its
        // value is a level rather than an event, hence the second step that must read the same.
        input.SetStickAxis(Axis::Vertical, v.set);
        EXPECT_EQ(Step().AxisValue("Vertical"), v.reads) << v.set;
        EXPECT_EQ(Step().AxisValue(Axis::Vertical), v.reads) << "it holds across frames";
        EXPECT_EQ(input.State().AxisValue(Axis::Horizontal), 0.0f) << "each axis its own";
    }
    input.SetStickAxis(Axis::Vertical, 0.5f);
    // Keys hide the stick value without erasing it: 0.5 is set once, gives way to -1 and then to
    // 0, and comes back when both keys are up.
    source.PressKey(Key::Down);
    EXPECT_EQ(Step().AxisValue(Axis::Vertical), -1.0f) << "a held key wins";
    source.PressKey(Key::Up);
    EXPECT_EQ(Step().AxisValue(Axis::Vertical), 0.0f) << "both keys held cancel, stick or not";
    source.ReleaseKey(Key::Up);
    source.ReleaseKey(Key::Down);
    EXPECT_EQ(Step().AxisValue(Axis::Vertical), 0.5f);
}

TEST_F(InputFrames, JumpIsSpace) {
    source.PressKey(Key::Space);
    const InputState& state = Step();
    // Jump follows the same one-frame rule as keys, and the checks switch between the name and the
    // enum to cover both overloads.
    EXPECT_TRUE(state.ButtonDownThisFrame("Jump"));
    EXPECT_TRUE(state.ButtonHeld("Jump"));
    EXPECT_FALSE(state.ButtonUpThisFrame("Jump"));
    Step();
    EXPECT_FALSE(state.ButtonDownThisFrame(Button::Jump));
    EXPECT_TRUE(state.ButtonHeld(Button::Jump));
    source.ReleaseKey(Key::Space);
    Step();
    EXPECT_TRUE(state.ButtonUpThisFrame("Jump"));
    EXPECT_FALSE(state.ButtonHeld("Jump"));
}

TEST_F(InputFrames, UnknownAxisOrButtonReadsNothingAndWarnsOncePerName) {
    Logger logger;
    LogCapture capture;
    logger.AddSink(&capture);
    // Makes the local logger current for this test, so the warnings raised while reading the state
    // reach the capture.
    ScopedCurrentLogger scoped(logger);

    // Right is held, so "horizontal" would read 1 if names were matched without regard to case.
    source.PressKey(Key::Right);
    source.PressKey(Key::Space);
    const InputState& state = Step();
    // The step inside the loop shows that the record of names already warned about outlives a
    // frame. "Fire" is asked for six times through two methods and still warns once, so four names
    // make four warnings.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(state.AxisValue("horizontal"), 0.0f);
        EXPECT_EQ(state.AxisValue("Sideways"), 0.0f);
        EXPECT_FALSE(state.ButtonHeld("Fire"));
        EXPECT_FALSE(state.ButtonDownThisFrame("Fire"));
        EXPECT_FALSE(state.ButtonUpThisFrame("jump"));
        Step();
    }
    EXPECT_EQ(capture.Count(LogLevel::Warning), 4u);
    EXPECT_EQ(capture.CountText("input: unknown axis \"horizontal\""), 1u);
    EXPECT_EQ(capture.CountText("input: unknown axis \"Sideways\""), 1u);
    EXPECT_EQ(capture.CountText("input: unknown button \"Fire\""), 1u);
    EXPECT_EQ(capture.CountText("input: unknown button \"jump\""), 1u);
}

TEST_F(InputFrames, ScreenDefaultsToAPortraitPhoneAndFollowsTheSource) {
    const InputState& state = Step();
    EXPECT_EQ(state.Screen().size, (ScreenSize{1080, 1920}));
    EXPECT_EQ(state.Screen().safeArea, (PixelRect{0, 0, 1080, 1920}));
    EXPECT_EQ(state.Screen().GetOrientation(), Orientation::Portrait);

    // What is given and what is seen differ where the safe area leaves the screen. From x -50,
    // width 2000 spans to 1950 and is cut to 0..1000; from y 20, height 600 spans to 620 and is
    // cut to 500, leaving 480. An area starting at 1200 collapses to zero width at the right edge.
    // A square screen counts as portrait. The last row expects the screen of the row before it, so
    // those two must stay together.
    const struct {
        ScreenInfo given;
        ScreenInfo seen;
        Orientation orientation;
    } cases[] = {
        {ScreenInfo::Whole({1920, 1080}), ScreenInfo::Whole({1920, 1080}), Orientation::Landscape},
        {ScreenInfo::Whole({800, 800}), ScreenInfo::Whole({800, 800}), Orientation::Portrait},
        // notch and home bar
        {{{1170, 2532}, {0, 102, 1170, 2289}},
         {{1170, 2532}, {0, 102, 1170, 2289}},
         Orientation::Portrait},
        // a safe area reaching outside the screen is clipped to it
        {{{1000, 500}, {-50, 20, 2000, 600}},
         {{1000, 500}, {0, 20, 1000, 480}},
         Orientation::Landscape},
        {{{1000, 500}, {1200, 0, 10, 10}}, {{1000, 500}, {1000, 0, 0, 10}}, Orientation::Landscape},
        // a minimised window reports no size: the last screen stays
        {ScreenInfo::Whole({0, 0}), {{1000, 500}, {1000, 0, 0, 10}}, Orientation::Landscape},
    };
    for (const auto& c : cases) {
        source.SetScreen(c.given);
        // The new screen is read from the source when the frame begins, so it must not be checked
        // before this step.
        Step();
        EXPECT_EQ(state.Screen(), c.seen) << c.given.size.width << "x" << c.given.size.height;
        EXPECT_EQ(state.Screen().GetOrientation(), c.orientation);
    }
}

TEST_F(InputFrames, WithoutASourceFramesOnlyForgetTheirFlags) {
    source.PressPointer(1.0f, 2.0f);
    source.PressKey(Key::A);
    Step();
    source.ReleaseKey(Key::A); // stays pending: the source is detached before the next frame
    input.AttachSource(nullptr);
    // Without a source the one-frame flags still expire, but held pointer and keys stay as they
    // were: losing the source is not treated as a release.
    const InputState& state = Step();
    EXPECT_FALSE(state.PointerPressedThisFrame());
    EXPECT_FALSE(state.KeyDownThisFrame(Key::A));
    EXPECT_TRUE(state.PointerHeld());
    EXPECT_TRUE(state.KeyHeld(Key::A));
    EXPECT_EQ(source.PendingCount(), 1u);

    // The release queued before the detach was kept by the source, so the first frame after
    // reattaching delivers it as a normal key up and empties the queue.
    input.AttachSource(&source);
    Step();
    EXPECT_TRUE(state.KeyUpThisFrame(Key::A));
    EXPECT_EQ(source.PendingCount(), 0u);
}

} // namespace
} // namespace platform
