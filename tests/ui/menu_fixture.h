// The menu flow built in code on a 1080 × 1920 screen: a canvas holding the screens (each with
// its steps manager and a steps container), the full-screen tap area and the black overlay above
// them, and the menu-flow node with UIScreenManager, GameStepManager and, when a test asks for
// it, ScreenStepManager. Everything is built under one inactive root and activated at once by
// Start(), as a scene loads: the screens first (their steps are collected), then the managers
// (which hide the screens). Taps go through the engine's UI event system from scripted pointer
// input. A cube with its own renderer serves the scene-side steps. LevelFixture's game scene is
// loaded only by the tests that need a game manager (the step dots).
#pragma once

#include "gameflow/dot.h"
#include "gameflow/progress_bar_custom.h"
#include "gameflow/progress_dots_custom.h"
#include "gameflow/progress_module.h"
#include "platform/input/screen.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/gameflow/level_fixture.h"
#include "tests/ui/row_fixture.h"
#include "ui/game_step_manager.h"
#include "ui/screen_step_manager.h"
#include "ui/ui_screen.h"
#include "ui/ui_screen_manager.h"
#include "ui/ui_screen_step.h"
#include "ui/ui_screen_steps_manager.h"

#include <deque>
#include <string>
#include <type_traits>
#include <vector>

namespace ui::testing {

// A step that writes its showing and hiding to a shared list, so tests see the order of things.
class RecordingStep : public UIScreenStep {
    TUFT_SCRIPT(RecordingStep)
public:
    std::vector<std::string>* record = nullptr;
    void ShowStep() override {
        Note("show " + Node().Name());
        UIScreenStep::ShowStep();
    }
    void HideStep() override {
        Note("hide " + Node().Name());
        UIScreenStep::HideStep();
    }

private:
    void Note(const std::string& what) {
        if (record != nullptr) {
            record->push_back(what);
        }
    }
};

struct ScreenParts {
    UIScreen* screen = nullptr;
    UIScreenStepsManager* steps = nullptr;
    platform::SceneNode* container = nullptr;
};

class MenuFixture : public RowFixture {
protected:
    static constexpr float kWidth = 1080.0f;
    static constexpr float kHeight = 1920.0f;

    MenuFixture() {
        input.SetScreen(platform::ScreenInfo::Whole({1080, 1920}));
        BuildRoot();
    }

    // Loads LevelFixture's game scene (its game manager at step 0) and builds the menu in it.
    void LoadGameFirst() {
        LoadGame();
        BuildRoot();
    }

    // A screen of `type` with an empty steps container; `inTable` false leaves it out of the
    // manager's table.
    template <class Screen = UIScreen>
    ScreenParts& AddScreen(UIScreenType type, bool inTable = true) {
        std::string name = UIScreenTypeName(type) + "Screen";
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        platform::SceneNode& node = engine.CreateNode(name, m_screensParent);
        Stretch(node);
        ScreenParts& parts = m_screens.emplace_back();
        parts.screen = &node.AddScript<Screen>();
        parts.steps = &node.AddScript<UIScreenStepsManager>();
        parts.container = &engine.CreateNode("Steps", &node);
        parts.steps->stepsContainer = parts.container;
        if (inTable) {
            screenManager->uiScreens.Set(type, parts.screen);
        }
        return parts;
    }

    template <class Step = UIScreenStep>
    Step& AddStep(ScreenParts& screen, const std::string& name) {
        platform::SceneNode& node = engine.CreateNode(name, screen.container);
        Stretch(node);
        Step& step = node.AddScript<Step>();
        if constexpr (std::is_same_v<Step, RecordingStep>) {
            step.record = &record;
        }
        return step;
    }

    // The sequencer with its tap area and overlay, walking `entries`.
    ScreenStepManager& AddFlow(std::vector<ScreenStep> entries) {
        flow = &m_flowNode->AddScript<ScreenStepManager>();
        flow->interactScreen = interact;
        flow->blackScreen = black;
        flow->screenSteps = std::move(entries);
        return *flow;
    }

    // A button at (x, y) (its lower-left corner) of 200 × 100 under `parent`.
    UIButton& AddButton(platform::SceneNode& parent, const std::string& name, float x, float y) {
        platform::SceneNode& node = engine.CreateNode(name, &parent);
        auto& rect = node.AddScript<platform::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({x, y});
        rect.SetSizeDelta({200, 100});
        node.AddScript<platform::Image>();
        return node.AddScript<UIButton>();
    }

    // Activates the root: the scene "loads".
    void Start() { m_root->SetActive(true); }

    void Tap(float x, float y) {
        input.PressPointer(x, y);
        Frames(1);
        input.ReleasePointer(x, y);
        Frames(1);
    }
    void TapScreen() { Tap(kWidth / 2.0f, kHeight / 2.0f); }
    void TapButton(const UIButton& button) {
        const auto* rect = button.Node().GetScript<platform::RectTransform>();
        const platform::Vec2 at = rect->AnchoredPosition();
        Tap(at.x + 100.0f, at.y + 50.0f);
    }

    // Steps frames of kFrame until `seconds` of game time have passed.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    float BlackAlpha() const { return black->Color().a; }

    // The warning lines logged since the fixture started.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> lines;
        for (const platform::LogEntry& entry : log.Entries()) {
            if (entry.level == platform::LogLevel::Warning) {
                lines.push_back(entry.text);
            }
        }
        return lines;
    }

    // A cube with its own renderer and material at `position`.
    platform::SceneNode& AddCube(platform::Vec3 position) {
        platform::SceneNode& node = engine.CreateNode("Cube", m_root);
        node.SetPosition(position);
        node.AddScript<platform::MeshRenderer>().SetSharedMaterial(
            &engine.Assets().Create<platform::Material>());
        return node;
    }

    // Where the scene-side steps live.
    platform::SceneNode& SceneStepsParent() { return *m_sceneSteps; }

    std::vector<std::string> record;
    UIScreenManager* screenManager = nullptr;
    GameStepManager* gameSteps = nullptr;
    ScreenStepManager* flow = nullptr;
    UIButton* interact = nullptr;
    platform::Image* black = nullptr;
    platform::SceneNode* menuCanvas = nullptr;

private:
    static void Stretch(platform::SceneNode& node) {
        auto& rect = node.AddScript<platform::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta({0, 0});
    }

    void BuildRoot() {
        m_screens.clear();
        m_root = &engine.CreateNode("Menu");
        m_root->SetActive(false);
        menuCanvas = &engine.CreateNode("MenuCanvas", m_root);
        menuCanvas->AddScript<platform::Canvas>();
        m_screensParent = &engine.CreateNode("Screens", menuCanvas);
        Stretch(*m_screensParent);
        platform::SceneNode& tapArea = engine.CreateNode("InteractScreen", menuCanvas);
        Stretch(tapArea);
        tapArea.AddScript<platform::Image>();
        interact = &tapArea.AddScript<UIButton>();
        platform::SceneNode& overlay = engine.CreateNode("BlackScreen", menuCanvas);
        Stretch(overlay);
        black = &overlay.AddScript<platform::Image>();
        black->SetColor({0, 0, 0, 0});
        black->SetRaycastTarget(false);
        m_sceneSteps = &engine.CreateNode("SceneSteps", m_root);
        m_flowNode = &engine.CreateNode("MenuFlow", m_root);
        screenManager = &m_flowNode->AddScript<UIScreenManager>();
        gameSteps = &m_flowNode->AddScript<GameStepManager>();
        flow = nullptr;
    }

    platform::SceneNode* m_root = nullptr;
    platform::SceneNode* m_screensParent = nullptr;
    platform::SceneNode* m_sceneSteps = nullptr;
    platform::SceneNode* m_flowNode = nullptr;
    // A deque: the parts handed out stay where they are as more screens are added.
    std::deque<ScreenParts> m_screens;
};

} // namespace ui::testing
