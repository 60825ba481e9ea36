// A fresh engine with a captured log, scripted key input and in-memory saves, holding one game
// scene built in code: the game manager first, then an inactive level node carrying the step
// manager, its step groups (two nodes each), the step effect, the surface holders, the outline and
// the reference picture, and a level table whose entries each have their own meshes, sprites and
// vertex list. Loading the scene starts the level. Time advances only through Frames().
#pragma once

#include "gameflow/camera_manager.h"
#include "gameflow/game_manager.h"
#include "gameflow/step.h"
#include "gameflow/step_manager.h"
#include "gameflow/storage_manager.h"
#include "platform/input/scripted_source.h"
#include "platform/log/log.h"
#include "platform/media/particle_emitter.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/media/texture.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/reporting/reporting.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gameflow::testing {

struct LevelShape {
    int steps = 5;
    // The table's keys, in authoring order; each gets its own assets.
    std::vector<int> tableKeys = {0, 1, 2, 3};
    int storedLevel = 0;
};

class LevelFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.01;

    LevelFixture() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
        engine.GetInput().AttachSource(&input);
    }

    // Builds and loads the scene; the level starts as it loads.
    void Load(const LevelShape& shape) {
        engine.Prefs().SetInt(StorageManager::kCurrentLevelKey, shape.storedLevel);
        engine.SetBuildList({{"Game", [this, shape](platform::Engine& e, platform::Scene& s) {
                                  Build(e, s, shape);
                                  return true;
                              }}});
        ASSERT_TRUE(engine.LoadSceneNow(0));
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
        }
    }

    GameManager& Game() { return *GameManager::Instance(); }
    StepManager& Level() { return *Game().CurrentLevel; }
    int StoredLevel() { return engine.Prefs().GetInt(StorageManager::kCurrentLevelKey, -1); }
    CameraStates Camera() { return CameraManager::Instance()->CameraState(); }
    platform::Recorder& Sdk() { return platform::Reporting::Current().GetRecorder(); }

    // Which steps show their nodes (both nodes of a step always agree, checked here).
    std::vector<bool> ShownSteps() {
        std::vector<bool> shown;
        for (const auto& step : Level().m_Steps) {
            const bool first = step->m_StepGameObjects[0]->ActiveSelf();
            EXPECT_EQ(first, step->m_StepGameObjects[1]->ActiveSelf());
            shown.push_back(first);
        }
        return shown;
    }

    // The error lines, for failure messages.
    std::string Errors() const {
        std::string text;
        for (const platform::LogEntry& entry : log.Entries()) {
            if (entry.level == platform::LogLevel::Error) {
                text += entry.text + "\n";
            }
        }
        return text;
    }

    static std::vector<bool> Only(int shown, int steps) {
        std::vector<bool> expected(static_cast<std::size_t>(steps), false);
        expected[static_cast<std::size_t>(shown)] = true;
        return expected;
    }

    platform::LogCapture log;
    platform::ScriptedSource input;
    platform::Engine engine;

private:
    // Holder > rotator > hand > zoom, with a framing for each state the flow sets.
    static void BuildCameraRig(platform::Engine& e, platform::Scene& s) {
        platform::SceneNode& holder = e.CreateNode("CameraRig", s);
        platform::SceneNode& rotator = e.CreateNode("Rotator", s, &holder);
        platform::SceneNode& hand = e.CreateNode("Hand", s, &rotator);
        platform::SceneNode& zoom = e.CreateNode("Zoom", s, &hand);
        CameraManager& rig = holder.AddScript<CameraManager>();
        rig.m_Holder = &holder;
        rig.m_Rotator = &rotator;
        rig.m_Hand = &hand;
        rig.m_Zoom = &zoom;
        float height = 1.0f;
        for (const CameraStates state :
             {CameraStates::Start, CameraStates::WinLevel, CameraStates::FailLevel}) {
            rig.CameraPositions.Set(state, CameraData{{0.0f, height, -5.0f}, {30.0f, 0.0f, 0.0f}});
            height += 1.0f;
        }
    }

    void Build(platform::Engine& e, platform::Scene& s, const LevelShape& shape) {
        GameManager& game = e.CreateNode("GameManager", s).AddScript<GameManager>();
        BuildCameraRig(e, s);
        platform::SceneNode& levelNode = e.CreateNode("Level", s);
        levelNode.SetActive(false);
        StepManager& level = levelNode.AddScript<StepManager>();
        game.CurrentLevel = &level;

        for (int i = 0; i < shape.steps; ++i) {
            platform::SceneNode& stepNode = e.CreateNode("Step" + std::to_string(i), s, &levelNode);
            Step& step = stepNode.AddScript<Step>();
            for (int n = 0; n < 2; ++n) {
                step.m_StepGameObjects.emplace_back(
                    &e.CreateNode("Part" + std::to_string(n), s, &stepNode));
            }
            level.m_Steps.emplace_back(&step);
        }
        level.m_StepsVFX =
            &e.CreateNode("StepEffect", s, &levelNode).AddScript<platform::ParticleEmitter>();
        for (int i = 0; i < 2; ++i) {
            level.m_GrassRenderer.emplace_back(
                &e.CreateNode("Grass" + std::to_string(i), s, &levelNode)
                     .AddScript<platform::MeshHolder>());
        }
        level.m_GrassAndPushRenderer.emplace_back(
            &e.CreateNode("Target", s, &levelNode).AddScript<platform::MeshHolder>());
        level.m_OutlineSprite =
            &e.CreateNode("Outline", s, &levelNode).AddScript<platform::SpriteRenderer>();
        level.m_ReferenceImage =
            &e.CreateNode("Reference", s, &levelNode).AddScript<platform::Image>();

        platform::AssetRegistry& assets = e.Assets();
        platform::Texture2D& texture = assets.Create<platform::Texture2D>(1, 1);
        for (const int key : shape.tableKeys) {
            MeshLevel entry;
            const std::string name = std::to_string(key);
            entry.Grass = &assets.Create<platform::Mesh>("Grass" + name);
            entry.GrassAndPushed = &assets.Create<platform::Mesh>("Pushed" + name);
            entry.OutlineLetter = &assets.Create<platform::Sprite>(&texture, "Outline" + name);
            entry.ReferenceImage = &assets.Create<platform::Sprite>(&texture, "Reference" + name);
            entry.m_VerticesToModifyIndex = {key, key + 1};
            level.m_LevelsMesh.Set(key, entry);
        }
    }
};

} // namespace gameflow::testing
