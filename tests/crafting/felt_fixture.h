// A fresh engine holding a small felting scene built in code: the game manager, a camera rig
// whose game camera is orthographic and looks straight down, a screen manager whose playing
// screen carries a progress bar, and an inactive level node with one step (the tool node), the
// target holder and the pad: a holder turned like the game's pad (mesh-local XY horizontal,
// relief up), tagged "Player", on the felt layer, with a thin 12 × 12 box collider. The camera
// sees 20 × 20 world units on a 100 × 100 pixel screen. The level table has
// one entry with the fixture's meshes and vertex list. Time advances only through Frame().
#pragma once

#include "gameflow/camera_manager.h"
#include "gameflow/dot.h"
#include "gameflow/game_manager.h"
#include "gameflow/game_screen_custom.h"
#include "gameflow/progress_bar_custom.h"
#include "gameflow/progress_dots_custom.h"
#include "gameflow/progress_module.h"
#include "gameflow/screen_manager.h"
#include "gameflow/step.h"
#include "gameflow/step_manager.h"
#include "platform/camera/camera.h"
#include "platform/input/scripted_source.h"
#include "platform/log/log.h"
#include "platform/media/particle_emitter.h"
#include "platform/media/sprite_renderer.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace crafting::testing {

struct PadShape {
    std::vector<platform::Vec3> start;
    std::vector<platform::Vec3> target;
    std::vector<int> listed;
};

class FeltFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.01;
    static constexpr int kFeltLayer = 8;
    static constexpr int kScreenSide = 100;
    // The game's pad turn: local z up, local y along world z.
    static constexpr platform::Quat kPadRotation{0.0f, 0.7071068f, 0.7071068f, 0.0f};

    FeltFixture() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
        engine.GetInput().AttachSource(&input);
        input.SetScreen(
            platform::ScreenInfo::Whole(platform::ScreenSize{kScreenSide, kScreenSide}));
    }

    // Builds and loads the scene; `onPad` adds the script under test to the pad node.
    void Load(const PadShape& shape, const std::function<void(platform::SceneNode& pad)>& onPad) {
        engine.SetBuildList(
            {{"Felt", [this, shape, onPad](platform::Engine& e, platform::Scene& s) {
                  Build(e, s, shape, onPad);
                  return true;
              }}});
        ASSERT_TRUE(engine.LoadSceneNow(0));
    }

    void Frame(double dt = kFrame) { engine.Step(dt); }

    // Every error line, one failure each.
    void ExpectNoErrors() const {
        for (const platform::LogEntry& entry : log.Entries()) {
            if (entry.level == platform::LogLevel::Error) {
                ADD_FAILURE() << entry.text;
            }
        }
    }

    // The screen pixel above a pad-local point.
    platform::ScreenPoint Above(platform::Vec3 local) {
        const platform::Vec3 screen = camera->WorldToScreenPoint(pad->TransformPoint(local));
        return {screen.x, screen.y};
    }
    void Press(platform::Vec3 local) {
        const platform::ScreenPoint p = Above(local);
        input.PressPointer(p.x, p.y);
    }

    platform::LogCapture log;
    platform::ScriptedSource input;
    platform::Engine engine;

    platform::Camera* camera = nullptr;
    platform::SceneNode* pad = nullptr;
    platform::SceneNode* tool = nullptr;
    platform::MeshHolder* target = nullptr;
    platform::Mesh* startMesh = nullptr;
    gameflow::ProgressBarCustom* bar = nullptr;

private:
    void Build(platform::Engine& e, platform::Scene& s, const PadShape& shape,
               const std::function<void(platform::SceneNode&)>& onPad) {
        gameflow::GameManager& game =
            e.CreateNode("GameManager", s).AddScript<gameflow::GameManager>();

        platform::SceneNode& rigNode = e.CreateNode("CameraRig", s);
        gameflow::CameraManager& rig = rigNode.AddScript<gameflow::CameraManager>();
        rig.m_Holder = &rigNode;
        rig.m_Rotator = &e.CreateNode("Rotator", s, &rigNode);
        rig.m_Hand = &e.CreateNode("Hand", s, rig.m_Rotator.Get());
        rig.m_Zoom = &e.CreateNode("Zoom", s, rig.m_Hand.Get());
        platform::SceneNode& cameraNode = e.CreateNode("GameCamera", s);
        cameraNode.SetTag(std::string(platform::Camera::kMainCameraTag));
        cameraNode.SetPosition({0.0f, 20.0f, 0.0f});
        cameraNode.SetEulerAngles({90.0f, 0.0f, 0.0f});
        camera = &cameraNode.AddScript<platform::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10.0f);
        rig.GameCamera = camera;

        platform::SceneNode& screens = e.CreateNode("Screens", s);
        gameflow::ScreenManager& screenManager = screens.AddScript<gameflow::ScreenManager>();
        platform::SceneNode& playing = e.CreateNode("Playing", s, &screens);
        auto& screen = playing.AddScript<gameflow::GameScreenCustom>();
        screen.ScreenState = gameflow::GameStates::Playing;
        auto& module = playing.AddScript<gameflow::ProgressModule>();
        bar = &e.CreateNode("Bar", s, &playing).AddScript<gameflow::ProgressBarCustom>();
        bar->imageFill = &bar->Node().AddScript<platform::Image>();
        module.progressBar = bar;
        platform::SceneNode& dotNode = e.CreateNode("Dot", s, &playing);
        auto& dot = dotNode.AddScript<gameflow::Dot>();
        dot.completeImage = &e.CreateNode("Complete", s, &dotNode);
        dot.inProgressImage = &e.CreateNode("InProgress", s, &dotNode);
        module.progressDots = &dotNode.AddScript<gameflow::ProgressDotsCustom>();
        module.progressDots->listDots.emplace_back(&dot);
        screen.m_ProgressModel = &module;
        screenManager.m_Screens.emplace_back(&screen);

        platform::SceneNode& levelNode = e.CreateNode("Level", s);
        levelNode.SetActive(false);
        auto& level = levelNode.AddScript<gameflow::StepManager>();
        game.CurrentLevel = &level;
        platform::SceneNode& stepNode = e.CreateNode("Felt", s, &levelNode);
        auto& step = stepNode.AddScript<gameflow::Step>();
        tool = &e.CreateNode("Tool", s, &stepNode);
        step.m_StepGameObjects.emplace_back(tool);
        level.m_Steps.emplace_back(&step);
        level.m_StepsVFX =
            &e.CreateNode("StepEffect", s, &levelNode).AddScript<platform::ParticleEmitter>();
        level.m_OutlineSprite =
            &e.CreateNode("Outline", s, &levelNode).AddScript<platform::SpriteRenderer>();
        level.m_ReferenceImage =
            &e.CreateNode("Reference", s, &levelNode).AddScript<platform::Image>();

        target = &e.CreateNode("Target", s, &levelNode).AddScript<platform::MeshHolder>();
        pad = &e.CreateNode("Pad", s, &levelNode);
        pad->SetTag("Player");
        pad->SetLayer(kFeltLayer);
        pad->SetRotation(kPadRotation);
        auto& padHolder = pad->AddScript<platform::MeshHolder>();
        auto& box = pad->AddScript<platform::BoxCollider>();
        box.SetSize({12.0f, 12.0f, 0.2f});
        level.m_GrassRenderer.emplace_back(&padHolder);
        level.m_GrassAndPushRenderer.emplace_back(target);
        onPad(*pad);

        gameflow::MeshLevel entry;
        startMesh = &e.Assets().Create<platform::Mesh>("Start");
        startMesh->SetVertices(shape.start);
        auto& targetMesh = e.Assets().Create<platform::Mesh>("Pushed");
        targetMesh.SetVertices(shape.target);
        entry.Grass = startMesh;
        entry.GrassAndPushed = &targetMesh;
        entry.m_VerticesToModifyIndex = shape.listed;
        level.m_LevelsMesh.Set(0, entry);
    }
};

} // namespace crafting::testing
