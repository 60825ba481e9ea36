// The demo scenes on a phone, by touch alone: each says what to do in a line on screen that
// speaks of no key without a button beside it; the generators fit the phone's screen with their
// buttons clear of the shapes; the analytics demo lists what a button sent; the movement yard's
// Jump and Brake buttons make the walker hop and the car brake, and its tags sit on the bodies
// the stick drives; the cutting demo shows the cut on the wool and no level display.
#include "app/cli/game_session.h"
#include "crafting/cut_calculation.h"
#include "crafting/trim_mask.h"
#include "gameflow/level_number_label.h"
#include "gameflow/progress_dots_custom.h"
#include "movement/car_controller.h"
#include "movement/character_movement.h"
#include "movement/simply_controls.h"
#include "platform/camera/camera.h"
#include "platform/input/scripted_source.h"
#include "platform/media/mesh_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/storage/temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tuft {
namespace {

using platform::Rect;
using platform::SceneNode;
using platform::Vec2;

constexpr platform::ScreenSize kPhone{1170, 2532}; // 390 x 844 points at 3x
// A wider shape than the phone, 0.56 of its height against 0.46, so a layout that fits one by luck
// can still fail on the other.
constexpr platform::ScreenSize kWindow{540, 960};

// True only when the rectangles share some area. The comparisons are strict, so boxes that merely
// touch do not count: with a spanning x 0 to 10 and b starting at 10, 10 < 10 fails and the answer
// is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Opens a named scene in a real engine, drives it with scripted touches and reads back what is on
// screen. Nothing moves by itself: time passes only in Frames, and Press, Release and Tap each run
// frames of their own. The folder lasts for the whole test, so scenes opened one after another
// share its data, and it is declared first so that it outlives the session.
class DemoByTouch : public ::testing::Test {
protected:
    // Must succeed before any other helper is used, since they all reach through the session. An
    // ASSERT here only leaves this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
    // the test as well.
    void Open(const std::string& scene, platform::ScreenSize screen) {
        // One engine at a time: the one before goes first.
        session.reset();
        std::string error;
        session = testing_support::OpenTestGameSession(folder.Path(), error);
        ASSERT_TRUE(session) << error;
        Engine().SetConsoleLogging(false);
        // The screen size is given before the scene loads, so the first frame is already laid out
        // for it.
        input.SetScreen(platform::ScreenInfo::Whole(screen));
        Engine().GetInput().AttachSource(&input);
        const int index = Engine().BuildIndexOf(scene);
        // An unknown scene name shows as a negative index; stopping here reports the name instead
        // of a failed load.
        ASSERT_GE(index, 0) << scene;
        ASSERT_TRUE(Engine().LoadSceneNow(index));
        size = screen;
        Frames(2);
    }
    platform::Engine& Engine() { return *session->engine; }
    // Steps are a fixed sixtieth of a second, so 60 frames are one simulated second however fast
    // the machine runs.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine().Step(1.0 / 60.0);
        }
    }
    // Throws instead of returning null, so callers can chain on the result; GoogleTest reports the
    // exception as a failure of the running test.
    SceneNode& Named(const char* name) {
        SceneNode* node = Engine().FindNode(name);
        if (node == nullptr) {
            throw std::runtime_error(std::string("no node ") + name);
        }
        return *node;
    }
    static Rect RectOf(const SceneNode& node) {
        return node.GetScript<platform::RectTransform>()->ScreenRect();
    }
    Vec2 CentreOf(const char* name) { return RectOf(Named(name)).Center(); }
    // Leaves the pointer down after one frame, so a test can hold a button for as long as it
    // likes; Release must follow.
    void Press(const char* name) {
        const Vec2 at = CentreOf(name);
        input.PressPointer(at.x, at.y);
        Frames(1);
    }
    void Release(const char* name) {
        const Vec2 at = CentreOf(name);
        input.ReleasePointer(at.x, at.y);
        Frames(1);
    }
    // Down and up fall in separate frames, so a tap costs two frames of simulated time.
    void Tap(const char* name) {
        Press(name);
        Release(name);
    }
    std::string Text(const char* name) {
        return Named(name).GetScript<platform::TextLabel>()->Text();
    }
    Rect Screen() const {
        return {0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height)};
    }
    // The right and bottom edges allow half a pixel for rounding: on a screen 1170 wide, a right
    // edge at 1170.4 passes and one at 1171 fails. The left and top edges get no such slack.
    bool Inside(const Rect& rect) const {
        return rect.x >= 0.0f && rect.y >= 0.0f && rect.x + rect.width <= size.width + 0.5f &&
               rect.y + rect.height <= size.height + 0.5f;
    }
    // A renderer's world bounds as the camera draws them.
    static Rect OnScreen(const platform::MeshRenderer& renderer) {
        const platform::Bounds bounds = renderer.WorldBounds();
        const platform::Vec3 lo = bounds.Min();
        const platform::Vec3 hi = bounds.Max();
        // Starts inside out, so the first projected corner replaces both limits.
        Vec2 min{1e9f, 1e9f};
        Vec2 max{-1e9f, -1e9f};
        // All eight corners are projected, because under a tilted or perspective camera any of
        // them may be the outermost. The result encloses the shape and can be larger than its
        // drawn outline, which makes the fit and overlap checks stricter.
        for (const float x : {lo.x, hi.x}) {
            for (const float y : {lo.y, hi.y}) {
                for (const float z : {lo.z, hi.z}) {
                    const platform::Vec3 p =
                        platform::Camera::Main()->WorldToScreenPoint({x, y, z});
                    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
                    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
                }
            }
        }
        return Rect::MinMax(min, max);
    }

    platform::testing_support::TempFolder folder;
    std::optional<cli::GameSession> session;
    platform::ScriptedSource input;
    platform::ScreenSize size;
};

TEST_F(DemoByTouch, EachDemoSaysWhatToDoAndOffersAButtonForEveryKeyItNames) {
    struct Case {
        const char* scene;
        const char* hint;
        const char* button; // beside a mention of keys; none where no key is named
    };
    const Case cases[] = {
        {"Cutting", "Label", nullptr},           {"Widgets", "Hint", "NextButton"},
        {"Generators", "Hint", nullptr},         {"AnalyticsDemo", "Hint", nullptr},
        {"Movement yard", "Hint", "JumpButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_NO_FATAL_FAILURE(Open(c.scene, kPhone));
        const SceneNode& hint = Named(c.hint);
        EXPECT_TRUE(hint.ActiveInHierarchy());
        EXPECT_FALSE(Text(c.hint).empty());
        EXPECT_TRUE(Inside(RectOf(hint)));
        EXPECT_EQ(Text(c.hint).find("events.jsonl"), std::string::npos);
        // Every label in the scene is searched, not just the hint. The match is a case-sensitive
        // substring, so "keys" counts as well as "key", but "Key" does not.
        for (platform::TextLabel* label : Engine().FindScripts<platform::TextLabel>()) {
            const std::string& text = label->Text();
            const bool namesKeys =
                text.find("key") != std::string::npos || text.find("Space") != std::string::npos;
            if (namesKeys) {
                // Has to be fatal: the next line looks the button up by this name, which must not
                // be null.
                ASSERT_NE(c.button, nullptr) << "\"" << text << "\" names keys";
                EXPECT_TRUE(Named(c.button).ActiveInHierarchy());
                EXPECT_TRUE(Inside(RectOf(Named(c.button))));
            }
        }
    }
}

TEST_F(DemoByTouch, TheGeneratorsFitEveryScreenWithTheirButtonsClearOfTheShapes) {
    for (const platform::ScreenSize screen : {kPhone, kWindow}) {
        SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
        ASSERT_NO_FATAL_FAILURE(Open("Generators", screen));
        std::vector<Rect> shapes;
        for (platform::MeshRenderer* renderer : Engine().FindScripts<platform::MeshRenderer>()) {
            const Rect shape = OnScreen(*renderer);
            EXPECT_TRUE(Inside(shape)) << renderer->Node().Name() << " leaves the screen";
            shapes.push_back(shape);
        }
        // The exact count also guards the loops below, which would pass without checking anything
        // if no shape were found.
        EXPECT_EQ(shapes.size(), 6u);
        for (const char* name : {"SphereButton", "PlanetButton", "PushButton", "Title", "Hint"}) {
            const Rect rect = RectOf(Named(name));
            EXPECT_TRUE(Inside(rect)) << name << " leaves the screen";
            for (const Rect& shape : shapes) {
                EXPECT_FALSE(Overlap(rect, shape)) << name << " lies over a shape";
            }
        }
        // Labels say what the buttons do; no label lies over a shape.
        EXPECT_EQ(Text("Label"), "New ring\nsphere");
        // Wider than the named list above: it takes in the captions on the buttons and any label
        // added to the scene later.
        for (platform::TextLabel* label : Engine().FindScripts<platform::TextLabel>()) {
            for (const Rect& shape : shapes) {
                EXPECT_FALSE(Overlap(RectOf(label->Node()), shape))
                    << "\"" << label->Text() << "\" lies over a shape";
            }
        }
    }
}

TEST_F(DemoByTouch, TheAnalyticsDemoListsTheReportsItSent) {
    ASSERT_NO_FATAL_FAILURE(Open("AnalyticsDemo", kPhone));
    // Looks the label up again on each call, so every check reads the text as it stands at that
    // moment.
    const auto shown = [&] {
        return Named("SentReports").FindChild("Lines")->GetScript<platform::TextLabel>()->Text();
    };
    // Absent before the tap, so finding it afterwards shows that the button put it there.
    EXPECT_EQ(shown().find("level_start"), std::string::npos);
    Tap("StartButton");
    Frames(1);
    EXPECT_NE(shown().find("level_start"), std::string::npos) << shown();
    Tap("FailButton");
    Frames(1);
    EXPECT_NE(shown().find("Fail"), std::string::npos) << shown();
    EXPECT_TRUE(Inside(RectOf(Named("SentReports"))));
}

TEST_F(DemoByTouch, TheYardsButtonsJumpAndBrakeAndItsTagsRideTheDrivenBodies) {
    ASSERT_NO_FATAL_FAILURE(Open("Movement yard", kPhone));
    Frames(60); // the walker settles on the ground
    auto& walker = *Engine().FindScript<movement::SimplyControls>();
    auto& car = *Engine().FindScript<movement::CarController>();
    // Measured only after the walker has settled; a height taken during the fall would be too high
    // to compare the hop with.
    const float ground = walker.Node().Position().y;
    Tap("JumpButton");
    // With the tap's own two frames, the height is read 12 frames after the press begins, about
    // 0.2 seconds, while the walker should still be in the air.
    Frames(10);
    EXPECT_GT(walker.Node().Position().y, ground + 0.2f) << "the walker hops";

    // Press rather than Tap, because the flag is read while the button is still down and again
    // after it is let go.
    Press("BrakeButton");
    Frames(2);
    EXPECT_TRUE(car.isBreaking) << "the car brakes while the button is held";
    Release("BrakeButton");
    Frames(1);
    EXPECT_FALSE(car.isBreaking);

    // A tag on each body the stick drives, and on no other.
    int tags = 0;
    for (const SceneNode* driven : {&Engine().FindScript<movement::CharacterMovement>()->Node(),
                                    &walker.Node(), &car.Node()}) {
        EXPECT_NE(driven->FindChild("StickMark"), nullptr) << driven->Name();
    }
    // Counts the tags in the whole scene. The loop above found one on each of the three driven
    // bodies, so a total of three leaves none for any other body.
    for (platform::MeshRenderer* renderer : Engine().FindScripts<platform::MeshRenderer>()) {
        tags += renderer->Node().Name() == "StickMark" ? 1 : 0;
    }
    EXPECT_EQ(tags, 3);
}

TEST_F(DemoByTouch, TheCuttingDemoShowsTheCutAndNoLevelDisplay) {
    ASSERT_NO_FATAL_FAILURE(Open("Cutting", kPhone));
    EXPECT_EQ(Engine().FindScript<gameflow::LevelNumberLabel>(), nullptr) << "no level number";
    for (platform::Graphic* graphic : Engine().FindScripts<platform::Graphic>()) {
        EXPECT_EQ(graphic->Node().GetScript<gameflow::Dot>(), nullptr) << "a step dot is drawn";
    }
    auto& mask = *Engine().FindScript<crafting::TrimMask>();
    // Counts the mask pixels whose red is above one half, which is how trimmed wool is told from
    // untouched wool here.
    const auto trimmed = [&] {
        int count = 0;
        const auto& texture = *mask.Mask();
        for (int y = 0; y < texture.Height(); ++y) {
            for (int x = 0; x < texture.Width(); ++x) {
                count += texture.GetPixel(x, y).r > 0.5f ? 1 : 0;
            }
        }
        return count;
    };
    // The mask must start empty, so that the count at the end comes from the drag alone.
    ASSERT_EQ(trimmed(), 0);
    // A drag across the middle of the letter.
    const auto& cut = *Engine().FindScript<crafting::CutCalculation>();
    const platform::Bounds bounds =
        cut.m_TargetMesh->Node().GetScript<platform::MeshRenderer>()->WorldBounds();
    const platform::Vec3 centre = bounds.center;
    // The drag's ends are set in the world, one unit to either side of the mesh's centre, and then
    // projected, so the path crosses the letter wherever the camera places it on screen.
    const platform::Vec3 from =
        platform::Camera::Main()->WorldToScreenPoint(centre - platform::Vec3{1.0f, 0.0f, 0.0f});
    const platform::Vec3 to =
        platform::Camera::Main()->WorldToScreenPoint(centre + platform::Vec3{1.0f, 0.0f, 0.0f});
    input.PressPointer(from.x, from.y);
    // 61 moves with a frame after each, a little over a second: i = 0 repeats the press point, i =
    // 30 is the midpoint and i = 60 the far end. Small steps give the tool a frame at each point
    // along the way instead of one jump.
    for (int i = 0; i <= 60; ++i) {
        const float t = static_cast<float>(i) / 60.0f;
        input.MovePointer(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        Frames(1);
    }
    input.ReleasePointer(to.x, to.y);
    Frames(1);
    // Asks for more than 100 pixels, so a stray speck at the press point is not taken for a cut.
    EXPECT_GT(trimmed(), 100) << "the wool shows no cut where the tool passed";
}

} // namespace
} // namespace tuft
