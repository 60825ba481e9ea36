// The level flow: which table entry a stored level picks, what a start shows, the order of a
// completion and that it happens once per start, failure, the state rule, and the delayed and
// debug-key step advances.
#include "gameflow/game_manager.h"
#include "level_fixture.h"
#include "platform/storage/memory_prefs_backend.h"
#include "platform/storage/prefs_store.h"
#include "platform/tween/tweens.h"

#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gameflow::testing {
namespace {

using platform::Key;

// An item row with a set selection, in place of the menus' scroller.
class FixedRow : public ItemRow {
    TUFT_SCRIPT(FixedRow)
public:
    // Empty until a test sets it, which stands for a row that exists but has nothing picked.
    std::optional<int> selected;

    // Throws the same error type that a selection read through a missing row gives, so callers can
    // treat an absent row and an unselected one alike.
    int SelectedItemIndex() const override {
        if (!selected) {
            throw platform::MissingReferenceError("nothing selected");
        }
        return *selected;
    }
};

// --- level selection -----------------------------------------------------------------------------

struct KeyCase {
    // The table is built with keys 0 to tableSize - 1, and key is the entry the start is expected
    // to pick.
    int storedLevel;
    int tableSize;
    int key;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// KeyCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << "stored level " << c.storedLevel << ", table of " << c.tableSize << " -> key " << c.key;
}

// LevelFixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LevelKeyTest : public LevelFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(LevelKeyTest, TheStoredLevelModTheTableSizePicksTheEntryAndItsAssets) {
    const KeyCase c = GetParam();
    // Consecutive keys from 0 mean that every possible remainder has an entry, so no case here can
    // run into a missing key.
    std::vector<int> keys;
    for (int k = 0; k < c.tableSize; ++k) {
        keys.push_back(k);
    }
    Load({.steps = 5, .tableKeys = keys, .storedLevel = c.storedLevel});
    StepManager& level = Level();
    // Stops the test on a wrong key, because all the checks below compare against the entry at
    // c.key.
    ASSERT_EQ(level.CurrentLevelKey(), c.key);
    // Has to be a reference: the next two checks compare addresses, and a copied record would have
    // its own.
    MeshLevel& entry = level.m_LevelsMesh.At(c.key);
    EXPECT_EQ(&level.CurrentLevelData(), &entry) << "the table's own record, not a copy";
    EXPECT_EQ(&level.VerticesToModifyIndex(), &entry.m_VerticesToModifyIndex);
    EXPECT_EQ(level.m_OutlineSprite->GetSprite(), entry.OutlineLetter);
    EXPECT_EQ(level.m_ReferenceImage->GetSprite(), entry.ReferenceImage);
    for (const auto& holder : level.m_GrassRenderer) {
        EXPECT_EQ(holder->SharedMesh(), entry.Grass);
    }
    EXPECT_EQ(level.m_GrassAndPushRenderer[0]->SharedMesh(), entry.GrassAndPushed);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u) << Errors();
}

// Level 7 with five entries gives 7 mod 5 = 2. C++ keeps the sign of the dividend, so -5 % 26 is
// -5, and adding 26 gives 21. The smallest int leaves -24, which becomes 2, and the largest leaves
// 23.
INSTANTIATE_TEST_SUITE_P(Cycle, LevelKeyTest,
                         ::testing::Values(KeyCase{0, 4, 0}, KeyCase{4, 4, 0}, KeyCase{5, 4, 1},
                                           KeyCase{7, 5, 2}, KeyCase{3, 1, 0},
                                           // Levels the store should never hold still play:
                                           // the remainder is taken non-negative.
                                           KeyCase{-5, 26, 21}, KeyCase{-1, 4, 3},
                                           KeyCase{std::numeric_limits<int>::min(), 26, 2},
                                           KeyCase{std::numeric_limits<int>::max(), 26, 23}),
                         [](const auto& c) {
                             // Test names may not contain a minus sign, so it is spelled out. The
                             // value is widened to long long before it is negated because the
                             // smallest int has no positive counterpart in int; that case becomes
                             // LevelMinus2147483648Of26.
                             const int level = c.param.storedLevel;
                             return "Level" + std::string(level < 0 ? "Minus" : "") +
                                    std::to_string(level < 0 ? -static_cast<long long>(level)
                                                             : level) +
                                    "Of" + std::to_string(c.param.tableSize);
                         });

struct MissingCase {
    // Also becomes the suffix of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<int> tableKeys;
    int storedLevel;
};

void PrintTo(const MissingCase& c, std::ostream* out) {
    *out << c.name << ": stored level " << c.storedLevel << ", " << c.tableKeys.size() << " keys";
}

class MissingLevelTest : public LevelFixture, public ::testing::WithParamInterface<MissingCase> {};

// No division by zero for an empty table, and a gap in the keys fails alike: the engine's
// missing-key error in the log, and the start stops before anything else happens.
TEST_P(MissingLevelTest, AMissingEntryStopsTheStartWithTheMissingKeyError) {
    // One count shared by the three events below, so a single zero at the end shows that none of
    // them was raised.
    int started = 0;
    struct Counter {
        int* count;
        void Count() { ++*count; }
    } counter{&started};
    // Registered before Load, because the level starts while the scene loads and a later listener
    // would miss whatever the start raised.
    GameManager::OnLevelStarted().Add<&Counter::Count>(&counter);
    GameManager::OnStepUpdate().Add<&Counter::Count>(&counter);
    GameManager::OnGameStateChange().Add<&Counter::Count>(&counter);

    Load({.steps = 5, .tableKeys = GetParam().tableKeys, .storedLevel = GetParam().storedLevel});
    // Gives work put off to a later frame the chance to run, so the checks also cover a start that
    // would go on after the load.
    Frames(2);

    // Exactly one: the failed start is not tried again in the frames that follow, and nothing
    // after it fails in turn.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("MissingKeyError"));
    // The fixture builds the level node inactive, so this shows that the start stopped before
    // switching it on.
    EXPECT_FALSE(Level().Node().ActiveSelf());
    EXPECT_EQ(Game().GameState(), GameStates::Idle);
    EXPECT_EQ(started, 0) << "no event was raised";
    EXPECT_FALSE(Level().HasCurrentLevelData());
    EXPECT_TRUE(Sdk().Calls().empty()) << "no start was reported";
    // The counter is a local that the events reach through a pointer, so it is taken off each of
    // them before it goes out of scope.
    GameManager::OnLevelStarted().Remove<&Counter::Count>(&counter);
    GameManager::OnStepUpdate().Remove<&Counter::Count>(&counter);
    GameManager::OnGameStateChange().Remove<&Counter::Count>(&counter);
}

// In GapInKeys the table has two entries, keys 0 and 5, and stored level 1 gives 1 mod 2 = 1,
// which is not among them. The two empty tables differ only in the stored level, so neither zero
// nor a later level gets past the lookup.
INSTANTIATE_TEST_SUITE_P(Table, MissingLevelTest,
                         ::testing::Values(MissingCase{"Empty", {}, 0},
                                           MissingCase{"EmptyLaterLevel", {}, 3},
                                           MissingCase{"GapInKeys", {0, 5}, 1}),
                         [](const auto& c) { return std::string(c.param.name); });

// --- start and steps -----------------------------------------------------------------------------

class LevelFlowTest : public LevelFixture {};

TEST_F(LevelFlowTest, StartShowsStepZeroPlaysAndReportsTheStart) {
    struct Probe {
        LevelFixture* fixture;
        std::vector<std::string> seen;
        void Started() { seen.push_back("started"); }
        void StepShown() { seen.push_back("step"); }
        void StateChanged() { seen.push_back("state"); }
    } probe{this, {}};
    // The handlers are added in a different order from the one expected below, so the recorded
    // sequence can only come from the order in which the events are raised.
    GameManager::OnStepUpdate().Add<&Probe::StepShown>(&probe);
    GameManager::OnGameStateChange().Add<&Probe::StateChanged>(&probe);
    GameManager::OnLevelStarted().Add<&Probe::Started>(&probe);

    Load({.steps = 4});

    // The step event appears once although the start shows step 0 twice. Listeners to the started
    // event can rely on the step and the Playing state being set already.
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"step", "state", "started"}));
    EXPECT_TRUE(Level().Node().ActiveSelf());
    EXPECT_EQ(Game().Step, 0);
    EXPECT_EQ(ShownSteps(), Only(0, 4));
    EXPECT_EQ(Game().GameState(), GameStates::Playing);
    EXPECT_EQ(Camera(), CameraStates::Start);
    EXPECT_EQ(engine.Time().TargetFrameRate(), 60);
    EXPECT_EQ(Sdk().CallsTo("analytics", "design_event").size(), 1u);
    EXPECT_EQ(Sdk().CallsTo("analytics", "design_event")[0].args["eventId"], "level_start :1");
    GameManager::OnStepUpdate().Remove<&Probe::StepShown>(&probe);
    GameManager::OnGameStateChange().Remove<&Probe::StateChanged>(&probe);
    GameManager::OnLevelStarted().Remove<&Probe::Started>(&probe);
}

TEST_F(LevelFlowTest, UpdateStepShowsOnlyThatStepAndPunchesEveryStepNode) {
    Load({.steps = 5});
    // Fifty frames of 0.01 s make half a second. Tweens still running from the start would spoil
    // the counts taken after the update.
    Frames(50); // the start's punches are over
    for (const auto& step : Level().m_Steps) {
        ASSERT_EQ(platform::Tweens::CountTweensOf(step->Node()), 0);
    }
    Game().UpdateStep(2);
    EXPECT_EQ(Game().Step, 2);
    EXPECT_EQ(ShownSteps(), Only(2, 5));
    // Hidden steps are punched too: the loop expects one tween on every step's node, not just on
    // that of the step now shown.
    for (const auto& step : Level().m_Steps) {
        EXPECT_EQ(platform::Tweens::CountTweensOf(step->Node()), 1) << step->Node().Name();
    }
    // Without an argument the call moves on by one from the current step, here from 2 to 3.
    Game().UpdateStep();
    EXPECT_EQ(ShownSteps(), Only(3, 5));
}

TEST_F(LevelFlowTest, StepGroupsRestAtTheirAuthoredScaleAfterTheStartShowsStepZeroTwice) {
    Load({.steps = 3});
    // The start shows step 0 twice in its frame (the manager's enable hook and UpdateStep(0)),
    // and both punches begin in the first tween step, so set the authored scale before it.
    for (const auto& step : Level().m_Steps) {
        // Two is used rather than one so that a group wrongly reset to unit scale would be noticed
        // as well.
        step->Node().SetLocalScale({2, 2, 2});
    }
    Frames(50);
    for (const auto& step : Level().m_Steps) {
        // If the second punch took its resting scale while the first had already moved the node,
        // the group would settle away from 2. The comparison is made once the punches have ended.
        EXPECT_EQ(step->Node().LocalScale(), (platform::Vec3{2, 2, 2})) << step->Node().Name();
    }
}

TEST_F(LevelFlowTest, WritingTheCurrentStateRaisesNothing) {
    // Loaded before the counter is added, so the start's own change to Playing is not counted.
    Load({.steps = 2});
    struct Counter {
        int count = 0;
        void Count() { ++count; }
    } counter;
    GameManager::OnGameStateChange().Add<&Counter::Count>(&counter);
    // The cases run in order on one level, each starting from the state the one before left.
    // Paused therefore raises once when it is entered from Playing and not at all when it is
    // written again.
    struct Case {
        GameStates state;
        int raises;
    };
    // The level is Playing after its start.
    for (const Case c :
         {Case{GameStates::Playing, 0}, Case{GameStates::Paused, 1}, Case{GameStates::Paused, 0},
          Case{GameStates::Reward, 1}, Case{GameStates::Reward, 0}}) {
        counter.count = 0;
        Game().SetGameState(c.state);
        EXPECT_EQ(Game().GameState(), c.state);
        EXPECT_EQ(counter.count, c.raises) << static_cast<int>(c.state);
    }
    GameManager::OnGameStateChange().Remove<&Counter::Count>(&counter);
}

// A plain test without the level fixture, because it needs to create and destroy an engine of its
// own in each round.
TEST(GameManagerEvents, EachStartsWithOneEmptyHandlerOnAFreshEngine) {
    for (int round = 0; round < 2; ++round) {
        platform::Engine engine;
        for (GameManager::GameEvent* event :
             {&GameManager::OnGameStateChange(), &GameManager::OnLevelLoaded(),
              &GameManager::OnLevelComplete(), &GameManager::OnLevelFailed(),
              &GameManager::OnLevelStarted(), &GameManager::OnStepUpdate()}) {
            // In the second round this also shows that the listener added at the end of the first
            // round has gone.
            EXPECT_EQ(event->Count(), 1u);
            event->Raise(); // raising the empty handler does nothing
        }
        struct Listener {
            void Heard() {}
        } listener;
        // Deliberately left registered when the round ends; removing it here would leave the next
        // round nothing to prove.
        GameManager::OnStepUpdate().Add<&Listener::Heard>(&listener);
        EXPECT_EQ(GameManager::OnStepUpdate().Count(), 2u) << "the next engine starts afresh";
    }
}

// --- completion ----------------------------------------------------------------------------------

// What each stage of the completion sees of the ones before it.
struct CompletionProbe {
    // Must point to a CompletionTest, since Look casts it down to that type without a check.
    LevelFixture* fixture;
    // A snapshot of values taken while an event is being raised. By the time the test checks them
    // the completion has run to its end, so reading the live values then would show only the final
    // state.
    struct Seen {
        std::string when;
        int storedLevel;
        GameStates state;
        CameraStates camera;
        bool logged;
        std::size_t haptics;
        // Counts every progression call so far, including the one made by the level's start, so 1
        // means that the finish is not yet reported.
        std::size_t finishReports;
    };
    std::vector<Seen> seen;
    int completions = 0;

    // Defined below CompletionTest, because its body needs that class to be complete.
    void Look(std::string when);
    void StateChanged() { Look("state"); }
    void Completed() {
        ++completions;
        Look("complete");
    }
};

class CompletionTest : public LevelFixture {
protected:
    int Stored() { return StoredLevel(); }
    CompletionProbe probe{this, {}, 0};
    // The log and Stored() are protected, and friendship opens them only through a CompletionTest,
    // which is why Look casts the fixture pointer before using it.
    friend struct CompletionProbe;
};

void CompletionProbe::Look(std::string when) {
    auto& f = static_cast<CompletionTest&>(*fixture);
    platform::Recorder& sdk = platform::Reporting::Current().GetRecorder();
    seen.push_back({std::move(when), f.Stored(), GameManager::Instance()->GameState(),
                    CameraManager::Instance()->CameraState(), f.log.Contains("LevelComplete"),
                    sdk.CallsTo("haptics", "play").size(),
                    sdk.CallsTo("analytics", "progression").size()});
}

TEST_F(CompletionTest, PassingTheLastStepCompletesTheLevelInOrder) {
    Load({.steps = 3, .storedLevel = 6});
    // Added after Load, so the probe holds only what the completion raises and not the start's
    // state change.
    GameManager::OnGameStateChange().Add<&CompletionProbe::StateChanged>(&probe);
    GameManager::OnLevelComplete().Add<&CompletionProbe::Completed>(&probe);
    // Marks where the completion's own calls will begin in the recorder, after those made by the
    // start.
    const std::size_t callsBefore = Sdk().Calls().size();

    // With three steps the level begins at 0, and two updates lead to step 2, the last one.
    // Showing the last step completes nothing; the third update, to step 3, does.
    Game().UpdateStep();
    Game().UpdateStep();
    EXPECT_EQ(ShownSteps(), Only(2, 3));
    EXPECT_TRUE(probe.seen.empty());
    Game().UpdateStep();

    ASSERT_EQ(probe.seen.size(), 2u);
    const auto& state = probe.seen[0];
    EXPECT_EQ(state.storedLevel, 7) << "the stored level advances first";
    EXPECT_EQ(state.state, GameStates::GameComplete);
    // The listener to the state change still finds the start framing, so code that needs the
    // winning camera has to listen to the completion event instead.
    EXPECT_EQ(state.camera, CameraStates::Start) << "the camera moves after the state";
    const auto& complete = probe.seen[1];
    EXPECT_EQ(complete.camera, CameraStates::WinLevel);
    EXPECT_TRUE(complete.logged) << "logged before the event";
    EXPECT_EQ(complete.haptics, 0u) << "the haptic follows the event";
    EXPECT_EQ(complete.finishReports, 1u) << "only the start's progression so far";

    // After the event: the success haptic, then the completion report.
    const std::vector<platform::SdkCall>& calls = Sdk().Calls();
    // Guards the two indexed reads below, at callsBefore and the place after it.
    ASSERT_GT(calls.size(), callsBefore + 1);
    EXPECT_EQ(calls[callsBefore].sdk, "haptics");
    EXPECT_EQ(calls[callsBefore].args["kind"], static_cast<int>(platform::HapticKind::Success));
    EXPECT_EQ(calls[callsBefore + 1].sdk, "analytics");
    EXPECT_EQ(calls[callsBefore + 1].call, "progression");
    EXPECT_EQ(Sdk().CallsTo("analytics", "design_event").back().args["eventId"],
              "level_finished :1");
    EXPECT_EQ(log.CountText("LevelComplete"), 1u);
    // The high score takes the level number after the advance, 7, and not the 6 that was played.
    EXPECT_EQ(engine.Prefs().GetInt(StorageManager::kHighScoreLevelKey, 0), 7);

    GameManager::OnGameStateChange().Remove<&CompletionProbe::StateChanged>(&probe);
    GameManager::OnLevelComplete().Remove<&CompletionProbe::Completed>(&probe);
}

TEST_F(CompletionTest, UpdatesPastTheLastStepAfterCompletionChangeNothing) {
    Load({.steps = 2});
    GameManager::OnLevelComplete().Add<&CompletionProbe::Completed>(&probe);
    // Two steps have indices 0 and 1, so jumping to 2 passes the last one and completes the level
    // at once.
    Game().UpdateStep(2);
    ASSERT_EQ(probe.completions, 1);
    // Taken after the completion, so its own haptic, reports and log lines are part of the
    // baseline and anything beyond it is a repeat.
    const std::size_t calls = Sdk().Calls().size();
    const std::size_t lines = log.Entries().size();

    Game().UpdateStep();
    Game().UpdateStep(2);
    input.PressKey(Key::X);
    Frames(1);
    input.ReleaseKey(Key::X);
    // Sixty frames are 0.6 s, enough for the debug key's delay of 0.5 s to run out.
    Frames(60); // the debug key's delayed advance runs

    // The step number still moves after completion: 2 goes to 3, the explicit call puts it back to
    // 2, and the debug key's advance makes it 3 again. What must not repeat is the completion.
    EXPECT_EQ(Game().Step, 3);
    EXPECT_EQ(probe.completions, 1);
    EXPECT_EQ(StoredLevel(), 1);
    EXPECT_EQ(Sdk().Calls().size(), calls) << "no second haptic, no second finish report";
    EXPECT_EQ(log.Entries().size(), lines) << "nothing new in the log";
    EXPECT_EQ(Game().GameState(), GameStates::GameComplete);
    GameManager::OnLevelComplete().Remove<&CompletionProbe::Completed>(&probe);
}

// A stored level that cannot go up by one (negative, or the largest int) is played by its
// non-negative remainder, said once, and left in the saves until the level is completed; the
// count then goes on from the level played, so the letters still come in their order.
TEST_F(CompletionTest, ALevelCountThatCannotGoUpByOneGoesOnFromTheLevelPlayed) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int stored;
        int key;
        int storedAfter;
        int nextKey;
        std::size_t warnings;
    };
    // The largest int plays key 23 and cannot be raised, so 24 is stored. One below it also has
    // room to go up, so it becomes the largest int and the next key is 23. Stored -5 plays 21 and
    // continues at 22. A negative level warns once across both loads, because the value stored on
    // completion is no longer negative.
    for (const Case& c : {Case{kMax, 23, 24, 24, 0}, Case{kMax - 1, 22, kMax, 23, 0},
                          Case{-5, 21, 22, 22, 1}, Case{kMin, 2, 3, 3, 1}, Case{6, 6, 7, 7, 0}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        std::vector<int> keys;
        for (int k = 0; k < 26; ++k) {
            keys.push_back(k);
        }
        // All cases share one engine, so the log is emptied and the saves are replaced; otherwise
        // warnings and stored values from one case would leak into the next.
        log.Clear();
        engine.SetPrefs(std::make_unique<platform::PrefsStore>(
            std::make_unique<platform::MemoryPrefsBackend>()));
        Load({.steps = 2, .tableKeys = keys, .storedLevel = c.stored});
        EXPECT_EQ(Level().CurrentLevelKey(), c.key);
        EXPECT_EQ(StoredLevel(), c.stored) << "left as it is until the level is completed";
        Game().UpdateStep(2);
        EXPECT_EQ(StoredLevel(), c.storedAfter);
        Game().RestartLevel();
        // The restart has taken effect after one frame. Level() is called afresh afterwards
        // because the reloaded scene has its own step manager, and a reference kept from before
        // would point to the old one.
        Frames(1);
        EXPECT_EQ(Level().CurrentLevelKey(), c.nextKey);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), c.warnings);
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u) << Errors();
    }
}

TEST_F(CompletionTest, ReloadingTheSceneStartsTheNextLevelAndItCanCompleteAgain) {
    Load({.steps = 2, .tableKeys = {0, 1, 2}});
    // Completes the two-step level in one call, which moves the stored level from 0 to 1.
    Game().UpdateStep(2);
    ASSERT_EQ(StoredLevel(), 1);
    Game().RestartLevel();
    Frames(1);
    EXPECT_EQ(Level().CurrentLevelKey(), 1);
    EXPECT_EQ(Game().GameState(), GameStates::Playing);
    EXPECT_EQ(Game().Step, 0);
    EXPECT_EQ(Camera(), CameraStates::Start);
    // The guard against a second completion must be cleared by the new start; if it stayed set,
    // this call would leave the stored level at 1.
    Game().UpdateStep(2);
    EXPECT_EQ(StoredLevel(), 2);
    EXPECT_EQ(log.CountText("LevelComplete"), 2u);
}

TEST_F(CompletionTest, FailingSetsGameOverFramesFailurePlaysTheFailureHapticAndReportsNothing) {
    Load({.steps = 3});
    struct Counter {
        int count = 0;
        void Count() { ++count; }
    } failed;
    GameManager::OnLevelFailed().Add<&Counter::Count>(&failed);
    const std::size_t calls = Sdk().Calls().size();

    Game().LevelFailed();

    EXPECT_EQ(Game().GameState(), GameStates::GameOver);
    EXPECT_EQ(Camera(), CameraStates::FailLevel);
    EXPECT_EQ(failed.count, 1);
    // Exactly one new call, the haptic checked below, so no analytics call was made for the
    // failure.
    ASSERT_EQ(Sdk().Calls().size(), calls + 1);
    EXPECT_EQ(Sdk().Calls().back().sdk, "haptics");
    EXPECT_EQ(Sdk().Calls().back().args["kind"], static_cast<int>(platform::HapticKind::Failure));
    // The stored level stays where it was, so the next start picks the same level again.
    EXPECT_EQ(StoredLevel(), 0);
    GameManager::OnLevelFailed().Remove<&Counter::Count>(&failed);
}

// --- delayed advances ----------------------------------------------------------------------------

TEST_F(LevelFlowTest, DelayedAdvancesWaitTheirGameTimeAndPlayTheStepEffect) {
    // The delay is in seconds of game time and also selects the way the advance is triggered:
    // below 1.0 by the debug key, otherwise by calling UpdateStepWithDelay.
    struct Case {
        const char* what;
        double delay;
    };
    for (const Case c : {Case{"debug key", 0.5}, Case{"after the last piece", 2.0}}) {
        SCOPED_TRACE(c.what);
        Load({.steps = 5});
        Frames(1);
        // Half speed: the delays are game time.
        engine.Time().SetTimeScale(0.5f);
        // Cleared first, so that emission seen below must come from the delayed advance and not
        // from the start.
        Level().m_StepsVFX->Stop();
        if (c.delay < 1.0) {
            input.PressKey(Key::X);
            // The key is held for a whole frame so that the level's update can see the press, and
            // it is released afterwards so that it counts once.
            Frames(1);
            input.ReleaseKey(Key::X);
        } else {
            Level().UpdateStepWithDelay();
            Frames(1);
        }
        EXPECT_TRUE(Level().m_StepsVFX->IsEmitting());
        // At half speed a frame adds 0.005 s of game time, so 0.5 s takes 100 frames and 2.0 s
        // takes 400. Adding 0.5 before the cast rounds to the nearest whole number instead of
        // cutting off a quotient that falls just short.
        const int frames = static_cast<int>(c.delay / (kFrame * 0.5) + 0.5);
        // One frame has already run since the trigger, so for the debug key this brings the total
        // to 99 of 100. The four frames after the check leave room for rounding in the summed
        // time.
        Frames(frames - 2);
        EXPECT_EQ(Game().Step, 0) << "not before its time";
        Frames(4);
        EXPECT_EQ(Game().Step, 1);
        EXPECT_EQ(ShownSteps(), Only(1, 5));
        EXPECT_FALSE(Level().m_StepsVFX->IsEmitting()) << "showing a step stops the effect";
        // The engine and its clock are reused by the next case, which loads its scene at normal
        // speed before slowing it down again.
        engine.Time().SetTimeScale(1.0f);
    }
}

TEST_F(LevelFlowTest, CheckCorrectSelectionComparesColourEyesMouthStoppingAtTheFirstMismatch) {
    Load({.steps = 5});
    // This is the table's own record, so the answers written here are the ones
    // CheckCorrectSelection compares with.
    MeshLevel& level = Level().CurrentLevelData();
    level.CorrectColor = 1;
    level.CorrectEye = 2;
    level.CorrectMouth = 3;
    platform::SceneNode& rows = engine.CreateNode("Rows");
    // Each row starts with item 0 selected, so reading it does not throw before the cases set
    // their own values.
    auto row = [&](const char* name) {
        auto& fixed = engine.CreateNode(name, &rows).AddScript<FixedRow>();
        fixed.selected = 0;
        return &fixed;
    };
    FixedRow& colours = *row("Colours");
    FixedRow& eyes = *row("Eyes");
    FixedRow& mouths = *row("Mouths");
    Game().ColorSelector = &colours;
    Game().EyesSelector = &eyes;
    Game().MouthSelector = &mouths;
    struct Case {
        int colour, eye, mouth;
        bool correct;
    };
    // After the full match, each case has exactly one wrong part, so every comparison is shown to
    // matter on its own.
    for (const Case c :
         {Case{1, 2, 3, true}, Case{1, 0, 3, false}, Case{0, 2, 3, false}, Case{1, 2, 0, false}}) {
        colours.selected = c.colour;
        eyes.selected = c.eye;
        mouths.selected = c.mouth;
        EXPECT_EQ(Level().CheckCorrectSelection(), c.correct)
            << c.colour << ", " << c.eye << ", " << c.mouth;
    }
    // The getters return the rows' selections from the last case, 1, 2 and 0, even though that
    // combination was judged wrong.
    EXPECT_EQ(Game().SelectedColor(), 1);
    EXPECT_EQ(Game().SelectedEye(), 2);
    EXPECT_EQ(Game().SelectedMouth(), 0);

    // A wrong colour decides before the eyes row is read; a missing row is only reached after.
    Game().EyesSelector = nullptr;
    colours.selected = 0;
    EXPECT_FALSE(Level().CheckCorrectSelection());
    colours.selected = 1;
    // With the colour right the check goes on to the eyes row, which is now null, and this ends in
    // an exception rather than in a false result.
    EXPECT_THROW(Level().CheckCorrectSelection(), platform::MissingReferenceError);
}

TEST_F(LevelFlowTest, SelectionsReadThroughRowsThatAreMissingOrUnselectedAreMissingReferences) {
    Load({.steps = 5});
    // The fixture builds the game manager without any selector rows, so all three start out
    // missing.
    EXPECT_THROW(Game().SelectedColor(), platform::MissingReferenceError) << "no row";
    platform::SceneNode& node = engine.CreateNode("Eyes");
    // The row is attached but its selection is left empty, so here the error comes from the row
    // itself.
    Game().EyesSelector = &node.AddScript<FixedRow>();
    EXPECT_THROW(Game().SelectedEye(), platform::MissingReferenceError) << "nothing selected";
    EXPECT_THROW(Game().SelectedMouth(), platform::MissingReferenceError);
}

} // namespace
} // namespace gameflow::testing
