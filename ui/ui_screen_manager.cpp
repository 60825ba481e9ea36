// Switching screens and forwarding the shown screen's step completions.
#include "ui/ui_screen_manager.h"

#include "platform/log/log.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"
#include "ui/ui_screen.h"
#include "ui/ui_screen_step.h"
#include "ui/ui_screen_steps_manager.h"

namespace ui {

void UIScreenManager::OnCreate() {
    InitScreens();
}

void UIScreenManager::OnDestroyed() {
    for (auto& [type, screen] : uiScreens) {
        // Screens may be destroyed before the manager, so each handle is tested.
        if (UIScreen* alive = screen.Get()) {
            alive->OnCompleteStep.Remove<&UIScreenManager::OnCompleteStep>(this);
        }
    }
}

// Copies each table key into its screen, because ShowScreen and HideCurrentScreen later use
// screenType to find the entry again. The nodes are switched off directly and not through
// HideScreen, so no hide event is raised and isHided stays false.
void UIScreenManager::InitScreens() {
    for (auto& [type, screen] : uiScreens) {
        screen->screenType = type;
        screen->InitScreen();
        screen->Node().SetActive(false);
    }
}

bool UIScreenManager::CheckScreenExist(UIScreenType type) {
    if (uiScreens.ContainsKey(type)) {
        return true;
    }
    platform::Log::Warning(kMissingScreenWarning);
    return false;
}

void UIScreenManager::ShowScreen(UIScreenType type) {
    if (UIScreen* current = currentScreen.Get();
        current != nullptr && current->screenType != type) {
        // The step is hidden while its screen is still active and subscribed; the screen follows.
        current->stepManager->HideCurrentStep();
        HideScreen(current->screenType);
    }
    if (!CheckScreenExist(type)) {
        return;
    }
    currentScreen = uiScreens.At(type);
    UIScreen& screen = *currentScreen;
    // Two flow entries in a row on the same screen end here the second time: the screen stays up,
    // is not subscribed twice, and only its step changes.
    if (screen.isShowed) {
        return;
    }
    screen.ShowScreen();
    screen.OnCompleteStep.Add<&UIScreenManager::OnCompleteStep>(this);
    OnShowScreen.Raise(*this);
}

void UIScreenManager::HideScreen(UIScreenType type) {
    if (!CheckScreenExist(type)) {
        return;
    }
    UIScreen& screen = *uiScreens.At(type);
    if (!screen.isShowed) {
        return;
    }
    screen.HideScreen();
    screen.OnCompleteStep.Remove<&UIScreenManager::OnCompleteStep>(this);
    OnHideScreen.Raise(*this);
}

// currentScreen keeps pointing at the hidden screen. Showing the same type again still works,
// because ShowScreen then finds isShowed false.
void UIScreenManager::HideCurrentScreen() {
    if (UIScreen* current = currentScreen.Get()) {
        HideScreen(current->screenType);
    }
}

void UIScreenManager::ShowScreenStep(UIScreenType _screenType, UIScreenStep* _step) {
    // A null step stops everything, including the switch of screen, so the screen shown before
    // stays.
    if (_step == nullptr || !CheckScreenExist(_screenType)) {
        return;
    }
    ShowScreen(_screenType);
    currentScreen->stepManager->ShowStep(*_step);
}

UIScreenStep* UIScreenManager::GetUIScreenStep(UIScreenType _screenType, int _stepIndex) {
    if (!CheckScreenExist(_screenType)) {
        return nullptr;
    }
    const std::vector<platform::Handle<UIScreenStep>>& steps =
        uiScreens.At(_screenType)->stepManager->uiSteps;
    // Steps are counted from 1: with three steps, 1 gives entry 0 and 3 gives entry 2, while 0 and
    // 4 throw. An unknown screen returns null with a warning instead.
    const int entry = _stepIndex - 1;
    if (entry < 0 || static_cast<std::size_t>(entry) >= steps.size()) {
        throw platform::IndexOutOfRangeError("step " + std::to_string(_stepIndex) + " of " +
                                             std::to_string(steps.size()) + " (counted from 1)");
    }
    return steps[static_cast<std::size_t>(entry)].Get();
}

void UIScreenManager::OnCompleteStep(UIScreen& /*screen*/) {
    OnScreenCompleteStep.Raise(*this);
}

// Calls the screens directly, so currentScreen does not change, the manager raises no event of its
// own and does not subscribe to their completions.
void UIScreenManager::ShowAllScreen() {
    for (auto& [type, screen] : uiScreens) {
        screen->ShowScreen();
    }
}

void UIScreenManager::HideAllScreen() {
    for (auto& [type, screen] : uiScreens) {
        screen->HideScreen();
    }
}

void UIScreenManager::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "uiScreens", uiScreens);
    // Which screen is current is run-time state set by ShowScreen, so it is not stored.
    platform::Field(visitor, "currentScreen", currentScreen, platform::FieldStore::Transient);
}

} // namespace ui
