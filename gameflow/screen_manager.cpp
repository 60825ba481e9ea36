// Each screen of the new state opens through its own routine; a routine still waiting when the
// state changes again is left to finish, as players expect a screen that was on its way to show.
#include "gameflow/screen_manager.h"

#include "gameflow/game_manager.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace gameflow {

platform::Handle<ScreenBase> ScreenManager::ScreenByState(GameStates i_State) const {
    for (const auto& screen : m_Screens) {
        if (screen->ScreenState == i_State) {
            return screen;
        }
    }
    return {};
}

GameStates ScreenManager::GameState() const {
    return GameManager::Instance()->GameState();
}

// Closing takes effect within this call, while opening only starts a routine, so the old screens
// are hidden before the new ones appear.
void ScreenManager::UpdateScreenStates() {
    const GameStates state = GameState();
    for (const auto& screen : m_Screens) {
        if (screen->ScreenState == state) {
            OpenScreen(*screen);
        } else {
            CloseScreen(*screen);
        }
    }
}

void ScreenManager::OpenScreen(ScreenBase& i_Screen) {
    // The delay is looked up by the game manager's state, not the screen's own ScreenState. An
    // entry of 1.5 waits 1.5 s; a missing entry gives a null pointer and so 0.
    const float* delay = m_ScreenDelays.TryGetValue(GameState());
    // With several screens in one state, each call overwrites the handle without stopping the
    // routine started before it.
    m_OpenRoutine = StartRoutine(OpenScreenRoutine(delay != nullptr ? *delay : 0.0f,
                                                   platform::Handle<ScreenBase>(&i_Screen)));
}

void ScreenManager::CloseScreen(ScreenBase& i_Screen) {
    i_Screen.Node().SetActive(false);
}

platform::TimedRoutine ScreenManager::OpenScreenRoutine(float i_Delay,
                                                        platform::Handle<ScreenBase> i_Screen) {
    co_await platform::WaitRealSeconds(i_Delay);
    i_Screen->Node().SetActive(true);
    m_OpenRoutine = {};
}

void ScreenManager::OnEnabled() {
    GameManager::OnGameStateChange().Add<&ScreenManager::UpdateScreenStates>(this);
    // The event reports only later changes, so the state already reached must be applied here.
    UpdateScreenStates();
}

void ScreenManager::OnDisabled() {
    Singleton::OnDisabled();
    // Must name the same method and object as the Add in OnEnabled.
    GameManager::OnGameStateChange().Remove<&ScreenManager::UpdateScreenStates>(this);
}

void ScreenManager::VisitFields(platform::FieldVisitor& visitor) {
    Singleton::VisitFields(visitor);
    // m_OpenRoutine is left out because it is run-time state, not authored data.
    platform::Field(visitor, "m_ScreenDelays", m_ScreenDelays);
    platform::Field(visitor, "m_Screens", m_Screens);
}

} // namespace gameflow
