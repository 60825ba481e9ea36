// ObjectSpawner: the decorating step. The player picks a piece in the pieces row (the game
// manager's ObjectSpawner scroller), drags it over the creature and releases it there; each
// release over the "Player"-tagged creature, away from the UI, drops the piece, shows its effect
// and takes its item out of the row. Once every item of the row is dropped the row is hidden, the
// winning node is shown if the colour, eyes and mouth match the level's, and the step advances
// two seconds later either way.
//
// The drag runs in the physics step: it reads the frame's pointer (held through the input
// manager, released this frame), casts the shared pointer ray from the main camera and asks the
// UI event system whether the pointer is over UI. A frame may run no physics step at all (frames
// shorter than the fixed step: at 60 frames a second, one in six); a release in such a frame is
// kept, with where it happened, for the next physics step rather than lost. A release is judged
// where it happened, not where the last drag step left the piece: over the creature and away
// from the UI the piece drops under the finger; elsewhere it stays where the drag left it.
//
// A press that begins on the UI is the UI's until its release (the UI event system's
// PointerPressOnUi): the physics step's drag leaves it alone up to and including its release
// frame. One that begins on a piece's disc (PieceDisc) picks the piece, carries it and drops it
// through the calls below. Relies on the game manager (its rows and level), the input manager,
// the step manager's check, effect and delayed advance, and the item scroller's items and
// selection event.
#pragma once

#include "gameflow/level_roles.h"
#include "platform/core/engine_object.h"
#include "platform/math/vec2.h"
#include "platform/physics/ray.h"
#include "platform/scene/scene_node.h"
#include "platform/ui/text_label.h"
#include "ui/horizontal_scroller.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace crafting {

class ObjectSpawner : public gameflow::DecorationSpawner {
    TUFT_SCRIPT(ObjectSpawner)
public:
    // How far the drag ray reaches.
    static constexpr float kDragRayLength = 100.0f;
    // The tag of the creature's collider: the only surface a piece drops onto.
    static constexpr std::string_view kDropTag = "Player";

    // --- authored and run time, in their authored order ----------------------------------------
    // The piece that follows the pointer, by piece index (the item's position in the row).
    std::vector<platform::Handle<platform::SceneNode>> m_Objects;
    // The piece picked; -1 when none.
    int index = -1;
    // Layers the drag ray considers, one bit per layer.
    int m_ObjectDrop = 0;
    // Activated when the piece of the same index is dropped.
    std::vector<platform::Handle<platform::SceneNode>> m_CorrectPlaceVFX;
    // Shown when the final choice is the level's.
    platform::Handle<platform::SceneNode> Winning;
    // Pieces dropped since the script was enabled.
    int m_DroppedCount = 0;
    // The last drag test found the piece over the creature and not over UI.
    bool m_HoldingItem = false;
    // A piece was picked and has not been dropped yet.
    bool newSelected = false;
    // One per eye choice; the selected eye's is activated.
    std::vector<platform::Handle<platform::SceneNode>> m_EyesUIBG;
    // One per mouth choice; the selected mouth's is activated.
    std::vector<platform::Handle<platform::SceneNode>> m_MouthUIBG;
    // " Eye <eye> Mouth <mouth>".
    platform::Handle<platform::TextLabel> SelectedText;

    // The pieces row's selection handler: picks the piece of that index.
    void ChangeObject(int i_Index);
    // Shows the selected eye and mouth in SelectedText and activates their UI nodes.
    void SetSprites();

    // A press on the disc of piece `i_Index`: picks it, and the press is the disc's until released.
    void PickFromDisc(int i_Index);
    // The disc's held pointer at `screen` (pixels): the piece follows it over the creature.
    void CarryFromDisc(platform::Vec2 screen);
    // The disc's press let go at `screen`: the piece drops when it is over the creature there.
    void ReleaseFromDisc(platform::Vec2 screen);

    // Resets the count, shows every item of the row again, picks nothing, listens to the row's
    // selections and shows the choice.
    void OnEnabled() override;
    // A release kept from a frame without a physics step, then drag, then drop.
    void OnPhysicsStep() override;
    // Keeps the frame's release when no physics step of the frame saw it.
    void OnFrame() override;
    // A row outliving this script must not call it any more.
    void OnDestroyed() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    static ui::HorizontalScroller& PiecesRow();
    // The piece onto the creature along `ray`; m_HoldingItem says whether it is there now.
    void Carry(const platform::Ray& ray, bool overUI);
    // A release along `ray`: the piece drops where the ray meets the creature, away from the UI;
    // elsewhere it stays where the drag left it.
    void LetGoAlong(const platform::Ray& ray, bool overUI);
    void Drop();
    // Carries the picked piece under the screen point `screen` (pixels).
    void CarryAt(platform::Vec2 screen);

    // The frame of the last physics step, and a release that no physics step has seen yet with
    // the place it happened.
    std::uint64_t m_lastStepFrame = 0;
    bool m_releaseUnseen = false;
    platform::Vec2 m_unseenReleaseAt;
    // A disc's press is held.
    bool m_discPress = false;

    // The rows this script listens to (normally the one pieces row).
    std::vector<platform::Handle<ui::HorizontalScroller>> m_ListenedRows;
};

} // namespace crafting
