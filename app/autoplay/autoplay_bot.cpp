#include "app/autoplay/autoplay_bot.h"

#include "app/autoplay/level_targets.h"
#include "app/autoplay/screen_targets.h"
#include "app/autoplay/step_play.h"
#include "crafting/object_spawner.h"
#include "gameflow/game_manager.h"
#include "gameflow/game_states.h"
#include "gameflow/step.h"
#include "gameflow/step_manager.h"
#include "gameflow/storage_manager.h"

#include <cctype>

namespace tuft::autoplay {

namespace {

// "a_start" -> "A": the baker names a letter's start surface after its glyph.
std::string LabelOf(gameflow::StepManager& level) {
    const gameflow::MeshLevel& data = level.CurrentLevelData();
    std::string name = data.Grass ? data.Grass->Name() : std::string();
    constexpr std::string_view kSuffix = "_start";
    if (name.size() > kSuffix.size() && name.ends_with(kSuffix)) {
        name.resize(name.size() - kSuffix.size());
    }
    if (name.size() == 1) {
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return name.empty() ? "level " + std::to_string(level.CurrentLevelKey()) : name;
}

std::string StepName(gameflow::GameManager& game, int step) {
    gameflow::StepManager* level = game.CurrentLevel.Get();
    if (level != nullptr && step >= 0 && static_cast<std::size_t>(step) < level->m_Steps.size()) {
        if (const gameflow::Step* s = level->m_Steps[static_cast<std::size_t>(step)].Get()) {
            return s->Node().Name();
        }
    }
    return "step " + std::to_string(step);
}

} // namespace

AutoplayBot::AutoplayBot(platform::Engine& engine, platform::ScriptedSource& input, int levels,
                         AutoplayListener* listener)
    : m_engine(engine), m_finger(input), m_levelsWanted(levels), m_listener(listener) {
    if (m_levelsWanted <= 0) {
        m_phase = Phase::Done;
    }
}

double AutoplayBot::LevelSeconds() const {
    if (m_levels.empty()) {
        return 0.0;
    }
    return m_engine.Time().GameTime() - m_levelStart;
}

std::string AutoplayBot::StepLabel() const {
    const StepRecord& step = m_levels.back().steps.back();
    return "step " + std::to_string(step.index) + " (" + step.name + ")";
}

std::string AutoplayBot::Waiting() const {
    switch (m_phase) {
    case Phase::WaitingForLevel:
        return "the level to start";
    case Phase::Playing:
        if (m_playIndex < m_plays.size()) {
            return std::string(m_plays[m_playIndex]->Waiting());
        }
        return m_levels.back().steps.empty() ? "the level's first step"
                                             : StepLabel() + " to advance";
    case Phase::WaitingForWinScreen:
        return "the win screen";
    case Phase::WaitingForReload:
        return "the next level after the win screen";
    case Phase::Done:
        break;
    }
    return "nothing";
}

void AutoplayBot::Act() {
    ++m_frames;
    switch (m_phase) {
    case Phase::WaitingForLevel:
    case Phase::WaitingForReload:
        WaitForLevel();
        break;
    case Phase::Playing:
        Play();
        break;
    case Phase::WaitingForWinScreen:
        WaitForWinScreen();
        break;
    case Phase::Done:
        return;
    }
    if (m_inLevel) {
        Current().frames = m_frames - m_levelStartFrame;
        Current().gameSeconds = LevelSeconds();
    }
}

void AutoplayBot::WaitForLevel() {
    if (m_phase == Phase::WaitingForReload &&
        m_engine.Time().GameTime() - m_tappedAt >= kTapRetrySeconds && m_game) {
        // The tap did not take: the old scene is still there, so try the button again.
        m_phase = Phase::WaitingForWinScreen;
        return;
    }
    gameflow::GameManager* game = m_engine.FindScript<gameflow::GameManager>();
    if (game == nullptr || game == m_game.Get() ||
        game->GameState() != gameflow::GameStates::Playing || game->IsLevelCompleted() ||
        !game->CurrentLevel || !game->CurrentLevel->HasCurrentLevelData()) {
        return;
    }
    m_game = game;
    m_levels.emplace_back();
    // The stored number, not the table key it selects: level 27 is the second letter again.
    Current().storedLevel = m_engine.Prefs().GetInt(gameflow::StorageManager::kCurrentLevelKey, 0);
    Current().label = LabelOf(*game->CurrentLevel);
    m_levelStart = m_engine.Time().GameTime();
    // This frame's look counts as the level's first frame.
    m_levelStartFrame = m_frames - 1;
    m_step = -1;
    m_plays.clear();
    m_playIndex = 0;
    m_phase = Phase::Playing;
    m_inLevel = true;
    if (m_listener != nullptr) {
        m_listener->LevelStarted(Current());
    }
    Play();
}

void AutoplayBot::StartStep(gameflow::GameManager& game, int step) {
    m_step = step;
    StepRecord record;
    record.index = step;
    record.name = StepName(game, step);
    record.startedSeconds = LevelSeconds();
    m_plays = PlanStep(step, game.CurrentLevel->CurrentLevelData());
    m_playIndex = 0;
    for (const auto& play : m_plays) {
        record.keyed = record.keyed || play->Keyed();
    }
    Current().steps.push_back(record);
    if (record.keyed && m_listener != nullptr) {
        m_listener->StepPassedWithKey(Current(), record.name);
    }
}

void AutoplayBot::LookForWinning(gameflow::GameManager& game) {
    if (Current().winningShown) {
        return;
    }
    const auto* spawner = dynamic_cast<const crafting::ObjectSpawner*>(game.m_ObjectSpawner.Get());
    if (spawner != nullptr && spawner->Winning && spawner->Winning->ActiveInHierarchy()) {
        Current().winningShown = true;
    }
}

void AutoplayBot::Play() {
    gameflow::GameManager* game = m_game.Get();
    if (game == nullptr) {
        Fail("the level's scene went away while it was played");
        return;
    }
    LookForWinning(*game);
    const double now = LevelSeconds();
    if (game->IsLevelCompleted() || game->Step != m_step) {
        if (m_step >= 0) {
            if (m_playIndex < m_plays.size()) {
                Fail(StepLabel() + " advanced before the bot had played it");
                return;
            }
            CurrentStep().advancedSeconds = now;
            if (m_step == kFeltStep && Current().feltSeconds >= 0.0) {
                Current().feltAdvanceDelay = now - Current().feltSeconds;
            }
            if (m_step == kTrimStep && !CurrentStep().keyed) {
                Current().trimSeconds = now - CurrentStep().startedSeconds;
            }
        }
        if (game->IsLevelCompleted()) {
            m_finger.Release();
            m_plays.clear();
            Current().completed = true;
            m_completedAt = now;
            m_nextTap.Reset();
            m_phase = Phase::WaitingForWinScreen;
            WaitForWinScreen();
            return;
        }
        StartStep(*game, game->Step);
    }
    if (game->GameState() == gameflow::GameStates::GameOver) {
        Fail("the level failed");
        return;
    }
    if (m_playIndex >= m_plays.size()) {
        if (now - m_playedAt > kMaxAdvanceSeconds) {
            Fail(StepLabel() + " did not advance within " +
                 std::to_string(static_cast<int>(kMaxAdvanceSeconds)) +
                 " s after the bot had played it");
        }
        return;
    }
    BotContext context{m_engine, m_finger, *game, Current(), m_listener, now};
    StepPlay& play = *m_plays[m_playIndex];
    switch (play.Act(context)) {
    case StepPlay::Progress::Playing:
        return;
    case StepPlay::Progress::Failed:
        Fail(StepLabel() + ": " + play.Failure());
        return;
    case StepPlay::Progress::Done:
        break;
    }
    if (++m_playIndex == m_plays.size()) {
        m_playedAt = now;
        CurrentStep().playedSeconds = now;
    }
}

void AutoplayBot::WaitForWinScreen() {
    gameflow::GameManager* game = m_game.Get();
    if (game != nullptr && m_inLevel) {
        LookForWinning(*game);
    }
    const platform::SceneNode* next = NextLevelButton(m_engine);
    if (m_inLevel) {
        if (next == nullptr || !TouchPointOf(m_engine, *next)) {
            if (LevelSeconds() - m_completedAt > kMaxWinScreenSeconds) {
                Fail("the win screen did not come up within " +
                     std::to_string(static_cast<int>(kMaxWinScreenSeconds)) +
                     " s after the level completed");
            }
            return;
        }
        Current().winScreenShown = true;
        EndLevel();
        if (static_cast<int>(m_levels.size()) >= m_levelsWanted) {
            m_phase = Phase::Done;
            return;
        }
    }
    if (game == nullptr) {
        // The scene is already going: the next level is on its way.
        m_phase = Phase::WaitingForReload;
        return;
    }
    BotContext context{m_engine, m_finger, *game, Current(), m_listener, LevelSeconds()};
    if (m_nextTap.Act(context, next, "next") == ElementTap::State::Released) {
        m_tappedAt = m_engine.Time().GameTime();
        m_phase = Phase::WaitingForReload;
    }
}

void AutoplayBot::EndLevel() {
    m_inLevel = false;
    Current().frames = m_frames - m_levelStartFrame;
    Current().gameSeconds = LevelSeconds();
    if (m_listener != nullptr) {
        m_listener->LevelFinished(Current());
    }
}

void AutoplayBot::Fail(const std::string& reason) {
    m_finger.Release();
    m_plays.clear();
    if (!m_levels.empty()) {
        Current().failure = reason;
        if (m_inLevel) {
            EndLevel();
        }
    }
    m_phase = Phase::Done;
}

void AutoplayBot::GiveUp(const std::string& reason) {
    if (m_levels.empty()) {
        // Nothing started: record a level that never began, so the reason is not lost.
        m_levels.emplace_back();
    }
    Fail(reason);
}

} // namespace tuft::autoplay
