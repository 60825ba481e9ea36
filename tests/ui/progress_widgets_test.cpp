/*
 * Runs the progress bar, circle and dots, and the demo that drives them, in a real engine with
 * scripted keys and no window. Each widget is built on an inactive node, given its settings and
 * listeners, and then activated, so that its start-up already sees them. The tests then write
 * values or take steps and compare two things: what the widget shows, and the order of the update
 * and complete events gathered in a journal. That order differs between the widgets, so
 * expectations for one cannot be carried over to another.
 */
#include "platform/components/register_engine_scripts.h"
#include "platform/input/scripted_source.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "ui/register_scripts.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/progress_circle.h"
#include "ui/widgets/progress_dots.h"
#include "ui/widgets/value_label.h"
#include "ui/widgets/widgets_demo.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui {
namespace {

using platform::SceneNode;

// What a widget raised, in order.
struct Journal {
    // Grows until a test clears it, so a test that clears it after start-up sees just the events
    // of its own writes.
    std::vector<std::string> entries;
    void Update() { entries.emplace_back("update"); }
    void Complete() { entries.emplace_back("complete"); }
    template <class Widget>
    void Listen(Widget& widget) {
        // The word template is needed because the widget's type is a parameter here; without it
        // the compiler would read the angle bracket as less-than. The journal is registered by its
        // address and must stay in place while the widget can raise events.
        widget.OnUpdate.template Add<&Journal::Update>(this);
        widget.OnComplete.template Add<&Journal::Complete>(this);
    }
};

class ProgressWidgetsTest : public ::testing::Test {
protected:
    ProgressWidgetsTest() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
        engine.GetInput().AttachSource(&input);
        platform::RegisterEngineScripts(engine.Scripts());
        RegisterScripts(engine.Scripts());
        // The one scene's loader builds nothing and reports success, which gives the tests an
        // empty loaded scene to create their nodes in.
        engine.SetBuildList(
            {{"Widgets", [](platform::Engine&, platform::Scene&) { return true; }}});
        // A fatal assertion cannot be used in a constructor, as it returns from the function, so a
        // failed load is reported and the test still goes on.
        EXPECT_TRUE(engine.LoadSceneNow(0));
    }

    // Widget { Track { FillBackground (image) }, Label { Units (text) } }: the parts one level
    // deeper than the widget, as the deep search finds them.
    template <class Widget>
    Widget& MakeWidget(const std::function<void(Widget&)>& setUp) {
        SceneNode& node = engine.CreateNode("Widget");
        // Kept inactive until the parts and settings are in place. A widget started earlier would
        // look for children that do not exist yet.
        node.SetActive(false);
        // The bar shows its value through a slider on its own node, so it gets one here; the
        // circle fills the FillBackground image instead.
        if constexpr (std::is_same_v<Widget, ProgressBar>) {
            node.AddScript<platform::Slider>();
        }
        SceneNode& track = engine.CreateNode("Track", &node);
        engine.CreateNode("FillBackground", &track).AddScript<platform::Image>();
        SceneNode& label = engine.CreateNode("Label", &node);
        engine.CreateNode("Units", &label).AddScript<platform::TextLabel>();
        Widget& widget = node.AddScript<Widget>();
        // Runs before activation, so a listener added here hears the update for the start value,
        // and settings read at the start, such as isReverse, take effect.
        setUp(widget);
        node.SetActive(true);
        return widget;
    }

    // Builds the template dot, with its Fill image, that the widget copies count times. One frame
    // is run before returning, so a journal attached by the caller does not hear the start-up.
    ProgressDots& MakeDots(int count) {
        SceneNode& node = engine.CreateNode("Dots");
        node.SetActive(false);
        SceneNode& dot = engine.CreateNode(std::string(ProgressDots::kTemplateName), &node);
        dot.AddScript<platform::RectTransform>().SetSizeDelta({20.0f, 20.0f});
        engine.CreateNode("Fill", &dot).AddScript<platform::Image>();
        ProgressDots& dots = node.AddScript<ProgressDots>();
        dots.numberDot = count;
        dots.dotColor = platform::Rgba(1.0f, 0.0f, 0.0f, 1.0f);
        node.SetActive(true);
        engine.Step(1.0 / 60.0);
        return dots;
    }

    // The log and the input are declared before the engine that points to them, so they are
    // destroyed after it.
    platform::LogCapture log;
    platform::ScriptedSource input;
    platform::Engine engine;
};

TEST_F(ProgressWidgetsTest, ABarGoingUpByThreeTenthsCompletesOnceAndKeepsItsLastValue) {
    Journal journal;
    ProgressBar& bar = MakeWidget<ProgressBar>([&](ProgressBar& b) {
        b.mainColor = platform::Rgba(0.0f, 1.0f, 0.0f, 1.0f);
        journal.Listen(b);
    });
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"update"})) << "the start value is shown";
    EXPECT_EQ(bar.GetSlider()->Value(), 0.0f);
    journal.entries.clear();
    for (int i = 1; i <= 3; ++i) {
        bar.fillValue(bar.fillValue() + 0.3f);
        EXPECT_NEAR(bar.GetSlider()->Value(), 0.3f * static_cast<float>(i), 1e-6f);
    }
    EXPECT_EQ(bar.Units()->Text(), "90%");
    bar.fillValue(bar.fillValue() + 0.3f);
    EXPECT_EQ(bar.fillValue(), 1.0f) << "clamped";
    EXPECT_NEAR(bar.GetSlider()->Value(), 0.9f, 1e-6f) << "the slider stays at the last value";
    EXPECT_EQ(bar.Units()->Text(), "90%");
    bar.fillValue(1.0f);
    bar.fillValue(1.0f);
    // Three updates for the three rises, and a single complete for the three writes at 1.
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"update", "update", "update", "complete"}));
    EXPECT_TRUE(bar.IsCompleted());
}

TEST_F(ProgressWidgetsTest, AReverseBarStartsFullAndCompletesAtZero) {
    Journal journal;
    ProgressBar& bar = MakeWidget<ProgressBar>([&](ProgressBar& b) {
        b.isReverse = true;
        journal.Listen(b);
    });
    EXPECT_EQ(bar.fillValue(), 1.0f);
    EXPECT_EQ(bar.GetSlider()->Value(), 1.0f);
    bar.fillValue(0.5f);
    bar.fillValue(0.0f);
    // The first update is the start value 1 and the second is 0.5. The write of 0 completes
    // without an update, which is why the slider stays at 0.5.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"update", "update", "complete"}));
    EXPECT_EQ(bar.GetSlider()->Value(), 0.5f);
}

TEST_F(ProgressWidgetsTest, TheLabelShowsAPercentWithoutDecimalsOrAFractionWithTwo) {
    // Both forms round rather than cut: 45.6 percent becomes 46%, and 0.456 becomes 0.46.
    EXPECT_EQ(ProgressValueText(0.456f, true), "46%");
    EXPECT_EQ(ProgressValueText(0.456f, false), "0.46");
    ProgressBar& fraction = MakeWidget<ProgressBar>([](ProgressBar& b) {
        b.percentMode = false;
        b.displayUnits = false;
        b.unitsColor = platform::Rgba(0.0f, 0.0f, 1.0f, 1.0f);
    });
    fraction.fillValue(0.456f);
    EXPECT_EQ(fraction.Units()->Text(), "0.46");
    EXPECT_FALSE(fraction.Units()->Node().ActiveSelf()) << "the label is hidden, still written";
    EXPECT_EQ(fraction.Units()->Color(), platform::Rgba(0.0f, 0.0f, 1.0f, 1.0f));
}

// Unlike the bar, the circle draws its full value and raises an update for it. The next write,
// whatever its value, raises complete and is not drawn.
TEST_F(ProgressWidgetsTest, ACircleCompletesOnTheWriteAfterItFilledAndStaysFull) {
    Journal journal;
    ProgressCircle& circle =
        MakeWidget<ProgressCircle>([&](ProgressCircle& c) { journal.Listen(c); });
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(circle.FillImage()->FillAmount(), 0.0f);
    circle.fillValue(1.0f);
    EXPECT_EQ(circle.FillImage()->FillAmount(), 1.0f);
    EXPECT_EQ(circle.Units()->Text(), "100%");
    circle.fillValue(0.0f);
    EXPECT_EQ(circle.FillImage()->FillAmount(), 1.0f) << "a full image is never lowered";
    circle.fillValue(0.2f);
    // The updates are the start value and the write of 1. The write of 0 gives the complete, and
    // the write of 0.2 adds nothing.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"update", "update", "complete"}));
}

TEST_F(ProgressWidgetsTest, ThreeDotsFillCompleteOnceAndStopAtTheEnds) {
    ProgressDots& dots = MakeDots(3);
    Journal journal;
    journal.Listen(dots);
    const auto filled = [&] {
        int count = 0;
        for (const auto& dot : dots.Dots()) {
            // A dot counts as filled when its flag and the visibility of its fill image agree, so
            // a flag changed without a redraw would be noticed.
            count += dot->isEnable && dot->m_fillImage->Node().ActiveSelf() ? 1 : 0;
        }
        return count;
    };
    // A step back with no dot filled still raises an update, though there is nothing to empty.
    dots.PreviousStep();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"update"}));
    journal.entries.clear();
    for (int i = 0; i < 3; ++i) {
        dots.NextStep();
    }
    EXPECT_EQ(filled(), 3);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"update", "update", "complete", "update"}))
        << "completion comes before the last redraw";
    // A step past the last dot leaves the position at 3 and redraws, but does not complete again:
    // the fifth entry is one more update.
    dots.NextStep();
    EXPECT_EQ(dots.CurrentDot(), 3);
    EXPECT_EQ(journal.entries.back(), "update");
    EXPECT_EQ(journal.entries.size(), 5u);

    dots.Reset();
    EXPECT_EQ(filled(), 0);
    EXPECT_EQ(journal.entries.size(), 5u) << "a reset raises nothing";
    for (int i = 0; i < 3; ++i) {
        dots.NextStep();
    }
    EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "complete"), 2)
        << "completion comes again after a reset";
}

TEST_F(ProgressWidgetsTest, DotsAreNamedInOrderLaidOutInARowAndTheTemplateIsGone) {
    ProgressDots& dots = MakeDots(4);
    ASSERT_EQ(dots.Dots().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const SceneNode& node = dots.Dots()[static_cast<std::size_t>(i)]->Node();
        EXPECT_EQ(node.Name(), "dot_" + std::to_string(i));
        EXPECT_EQ(node.Parent(), &dots.Node());
        EXPECT_EQ(dots.Dots()[static_cast<std::size_t>(i)]->m_fillImage->Color(),
                  platform::Rgba(1.0f, 0.0f, 0.0f, 1.0f));
        // The row is centred on its parent: 1.5 is half of the three gaps between four dots, and
        // each gap is 30 wide. The positions are -45, -15, 15 and 45.
        EXPECT_FLOAT_EQ(node.GetScript<platform::RectTransform>()->AnchoredPosition().x,
                        (static_cast<float>(i) - 1.5f) * 30.0f);
    }
    EXPECT_EQ(dots.Node().FindChild(ProgressDots::kTemplateName), nullptr);
    // Four children for four dots: the template must not remain as a fifth.
    EXPECT_EQ(dots.Node().ChildCount(), 4u);
}

TEST_F(ProgressWidgetsTest, TheDemoAnimatesByAFixedStepAndStepsTheDotsWithTheArrows) {
    SceneNode& demoNode = engine.CreateNode("Demo");
    // The demo stays inactive until its three widgets are set. This also keeps it out of the frame
    // that MakeDots runs, which would otherwise move the bar on before the test begins.
    demoNode.SetActive(false);
    WidgetsDemo& demo = demoNode.AddScript<WidgetsDemo>();
    demo.progressBar = &MakeWidget<ProgressBar>([](ProgressBar&) {});
    demo.progressCircle = &MakeWidget<ProgressCircle>([](ProgressCircle&) {});
    demo.progressDots = &MakeDots(3);
    demoNode.SetActive(true);
    // Two frames of very different lengths each add 0.001, giving 0.002. A step scaled by time
    // would make them differ widely.
    engine.Step(0.5);
    engine.Step(0.001);
    EXPECT_NEAR(demo.progressBar->fillValue(), 0.002f, 1e-6f) << "per frame, whatever its length";
    EXPECT_NEAR(demo.progressCircle->fillValue(), 0.002f, 1e-6f);

    input.PressKey(platform::Key::Right);
    engine.Step(1.0 / 60.0);
    // Released and pressed again between two frames, the key still counts as a new press, so the
    // dots go from 1 to 2.
    input.ReleaseKey(platform::Key::Right);
    input.PressKey(platform::Key::Right);
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(demo.progressDots->CurrentDot(), 2);
    input.ReleaseKey(platform::Key::Right);
    input.PressKey(platform::Key::Left);
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(demo.progressDots->CurrentDot(), 1);

    // The next step of 0.001 passes 1, so the bar completes and the demo sets it back to 0 within
    // the same frame. The restart does not clear the completed state.
    demo.progressBar->fillValue(0.9995f);
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(demo.progressBar->fillValue(), 0.0f) << "starts again from 0";
    EXPECT_TRUE(demo.progressBar->IsCompleted());
}

} // namespace
} // namespace ui
