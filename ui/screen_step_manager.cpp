// Walking the flow, the end screen's timer, and the shared tap area and black overlay.
#include "ui/screen_step_manager.h"

#include "motion/node_script_extensions.h"
#include "motion/vexmor_tools.h"
#include "platform/log/log.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"
#include "ui/game_step_manager.h"
#include "ui/progress_manager.h"
#include "ui/ui_screen.h"
#include "ui/ui_screen_manager.h"
#include "ui/ui_screen_steps_manager.h"

#include <string>

namespace ui {

using VexmorLibrary::Core::VexmorTools;

// Subscribes before the first frame, so the listener is in place when the first entry is shown.
void ScreenStepManager::OnAwakeEvent() {
    // The member has the same name as the class and hides it inside this scope, so the type has to
    // be written with its namespace.
    UIScreenManager = Node().GetScript<ui::UIScreenManager>();
    UIScreenManager->OnScreenCompleteStep.Add<&ScreenStepManager::OnUICompleteScreenStep>(this);
    gameStepManager = Node().GetScript<ui::GameStepManager>();
    // One before the first entry: the first ShowNextScreenStep adds 1 and arrives at entry 0.
    m_iCurrentStepIndex = -1;
    DisableInteractScreen();
}

void ScreenStepManager::OnBeforeFirstFrame() {
    Singleton::OnBeforeFirstFrame();
    isStarted = true;
    ShowNextScreenStep();
}

void ScreenStepManager::OnDestroyed() {
    // The UI screen manager may be destroyed before this script, so its handle is tested before
    // the listener is removed.
    if (ui::UIScreenManager* manager = UIScreenManager.Get()) {
        manager->OnScreenCompleteStep.Remove<&ScreenStepManager::OnUICompleteScreenStep>(this);
    }
    Singleton::OnDestroyed();
}

void ScreenStepManager::ShowNextScreenStep() {
    const std::size_t next = static_cast<std::size_t>(m_iCurrentStepIndex + 1);
    if (next >= screenSteps.size()) {
        platform::Log::Warning("ScreenStepManager on " + Node().Name() +
                               (screenSteps.empty() ? std::string(" has no screen steps")
                                                    : ": no screen step after entry " +
                                                          std::to_string(m_iCurrentStepIndex) +
                                                          ", the flow stays where it is"));
        return;
    }
    m_iCurrentStepIndex += 1;
    const ScreenStep& entry = screenSteps[next];
    ShowEntry(entry);
    if (entry.screenType == UIScreenType::end) {
        ProgressManager& progress = *ProgressManager::Instance();
        // The saved counts may not be loaded yet if the progression's own first frame is still
        // to come.
        progress.EnsureProgressionLoaded();
        if (progress.allItemsAreUnlocked != 1) {
            // A player who completes the end screen's step first cancels it (see
            // OnUICompleteScreenStep), or it would skip the entry the player has just reached.
            StopRoutine(m_endScreenTimer);
            m_endScreenTimer = StartRoutine(NodeScriptExtensions::ExecuteAfterTime(
                [this] {
                    m_endScreenTimer = {};
                    ShowNextScreenStep();
                },
                kEndScreenDelay));
        }
    }
}

// Unlike ShowNextScreenStep, which warns and stays put, an index outside the list throws. The
// negative case is tested before the cast, which would turn it into a huge unsigned value.
void ScreenStepManager::ShowScreenStep(int _screenStepIndex) {
    if (_screenStepIndex < 0 || static_cast<std::size_t>(_screenStepIndex) >= screenSteps.size()) {
        throw platform::IndexOutOfRangeError("screen step " + std::to_string(_screenStepIndex) +
                                             " of " + std::to_string(screenSteps.size()));
    }
    ShowEntry(screenSteps[static_cast<std::size_t>(_screenStepIndex)]);
}

void ScreenStepManager::ShowEntry(const ScreenStep& entry) {
    UIScreenManager->ShowScreenStep(entry.screenType, entry.uiScreenStep.Get());
    // A screen missing from the table has been reported by the screen manager; with no screen
    // shown yet there is no UI step, and the scene-side step is shown all the same.
    UIScreenStep* shown = nullptr;
    if (UIScreen* screen = UIScreenManager->currentScreen.Get()) {
        shown = screen->stepManager->currentStep.Get();
    }
    gameStepManager->ShowStep(entry.gameScreenStep.Get(), shown);
}

void ScreenStepManager::OnUICompleteScreenStep(ui::UIScreenManager& /*manager*/) {
    // The player has acted on the shown entry: the end screen's timer, if it is still waiting,
    // would now skip the next one.
    StopRoutine(m_endScreenTimer);
    m_endScreenTimer = {};
    if (static_cast<std::size_t>(m_iCurrentStepIndex + 1) != screenSteps.size()) {
        ShowNextScreenStep();
    } else {
        isCompleted = true;
        OnFlowCompleted.Raise();
    }
}

void ScreenStepManager::FadeInBlackScreen(float _duration) {
    VexmorTools::ColorImageUI(blackScreen->Node(), platform::Rgba{0.0f, 0.0f, 0.0f, 1.0f},
                              _duration, 0.0f, {},
                              [self = platform::Handle<ScreenStepManager>(this)] {
                                  if (self) {
                                      self->OnBlackScreenFadeInComplete.Raise();
                                  }
                              });
}

void ScreenStepManager::FadeOutBlackScreen(float _duration) {
    // The target is black with zero alpha, so an overlay that is already black keeps its colour
    // and only turns transparent.
    VexmorTools::ColorImageUI(blackScreen->Node(), platform::Rgba{0.0f, 0.0f, 0.0f, 0.0f},
                              _duration, 0.0f, {},
                              [self = platform::Handle<ScreenStepManager>(this)] {
                                  if (self) {
                                      self->OnBlackScreenFadeOutComplete.Raise();
                                  }
                              });
}

void ScreenStepManager::EnableInteractScreen() {
    interactScreen->Node().SetActive(true);
}

void ScreenStepManager::DisableInteractScreen() {
    interactScreen->Node().SetActive(false);
}

void ScreenStepManager::VisitFields(platform::FieldVisitor& visitor) {
    Singleton::VisitFields(visitor);
    platform::Field(visitor, "interactScreen", interactScreen);
    platform::Field(visitor, "blackScreen", blackScreen);
    platform::Field(visitor, "screenSteps", screenSteps);
    platform::Field(visitor, "isStarted", isStarted);
    platform::Field(visitor, "isCompleted", isCompleted);
    // The two managers are looked up again in OnAwakeEvent, so their handles are not stored.
    platform::Field(visitor, "UIScreenManager", UIScreenManager, platform::FieldStore::Transient);
    platform::Field(visitor, "gameStepManager", gameStepManager, platform::FieldStore::Transient);
    platform::Field(visitor, "m_iCurrentStepIndex", m_iCurrentStepIndex);
}

} // namespace ui
