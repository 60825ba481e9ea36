// The layout rule on every screen size the game ships for: at each size, a level of the game is
// played by touch and, whenever the screen has settled (two samples a few frames apart agree),
// every visible text, control and picture is checked to lie inside the safe area and to overlap
// no text or control it does not belong to. The demo scenes are checked on the two phone sizes.
#include "gameflow/gesture_hint.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_check.h"
#include "tests/app/level_by_touch.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/storage/temp_folder.h"

#include <cctype>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tuft {
namespace {

using platform::LayoutElement;
using platform::ScreenInfo;
using testing_support::LevelByTouch;

struct ScreenCase {
    const char* name;
    ScreenInfo screen;
};

// A screen with `top` and `bottom` pixels cut out (a notch, a home bar).
ScreenInfo Notched(int width, int height, int top, int bottom) {
    return ScreenInfo{{width, height}, {0, bottom, width, height - top - bottom}};
}

const std::vector<ScreenCase>& GameScreens() {
    static const std::vector<ScreenCase> screens = {
        {"phone 360 x 640", ScreenInfo::Whole({360, 640})},
        {"phone 390 x 844", ScreenInfo::Whole({390, 844})},
        {"phone 430 x 932", ScreenInfo::Whole({430, 932})},
        {"notched phone 1170 x 2532", Notched(1170, 2532, 141, 102)},
        {"tablet 768 x 1024", ScreenInfo::Whole({768, 1024})},
        {"landscape 1280 x 720", ScreenInfo::Whole({1280, 720})},
        {"landscape 844 x 390", ScreenInfo::Whole({844, 390})},
    };
    return screens;
}

// A pointing hand is drawn over what it points at on purpose.
bool IsHintHand(const platform::SceneNode& node) {
    return node.Parent() != nullptr &&
           node.Parent()->GetScript<gameflow::GestureHint>() != nullptr && node.Name() == "Hand";
}

// Samples the scene's layout and checks it each time it has settled; keeps each problem once.
class LayoutWatch {
public:
    LayoutWatch(platform::Engine& engine, const ScreenInfo& screen)
        : m_engine(engine), m_screen(screen) {}

    void Sample() {
        if (++m_frame % 6 != 0) {
            return;
        }
        std::vector<LayoutElement> now =
            platform::CollectLayout(m_engine.CurrentScene(), IsHintHand);
        if (Same(now, m_previous) && !Same(now, m_checked)) {
            for (const std::string& p : platform::LayoutProblems(now, m_screen.safeArea)) {
                m_problems.insert(p);
            }
            m_checked = now;
            ++m_checks;
        }
        m_previous = std::move(now);
    }

    const std::set<std::string>& Problems() const { return m_problems; }
    int Checks() const { return m_checks; }

private:
    static bool Same(const std::vector<LayoutElement>& a, const std::vector<LayoutElement>& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].node != b[i].node || !(a[i].screen == b[i].screen)) {
                return false;
            }
        }
        return true;
    }

    platform::Engine& m_engine;
    ScreenInfo m_screen;
    int m_frame = 0;
    int m_checks = 0;
    std::vector<LayoutElement> m_previous;
    std::vector<LayoutElement> m_checked;
    std::set<std::string> m_problems;
};

std::string Lines(const std::set<std::string>& problems) {
    std::string out;
    for (const std::string& p : problems) {
        out += "\n  " + p;
    }
    return out;
}

class ScreenLayoutTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void Open(int sceneIndex) {
        std::string error;
        session = testing_support::OpenTestGameSession(folder.Path(), error);
        ASSERT_TRUE(session) << error;
        Engine().SetConsoleLogging(false);
        input.SetScreen(GetParam().screen);
        Engine().GetInput().AttachSource(&input);
        ASSERT_TRUE(Engine().LoadSceneNow(sceneIndex));
        watch.emplace(Engine(), GetParam().screen);
        play.emplace(Engine(), input, [this] { watch->Sample(); });
        play->Frame();
    }

    platform::Engine& Engine() { return *session->engine; }

    platform::testing_support::TempFolder folder;
    std::optional<cli::GameSession> session;
    platform::ScriptedSource input;
    std::optional<LayoutWatch> watch;
    std::optional<LevelByTouch> play;
};

using GameLayoutTest = ScreenLayoutTest;

TEST_P(GameLayoutTest, EveryStepOfALevelKeepsTheLayoutRule) {
    Open(1);
    std::string why;
    ASSERT_TRUE(play->PlayToDecorate(why)) << why;
    ASSERT_TRUE(play->Decorate(why)) << why;
    ASSERT_TRUE(play->Until(
        [&] { return play->Game().GameState() == gameflow::GameStates::GameComplete; }, 5.0));
    play->Seconds(3.0);
    // Felt, trim, eyes, mouth, decorating and the win screen each settled at least once.
    EXPECT_GE(watch->Checks(), 6);
    EXPECT_TRUE(watch->Problems().empty()) << GetParam().name << ":" << Lines(watch->Problems());
}

INSTANTIATE_TEST_SUITE_P(Screens, GameLayoutTest, ::testing::ValuesIn(GameScreens()),
                         [](const auto& param) {
                             std::string name;
                             for (const char c : std::string(param.param.name)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

using DemoLayoutTest = ScreenLayoutTest;

// Each demo scene, left to run a few seconds after it opens.
TEST_P(DemoLayoutTest, EveryDemoSceneKeepsTheLayoutRule) {
    std::string all;
    for (int scene = 2; scene <= 10; ++scene) {
        Open(scene);
        if (HasFatalFailure()) {
            return;
        }
        play->Seconds(3.0);
        if (!watch->Problems().empty()) {
            all += "\nscene " + std::to_string(scene) + " (" + Engine().CurrentScene().Name() +
                   "):" + Lines(watch->Problems());
        }
        play.reset();
        watch.reset();
        session.reset();
    }
    EXPECT_TRUE(all.empty()) << GetParam().name << ":" << all;
}

INSTANTIATE_TEST_SUITE_P(
    Phones, DemoLayoutTest,
    ::testing::Values(ScreenCase{"phone_390x844", ScreenInfo::Whole({390, 844})},
                      ScreenCase{"phone_360x640", ScreenInfo::Whole({360, 640})}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace tuft
