// A level of the real game played by touch in a test: taps on the rows' items and the validate
// buttons at the screen position their rectangles have, the pieces dragged from the pieces row
// onto the creature where the camera shows it, the felting done by the autoplay bot. Everything
// goes through the scripted input, one frame at a time; nothing calls a game script.
//
// The trim step has no tool in the scene yet, so it is passed with the debug key, as the bot
// passes it. Relies on the game manager's rows, the decoration script and the autoplay bot.
#pragma once

#include "app/autoplay/autoplay_bot.h"
#include "crafting/object_spawner.h"
#include "gameflow/game_manager.h"
#include "gameflow/mesh_level.h"
#include "gameflow/step_manager.h"
#include "platform/camera/camera.h"
#include "platform/input/scripted_source.h"
#include "platform/scene/engine.h"
#include "platform/ui/rect_transform.h"
#include "ui/horizontal_scroller.h"
#include "ui/scroll_item.h"

#include <functional>
#include <string>

namespace tuft::testing_support {

class LevelByTouch {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kFeltStep = 0;
    static constexpr int kTrimStep = 1;
    static constexpr int kEyesStep = 2;
    static constexpr int kMouthStep = 3;
    static constexpr int kDecorateStep = 4;
    static constexpr int kSteps = 5;

    // `afterFrame` runs after every frame (a window's swap, a capture); may be empty.
    LevelByTouch(platform::Engine& engine, platform::ScriptedSource& input,
                 std::function<void()> afterFrame = {})
        : m_engine(engine), m_input(input), m_afterFrame(std::move(afterFrame)) {}

    void Frame() {
        m_engine.Step(kFrame);
        if (m_afterFrame) {
            m_afterFrame();
        }
    }
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            Frame();
        }
    }
    // Frames until `done` holds, at most `seconds` of them; whether it came to hold.
    bool Until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }

    gameflow::GameManager& Game() const { return *gameflow::GameManager::Instance(); }
    const gameflow::MeshLevel& Level() const { return Game().CurrentLevel->CurrentLevelData(); }
    int Step() const { return Game().Step; }
    ui::HorizontalScroller& Row(const platform::Handle<gameflow::ItemRow>& role) const {
        return gameflow::ConcreteScript<ui::HorizontalScroller>(role);
    }
    platform::SceneNode& Node(std::string_view path) const {
        platform::SceneNode* node = m_engine.CurrentScene().Find(path);
        if (node == nullptr) {
            throw std::runtime_error("no node " + std::string(path));
        }
        return *node;
    }

    // The centre of a UI element on screen, in pixels.
    static platform::Vec2 CentreOf(const platform::SceneNode& element) {
        const auto* rect = element.GetScript<platform::RectTransform>();
        return rect != nullptr ? rect->ScreenRect().Center() : platform::Vec2{};
    }
    static platform::Vec2 ScreenOf(const platform::Vec3& world) {
        const platform::Vec3 p = platform::Camera::Main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    void Tap(platform::Vec2 at) {
        m_input.PressPointer(at.x, at.y);
        Frame();
        Frame();
        m_input.ReleasePointer(at.x, at.y);
        Frame();
        Frame();
    }
    void Tap(const platform::SceneNode& element) { Tap(CentreOf(element)); }

    // Taps item `index` of `row` once it is on screen and has taken its looks.
    bool Choose(ui::HorizontalScroller& row, int index, std::string& why) {
        ui::ScrollItem& item = *row.items.at(static_cast<std::size_t>(index));
        if (!Until([&] { return item.Node().ActiveInHierarchy() && item.interactable; }, 5.0)) {
            why = "item " + std::to_string(index) + " of " + row.Node().Name() +
                  " never came on screen unlocked";
            return false;
        }
        Frame();
        Tap(item.Node());
        if (row.m_currentItemSelected.Get() != &item) {
            why = "tapping item " + std::to_string(index) + " of " + row.Node().Name() +
                  " did not select it";
            return false;
        }
        return true;
    }

    // Felts the letter with the bot until the felt step passes.
    bool Felt(std::string& why) {
        autoplay::AutoplayBot bot(m_engine, m_input, 1, nullptr);
        for (int frame = 0; frame < 120 * 60; ++frame) {
            if (Step() != kFeltStep) {
                return true;
            }
            if (bot.Done()) {
                why = "the bot gave up felting: " + bot.Levels().back().failure;
                return false;
            }
            if (bot.Levels().empty() || bot.Levels().back().feltSeconds < 0.0) {
                bot.Act();
            }
            Frame();
        }
        why = "the felt step never passed";
        return false;
    }

    // The trim step, passed with the debug key.
    bool PassTrim(std::string& why) {
        m_input.PressKey(platform::Key::X);
        Frame();
        m_input.ReleaseKey(platform::Key::X);
        if (!Until([&] { return Step() != kTrimStep; }, 3.0)) {
            why = "the trim step never passed";
            return false;
        }
        return true;
    }

    // Taps a choosing step's validate button and waits for the glide to pass the step.
    bool Validate(std::string_view buttonPath, int step, std::string& why) {
        platform::SceneNode& button = Node(buttonPath);
        if (!Until([&] { return button.ActiveInHierarchy(); }, 3.0)) {
            why = std::string(buttonPath) + " never came on screen";
            return false;
        }
        Tap(button);
        if (!Until([&] { return Step() != step; }, 3.0)) {
            why = "tapping " + std::string(buttonPath) + " did not pass the step";
            return false;
        }
        return true;
    }

    // Picks piece `index` in the pieces row and drags it onto the creature at `world` (on the
    // pad), letting go there; tries the release again, as a player would, when it was missed.
    bool PlacePiece(int index, const platform::Vec3& world, std::string& why) {
        ui::HorizontalScroller& row = Row(Game().ObjectSpawner);
        ui::ScrollItem& item = *row.items.at(static_cast<std::size_t>(index));
        if (!Until([&] { return item.Node().ActiveInHierarchy(); }, 5.0)) {
            why = "piece " + std::to_string(index) + " never came on screen";
            return false;
        }
        Frame();
        Tap(item.Node());
        const platform::Vec2 to = ScreenOf(world);
        const platform::Vec2 from = to + platform::Vec2{0.0f, -120.0f};
        for (int attempt = 0; attempt < 4 && item.Node().ActiveSelf(); ++attempt) {
            m_input.PressPointer(from.x, from.y);
            Frame();
            for (int i = 1; i <= 20; ++i) {
                const platform::Vec2 p = from + (to - from) * (static_cast<float>(i) / 20.0f);
                m_input.MovePointer(p.x, p.y);
                Frame();
            }
            m_input.ReleasePointer(to.x, to.y);
            Frame();
            Frame();
        }
        if (item.Node().ActiveSelf()) {
            why = "piece " + std::to_string(index) + " never dropped onto the creature";
            return false;
        }
        return true;
    }

    // Where the eyes and the mouth go on the creature: the face's place on the pad.
    static platform::Vec3 EyesSpot() { return {0.0f, 0.05f, 0.45f}; }
    static platform::Vec3 MouthSpot() { return {0.0f, 0.05f, -0.25f}; }

    // The level up to the decorating step, with the level's own choices: colour, felt, trim,
    // eyes and mouth with their validate buttons. `atEyes` and `atMouth` run once the eyes, and
    // the mouth, are chosen.
    bool PlayToDecorate(std::string& why, const std::function<void()>& atEyes = {},
                        const std::function<void()>& atMouth = {}) {
        if (!Until(
                [&] {
                    return Step() == kFeltStep &&
                           Game().GameState() == gameflow::GameStates::Playing;
                },
                3.0)) {
            why = "the level never started";
            return false;
        }
        const gameflow::MeshLevel& level = Level();
        if (!Choose(Row(Game().ColorSelector), level.CorrectColor, why) || !Felt(why) ||
            !PassTrim(why)) {
            return false;
        }
        if (!Choose(Row(Game().EyesSelector), level.CorrectEye, why)) {
            return false;
        }
        if (atEyes) {
            atEyes();
        }
        if (!Validate("Level/Eyes/EyesUI/ValidateEyes", kEyesStep, why) ||
            !Choose(Row(Game().MouthSelector), level.CorrectMouth, why)) {
            return false;
        }
        if (atMouth) {
            atMouth();
        }
        return Validate("Level/Mouth/MouthUI/ValidateMouth", kMouthStep, why);
    }

    // Both pieces dropped onto the creature's face.
    bool Decorate(std::string& why) {
        return PlacePiece(0, EyesSpot(), why) && PlacePiece(1, MouthSpot(), why);
    }

private:
    platform::Engine& m_engine;
    platform::ScriptedSource& m_input;
    std::function<void()> m_afterFrame;
};

} // namespace tuft::testing_support
