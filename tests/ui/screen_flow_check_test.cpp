// The content check of the menu flow: an end-screen entry must be followed by another entry.
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "ui/screen_flow_check.h"
#include "ui/screen_step_manager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui {
namespace {

using T = UIScreenType;

// One flow and the exact problem texts expected for it, in order; an empty list means that the
// flow passes.
struct FlowCase {
    const char* name;
    std::vector<UIScreenType> entries;
    std::vector<std::string> problems;
};

// GoogleTest finds this through the namespace of FlowCase and prints the case's name on failure,
// so it has to stay in that namespace.
void PrintTo(const FlowCase& c, std::ostream* os) {
    *os << c.name;
}

class FlowCheck : public ::testing::TestWithParam<FlowCase> {
protected:
    FlowCheck() { engine.SetConsoleLogging(false); }
    platform::Engine engine;
};

// The start of each expected problem: the file name handed to the check, then the node path built
// in the test. Renaming a node there breaks these texts.
const std::string kWhere = "scenes/menu.json: Menu/MenuFlow/ScreenStepManager: screenSteps: ";

TEST_P(FlowCheck, ReportsAFlowThatEndsOnItsEndScreen) {
    // Inactive: the check reads the scene without running its hooks.
    platform::SceneNode& root = engine.CreateNode("Menu");
    root.SetActive(false);
    auto& flow = engine.CreateNode("MenuFlow", &root).AddScript<ScreenStepManager>();
    for (const UIScreenType type : GetParam().entries) {
        // Only the screen type is filled in and both step references stay empty, so the cases
        // differ in nothing but the types and their order.
        flow.screenSteps.push_back(ScreenStep{type, {}, {}});
    }
    EXPECT_EQ(CheckScreenFlow(engine.CurrentScene(), "scenes/menu.json"), GetParam().problems);
}

// Entries count from 0, so the closing end screen is entry 1 after a start screen and entry 0 when
// alone. In EndTwiceThenStart the first end screen is followed by another one, which is enough to
// pass.
INSTANTIATE_TEST_SUITE_P(
    Flows, FlowCheck,
    ::testing::Values(
        FlowCase{"EndFollowed", {T::start, T::end, T::unlock}, {}},
        FlowCase{"EndTwiceThenStart", {T::end, T::end, T::start}, {}},
        FlowCase{"NoEnd", {T::start, T::game}, {}},
        FlowCase{"EndLast",
                 {T::start, T::end},
                 {kWhere + "entry 1 shows the end screen and is the last entry: while items are "
                           "still locked the end screen moves on by itself after 2 s, and no "
                           "entry follows it"}},
        FlowCase{"OnlyEnd",
                 {T::end},
                 {kWhere + "entry 0 shows the end screen and is the last entry: while items are "
                           "still locked the end screen moves on by itself after 2 s, and no "
                           "entry follows it"}},
        FlowCase{"Empty", {}, {kWhere + "the flow has no entries, so it has nothing to show"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
} // namespace ui
