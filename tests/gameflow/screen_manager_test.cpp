// The state screens: which screen a state names, when screens open and close, and that a state
// write that changes nothing moves no screen.
#include "gameflow/game_screen_custom.h"
#include "gameflow/screen_manager.h"
#include "view_fixture.h"

#include <vector>

namespace gameflow::testing {
namespace {

using platform::Handle;

// Checks how ScreenManager turns game state changes into screen nodes being activated and
// deactivated. Build creates one ScreenBase node per state, then a manager holding the same list
// and its delays, so index i in Shown matches entry i of the states. Tests change the state
// through Game().SetGameState. Screens of other states close during that call, while matching ones
// open later from a routine, and the tests step frames or seconds to look at both sides of that
// gap.
class ScreenManagerTest : public ViewFixture {
protected:
    // One screen per entry of `states`, then the manager with `delays`.
    void Build(std::vector<GameStates> states, std::vector<std::pair<GameStates, float>> delays) {
        Load([&](platform::Engine& e, platform::Scene& s) {
            for (std::size_t i = 0; i < states.size(); ++i) {
                ScreenBase& screen =
                    e.CreateNode("Screen" + std::to_string(i), s).AddScript<ScreenBase>();
                screen.ScreenState = states[i];
                screens.emplace_back(&screen);
            }
            manager = &e.CreateNode("Screens", s).AddScript<ScreenManager>();
            manager->m_Screens = screens;
            for (const auto& [state, delay] : delays) {
                // States left out get no entry at all, which the manager treats as a delay of 0.
                manager->m_ScreenDelays.Set(state, delay);
            }
        });
    }

    bool Shown(std::size_t i) const { return screens[i]->Node().ActiveSelf(); }

    std::vector<Handle<ScreenBase>> screens;
    ScreenManager* manager = nullptr;
};

TEST_F(ScreenManagerTest, ScreenByStateIsTheFirstInArrayOrderOrNone) {
    Build({GameStates::GameComplete, GameStates::Playing, GameStates::Playing}, {});
    // Screens 1 and 2 both carry Playing, so the lower index has to win.
    EXPECT_EQ(manager->ScreenByState(GameStates::Playing), screens[1]);
    EXPECT_EQ(manager->ScreenByState(GameStates::GameComplete), screens[0]);
    // No screen carries GameOver, so the returned handle is empty and converts to false.
    EXPECT_FALSE(manager->ScreenByState(GameStates::GameOver));
}

TEST_F(ScreenManagerTest, ScreensOpenAfterTheirRealTimeDelayEvenWhileGameTimeIsPaused) {
    Build({GameStates::Idle, GameStates::Playing, GameStates::GameComplete},
          {{GameStates::Playing, 0.5f}});
    // The first frame opens the Idle screen, which gives the state change below something to
    // close.
    Frames(1);
    ASSERT_TRUE(Shown(0));
    engine.Time().SetTimeScale(0.0f);
    const double pausedAt = engine.Time().GameTime();
    Game().SetGameState(GameStates::Playing);
    EXPECT_FALSE(Shown(0)) << "other screens close at once";
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
    // 0.49 s is just short of the 0.5 s delay and the next 0.02 s passes it. The time scale is
    // still 0, so only real time can open the screen.
    Seconds(0.49);
    EXPECT_FALSE(Shown(1));
    Seconds(0.02);
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(engine.Time().GameTime(), pausedAt) << "game time stood still throughout";
    // The manager lets go of its routine handle once the opening is done.
    EXPECT_TRUE(manager->m_OpenRoutine.IsNone());
}

TEST_F(ScreenManagerTest, AStateWithoutADelayOpensItsScreensOnTheNextFrame) {
    // Two screens share GameOver because opening covers all matches, unlike ScreenByState, which
    // returns one.
    Build({GameStates::Playing, GameStates::GameOver, GameStates::GameOver}, {});
    Game().SetGameState(GameStates::GameOver);
    EXPECT_FALSE(Shown(1)) << "a delay of 0 still waits for the next frame";
    Frames(1);
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(Shown(2)) << "every screen of the state opens";
    EXPECT_FALSE(Shown(0));
}

TEST_F(ScreenManagerTest, APendingOpenIsNotCancelledByALaterStateChange) {
    Build({GameStates::Playing, GameStates::GameComplete},
          {{GameStates::Playing, 0.5f}, {GameStates::GameComplete, 1.0f}});
    Game().SetGameState(GameStates::Playing);
    Seconds(0.1);
    // The playing screen is due at 0.5 s and the complete screen at 0.1 + 1.0 = 1.1 s. The checks
    // fall at 0.51 s and 1.11 s, so each opening is seen on its own.
    Game().SetGameState(GameStates::GameComplete);
    EXPECT_FALSE(Shown(0));
    Seconds(0.41);
    EXPECT_TRUE(Shown(0)) << "the playing screen's routine still ends by opening it";
    EXPECT_FALSE(Shown(1));
    Seconds(0.6);
    EXPECT_TRUE(Shown(1));
}

TEST_F(ScreenManagerTest, AStateWithNoScreenClosesThemAll) {
    Build({GameStates::Idle, GameStates::Playing}, {});
    Frames(1);
    Game().SetGameState(GameStates::Reward);
    // Two frames leave room for an opening without delay, which takes one, to show itself.
    Frames(2);
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(1));
}

TEST_F(ScreenManagerTest, WritingTheCurrentStateRaisesNothingAndMovesNoScreen) {
    Build({GameStates::Playing}, {});
    Game().SetGameState(GameStates::Playing);
    Frames(1);
    ASSERT_TRUE(Shown(0));
    // Counting starts only after the screen is up, so the change to Playing above is not included.
    int raised = 0;
    struct Counter {
        int* count;
        void Count() { ++*count; }
    } counter{&raised};
    GameManager::OnGameStateChange().Add<&Counter::Count>(&counter);
    screens[0]->Node().SetActive(false); // so that a re-run of the switching would show
    Game().SetGameState(GameStates::Playing);
    Frames(2);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(Shown(0));
    // A real change raises the event once, which proves that the counter was connected and the
    // zero above means something.
    Game().SetGameState(GameStates::Idle);
    EXPECT_EQ(raised, 1);
    // The event is reached through a static call and the counter is a local, so it has to be
    // removed before the test returns.
    GameManager::OnGameStateChange().Remove<&Counter::Count>(&counter);
}

TEST_F(ScreenManagerTest, ADisabledManagerNoLongerFollowsTheState) {
    Build({GameStates::Idle, GameStates::Playing}, {});
    Frames(1);
    // Disabled after the first frame, so Idle is already open and must stay open: neither the
    // closing nor the opening half may run.
    manager->SetEnabled(false);
    Game().SetGameState(GameStates::Playing);
    Frames(2);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
}

} // namespace
} // namespace gameflow::testing
