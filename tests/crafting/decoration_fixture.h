// A fresh engine holding a decorating scene built in code: the game manager with its four item
// rows (8 colours, 6 eyes, 6 mouths, 2 pieces; the first three with a selection), a camera rig
// whose main camera is orthographic and looks straight down at 20 × 20 world units on a 100 × 100
// pixel screen, and a five-step level whose level table's one entry asks for colour 2, eye 1 and
// mouth 3. On layer 8 lie the creature (tagged "Player", 10 × 10 around the origin) and a table
// beside it (untagged, around x = 8); around x = −8 lies a "Player" box on layer 9, which the drag
// ray leaves out. A UI canvas holds a panel over the creature's corner around (3.5, 0, 3.5) and a
// validate button in the screen's bottom-left corner. The piece spawner sits in step 4 (Decorate),
// the button's ValidateButton in step 0. Time advances only through Frame().
#pragma once

#include "crafting/node_list.h"
#include "crafting/object_spawner.h"
#include "crafting/validate_button.h"
#include "gameflow/camera_manager.h"
#include "gameflow/game_manager.h"
#include "gameflow/step.h"
#include "gameflow/step_manager.h"
#include "platform/camera/camera.h"
#include "platform/input/scripted_source.h"
#include "platform/log/log.h"
#include "platform/media/particle_emitter.h"
#include "platform/media/sprite_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/push_button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "tests/crafting/scroll_row_support.h"
#include "ui/horizontal_scroller.h"
#include "ui/scroll_item.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace crafting::testing {

// The level's choice, and the one the rows hold.
struct Choice {
    // Each value is an index into its row: 0 to 7 for colour, 0 to 5 for eyes and mouth. Row()
    // takes a negative index as no selection.
    int color = 0;
    int eye = 0;
    int mouth = 0;
};

// World points the pointer aims at.
inline constexpr platform::Vec3 kOnCreature{-2.0f, 0.0f, -2.0f};
inline constexpr platform::Vec3 kOtherOnCreature{1.0f, 0.0f, 2.0f};
// Lies inside both the creature's box and the panel, so a press here tells a pointer over the UI
// from one over the bare creature.
inline constexpr platform::Vec3 kUiOverCreature{3.5f, 0.0f, 3.5f};
inline constexpr platform::Vec3 kOnTable{8.0f, 0.0f, 0.0f};
inline constexpr platform::Vec3 kOnOtherLayer{-8.0f, 0.0f, 0.0f};
// Clear of every box: the creature ends at z = 5 and the table and shelf reach only z = 1.5.
inline constexpr platform::Vec3 kOnNothing{0.0f, 0.0f, 8.0f};

// The top face of a box under a world point.
constexpr platform::Vec3 OnTop(platform::Vec3 world) {
    // The boxes are 0.2 high and centred on y = 0, so their top is at 0.1. The camera looks
    // straight down without perspective, so this point has the same pixel as the one at y = 0.
    return {world.x, 0.1f, world.z};
}

// Base for tests of the decorating scene. Call Load() first: it runs Build(), which fills the
// pointers below, and most helpers dereference them unchecked. The input helpers set the scripted
// pointer and then run a frame, so their effect is visible on return; Pick() runs none.
class DecorationFixture : public ::testing::Test {
protected:
    // One physics step per frame.
    static constexpr double kStep = 0.02;
    static constexpr int kDropLayer = 8;
    static constexpr int kOtherLayer = 9;
    static constexpr int kDecorateStep = 4;
    // Serves both as the level's answer and as the default selection of the rows, so a plain
    // Load() gives a matching choice and a test passes another Choice to get a mismatch.
    static constexpr Choice kCorrect{2, 1, 3};
    static constexpr platform::Rect kButtonRect{0.0f, 0.0f, 20.0f, 10.0f};

    DecorationFixture() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
        engine.GetInput().AttachSource(&input);
        input.SetScreen(platform::ScreenInfo::Whole(platform::ScreenSize{100, 100}));
        // The screen size arrives with a frame; the scene is laid out in its pixels.
        Frame();
    }
    ~DecorationFixture() override { engine.GetInput().AttachSource(nullptr); }

    // Builds and loads the scene with the rows holding `chosen`; the level starts at step 0.
    void Load(Choice chosen = kCorrect) {
        // The builder takes the choice by copy because it is stored in the engine's build list and
        // must not refer to Load's parameter.
        engine.SetBuildList({{"Decorate", [this, chosen](platform::Engine& e, platform::Scene& s) {
                                  Build(e, s, chosen);
                                  return true;
                              }}});
        // A failed load leaves only this function; the calling test goes on with whatever pointers
        // it has.
        ASSERT_TRUE(engine.LoadSceneNow(0));
        Frame();
    }

    // Shows the decorating step, which enables the spawner.
    void EnterDecorate() {
        // The spawner sits under part 4, which Build() switches off, so before this call it has
        // not been enabled.
        Game().UpdateStep(kDecorateStep);
        Frame();
    }

    void Frame(double dt = kStep) { engine.Step(dt); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // What the pieces row does when its item `i` is clicked.
    void Pick(int i) {
        ui::HorizontalScroller& row = *pieces;
        // The selection is stored before the event is raised, so a listener that reads the row
        // finds item `i` already current. `i` must be 0 or 1, as the row is indexed unchecked.
        row.m_currentItemSelected = row.items[static_cast<std::size_t>(i)];
        row.OnItemIsSelected.Raise(i);
    }

    platform::ScreenPoint ScreenOf(platform::Vec3 world) const {
        // The view maps 5 pixels to a world unit with the origin at (50, 50), so (3.5, 0, 3.5)
        // becomes (67.5, 67.5). Build() calls this too, hence `camera` must be set before the
        // panel is placed.
        const platform::Vec3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    void PressAt(platform::Vec3 world) {
        const platform::ScreenPoint p = ScreenOf(world);
        input.PressPointer(p.x, p.y);
        Frame();
    }
    void MoveTo(platform::Vec3 world) {
        const platform::ScreenPoint p = ScreenOf(world);
        input.MovePointer(p.x, p.y);
        Frame();
    }
    // A longer `dt` lets a test make the release frame last more than one physics step.
    void Release(double dt = kStep) {
        input.ReleasePointer();
        Frame(dt);
    }
    // Press, drag one step, release, each in its own frame.
    void DragAndRelease(platform::Vec3 world) {
        PressAt(world);
        // Moves to the point already pressed: the middle frame has the pointer held but not
        // displaced.
        MoveTo(world);
        Release();
    }
    void ClickValidate() {
        // The button's rectangle is given in screen pixels, so its centre, (10, 5), needs no
        // camera projection.
        const platform::Vec2 centre = kButtonRect.Min() + kButtonRect.Size() * 0.5f;
        input.PressPointer(centre.x, centre.y);
        Frame();
        input.ReleasePointer(centre.x, centre.y);
        Frame();
    }

    std::string Errors() const {
        std::string text;
        for (const platform::LogEntry& entry : log.Entries()) {
            // Only errors are gathered, one per line in log order. The result is empty when there
            // are none, so comparing it with an empty string prints the messages on failure.
            if (entry.level == platform::LogLevel::Error) {
                text += entry.text + "\n";
            }
        }
        return text;
    }

    // Dereferences the instance unchecked, so it is valid only once the scene is loaded; the same
    // holds for Level().
    gameflow::GameManager& Game() { return *gameflow::GameManager::Instance(); }
    gameflow::StepManager& Level() { return *Game().CurrentLevel; }

    // The log and the input come before the engine because members are destroyed in reverse order:
    // the engine, which was given pointers to both, goes first.
    platform::LogCapture log;
    platform::ScriptedSource input;
    platform::Engine engine;

    // These point at objects of the loaded scene, which owns them; they are null until Build() has
    // run.
    platform::Camera* camera = nullptr;
    ui::HorizontalScroller* colors = nullptr;
    ui::HorizontalScroller* eyes = nullptr;
    ui::HorizontalScroller* mouths = nullptr;
    ui::HorizontalScroller* pieces = nullptr;
    ObjectSpawner* spawner = nullptr;
    platform::ParticleEmitter* stepEffect = nullptr;
    platform::PushButton* button = nullptr;
    ValidateButton* validate = nullptr;
    platform::SceneNode* group = nullptr;
    platform::SceneNode* pose = nullptr;

private:
    static ui::HorizontalScroller& Row(platform::Engine& e, platform::Scene& s, const char* name,
                                       int count, int selected) {
        platform::SceneNode& node = e.CreateNode(name, s);
        auto& row = node.AddScript<ui::HorizontalScroller>();
        for (int i = 0; i < count; ++i) {
            AddRowItem(e, s, row, std::string(name) + std::to_string(i));
        }
        if (selected >= 0) {
            // Written directly, with no selection event raised. `selected` must be below `count`,
            // since the items are indexed unchecked.
            row.m_currentItemSelected = row.items[static_cast<std::size_t>(selected)];
        }
        return row;
    }

    static platform::SceneNode& Box(platform::Engine& e, platform::Scene& s, const char* name,
                                    platform::Vec3 at, platform::Vec3 size, int layer,
                                    const char* tag) {
        platform::SceneNode& node = e.CreateNode(name, s);
        node.SetPosition(at);
        node.SetLayer(layer);
        node.SetTag(tag);
        node.AddScript<platform::BoxCollider>().SetSize(size);
        return node;
    }

    static platform::SceneNode& Panel(platform::Engine& e, platform::Scene& s, const char* name,
                                      platform::SceneNode& canvas, platform::Rect rect) {
        platform::SceneNode& node = e.CreateNode(name, s, &canvas);
        auto& rt = node.AddScript<platform::RectTransform>();
        // With both anchors and the pivot at the bottom-left corner, the anchored position is the
        // panel's own lower corner and the size delta its full size, so `rect` can be given
        // directly in screen pixels.
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition(rect.Min());
        rt.SetSizeDelta(rect.Size());
        node.AddScript<platform::Image>();
        return node;
    }

    static NodeList InactiveNodes(platform::Engine& e, platform::Scene& s, const char* name,
                                  int count, platform::SceneNode* parent = nullptr) {
        NodeList nodes;
        for (int i = 0; i < count; ++i) {
            platform::SceneNode& node = e.CreateNode(name + std::to_string(i), s, parent);
            // Switched off at once, so a test can tell that the code under test turned one on.
            node.SetActive(false);
            nodes.emplace_back(&node);
        }
        return nodes;
    }

    // The order matters: the camera must exist before ScreenOf() places the panel, the rows before
    // the game manager is given them, and the parts before the validate script and the spawner are
    // attached to them.
    void Build(platform::Engine& e, platform::Scene& s, Choice chosen) {
        gameflow::GameManager& game =
            e.CreateNode("GameManager", s).AddScript<gameflow::GameManager>();

        platform::SceneNode& rigNode = e.CreateNode("CameraRig", s);
        auto& rig = rigNode.AddScript<gameflow::CameraManager>();
        rig.m_Holder = &rigNode;
        rig.m_Rotator = &e.CreateNode("Rotator", s, &rigNode);
        rig.m_Hand = &e.CreateNode("Hand", s, rig.m_Rotator.Get());
        rig.m_Zoom = &e.CreateNode("Zoom", s, rig.m_Hand.Get());
        // A root node rather than a child of the rig's chain, so turning or moving those nodes
        // does not carry the camera along and the pixel mapping holds.
        platform::SceneNode& cameraNode = e.CreateNode("GameCamera", s);
        cameraNode.SetTag(std::string(platform::Camera::kMainCameraTag));
        cameraNode.SetPosition({0.0f, 20.0f, 0.0f});
        cameraNode.SetEulerAngles({90.0f, 0.0f, 0.0f});
        camera = &cameraNode.AddScript<platform::Camera>();
        camera->SetOrthographic(true);
        // Half the visible height: 2 × 10 = 20 world units over 100 pixels.
        camera->SetOrthographicSize(10.0f);
        rig.GameCamera = camera;

        colors = &Row(e, s, "Color", 8, chosen.color);
        eyes = &Row(e, s, "Eye", 6, chosen.eye);
        mouths = &Row(e, s, "Mouth", 6, chosen.mouth);
        // The pieces row starts with nothing selected; a test chooses through Pick().
        pieces = &Row(e, s, "Piece", 2, -1);
        game.ColorSelector = colors;
        game.EyesSelector = eyes;
        game.MouthSelector = mouths;
        game.ObjectSpawner = pieces;

        // The table shares the creature's layer but not its tag, and the shelf its tag but not its
        // layer, so each fails exactly one of the two conditions for a drop.
        Box(e, s, "Creature", {}, {10.0f, 0.2f, 10.0f}, kDropLayer, "Player");
        Box(e, s, "Table", kOnTable, {3.0f, 0.2f, 3.0f}, kDropLayer, "Untagged");
        Box(e, s, "Shelf", kOnOtherLayer, {3.0f, 0.2f, 3.0f}, kOtherLayer, "Player");

        platform::SceneNode& canvas = e.CreateNode("Canvas", s);
        canvas.AddScript<platform::Canvas>();
        const platform::ScreenPoint ui = ScreenOf(kUiOverCreature);
        // Centred on (67.5, 67.5), the panel spans 62.5 to 72.5 pixels, or 2.5 to 4.5 world units
        // on both axes. It stays within the creature and clear of kOnCreature and
        // kOtherOnCreature.
        Panel(e, s, "Panel", canvas, {ui.x - 5.0f, ui.y - 5.0f, 10.0f, 10.0f});
        platform::SceneNode& buttonNode = Panel(e, s, "Validate", canvas, kButtonRect);
        button = &buttonNode.AddScript<platform::PushButton>();

        platform::SceneNode& levelNode = e.CreateNode("Level", s);
        // Switched off before its children are added, so the scripts below it get their references
        // before they can be enabled. Nothing in Build() switches it on again.
        levelNode.SetActive(false);
        auto& level = levelNode.AddScript<gameflow::StepManager>();
        game.CurrentLevel = &level;
        std::vector<platform::SceneNode*> parts;
        for (int i = 0; i < 5; ++i) {
            platform::SceneNode& stepNode = e.CreateNode("Step" + std::to_string(i), s, &levelNode);
            auto& step = stepNode.AddScript<gameflow::Step>();
            parts.push_back(&e.CreateNode("Part" + std::to_string(i), s, &stepNode));
            // Only the first part is on, in line with a level that starts at step 0. The step
            // nodes stay active themselves; it is their parts that are shown or hidden.
            parts.back()->SetActive(i == 0);
            step.m_StepGameObjects.emplace_back(parts.back());
            level.m_Steps.emplace_back(&step);
        }
        stepEffect =
            &e.CreateNode("StepEffect", s, &levelNode).AddScript<platform::ParticleEmitter>();
        level.m_StepsVFX = stepEffect;
        level.m_OutlineSprite =
            &e.CreateNode("Outline", s, &levelNode).AddScript<platform::SpriteRenderer>();
        level.m_ReferenceImage =
            &e.CreateNode("Reference", s, &levelNode).AddScript<platform::Image>();
        gameflow::MeshLevel entry;
        entry.CorrectColor = kCorrect.color;
        entry.CorrectEye = kCorrect.eye;
        entry.CorrectMouth = kCorrect.mouth;
        // The entry's key is 0, and its values are the same constants that Load() selects by
        // default.
        level.m_LevelsMesh.Set(0, entry);

        group = &e.CreateNode("StepGroup", s);
        group->SetEulerAngles({0.0f, 10.0f, 0.0f});
        pose = &e.CreateNode("StepPose", s);
        pose->SetPosition({4.0f, 2.0f, 0.0f});
        // The yaws 10 and 350 are 20 degrees apart through zero but 340 as plain numbers. Halfway,
        // the short turn gives 0 and plain interpolation 180, so the two are easy to tell apart.
        pose->SetEulerAngles({0.0f, 350.0f, 0.0f});
        // Placed on the part of step 0, so it is active only while that part is.
        validate = &parts[0]->AddScript<ValidateButton>();
        validate->Step1Parent = group;
        validate->Step2Parent = pose;
        validate->m_ValidateBtn = button;

        platform::SceneNode& spawnerNode = e.CreateNode("Spawner", s, parts[kDecorateStep]);
        spawner = &spawnerNode.AddScript<ObjectSpawner>();
        game.m_ObjectSpawner = spawner;
        // A bit mask, not a layer number: only bit 8 is set, which leaves out the shelf on layer
        // 9.
        spawner->m_ObjectDrop = 1 << kDropLayer;
        for (int i = 0; i < 2; ++i) {
            platform::SceneNode& piece = e.CreateNode("Piece" + std::to_string(i), s);
            // At z = −20 and −21 the pieces start outside the view, which ends at z = −10, and
            // each has a starting place of its own.
            piece.SetPosition({0.0f, 5.0f, -20.0f - static_cast<float>(i)});
            spawner->m_Objects.emplace_back(&piece);
        }
        spawner->m_CorrectPlaceVFX = InactiveNodes(e, s, "PlaceEffect", 2);
        spawner->Winning = InactiveNodes(e, s, "Winning", 1)[0];
        // Six backgrounds for eyes and six for mouths, one for each item of the matching row, so
        // an item's index is valid in both lists.
        spawner->m_EyesUIBG = InactiveNodes(e, s, "EyeBG", 6);
        spawner->m_MouthUIBG = InactiveNodes(e, s, "MouthBG", 6);
        spawner->SelectedText = &e.CreateNode("SelectedText", s).AddScript<platform::TextLabel>();
    }
};

} // namespace crafting::testing
