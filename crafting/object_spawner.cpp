// The pieces' drag and drop and the final check of the choice.
#include "crafting/object_spawner.h"

#include "crafting/node_list.h"
#include "crafting/pointer_ray.h"
#include "gameflow/game_manager.h"
#include "gameflow/input_manager.h"
#include "gameflow/step_manager.h"
#include "platform/core/errors.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"
#include "platform/ui/ui_event_system.h"
#include "ui/horizontal_scroller.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace crafting {

// Looked up through the game manager at each call and not cached, so a row replaced between two
// enables is followed; OnEnabled records the rows it joined for the same reason.
ui::HorizontalScroller& ObjectSpawner::PiecesRow() {
    return gameflow::ConcreteScript<ui::HorizontalScroller>(
        gameflow::GameManager::Instance()->ObjectSpawner);
}

// Only records the choice. The piece's node does not move until a later Carry or LetGoAlong, and
// both paths there require index >= 0 and newSelected.
void ObjectSpawner::ChangeObject(int i_Index) {
    newSelected = true;
    index = i_Index;
}

void ObjectSpawner::SetSprites() {
    const gameflow::GameManager& game = *gameflow::GameManager::Instance();
    const int eye = game.SelectedEye();
    const int mouth = game.SelectedMouth();
    // For eye 2 and mouth 0 the label reads " Eye 2 Mouth 0", and the nodes activated are
    // m_MouthUIBG[0] and m_EyesUIBG[2].
    SelectedText->SetText(" Eye " + std::to_string(eye) + " Mouth " + std::to_string(mouth));
    NodeAt(m_MouthUIBG, mouth, "m_MouthUIBG").SetActive(true);
    NodeAt(m_EyesUIBG, eye, "m_EyesUIBG").SetActive(true);
}

void ObjectSpawner::OnEnabled() {
    // Drop compares this count with the number of items in the row, so it restarts together with
    // showing all the items again.
    m_DroppedCount = 0;
    ui::HorizontalScroller& row = PiecesRow();
    for (const auto& item : row.items) {
        item->Node().SetActive(true);
    }
    // Blocks every carry and drop until the next selection, even if newSelected is still true from
    // before, because each path also tests index >= 0.
    index = -1;
    // Added at every enable and kept while disabled: a selection handled twice picks the same
    // piece twice, which changes nothing.
    row.OnItemIsSelected.Add<&ObjectSpawner::ChangeObject>(this);
    // Each row is remembered once, however often its handler was added: three enables on one row
    // give three handlers but a single entry here.
    const platform::Handle<ui::HorizontalScroller> listened(&row);
    if (std::find(m_ListenedRows.begin(), m_ListenedRows.end(), listened) == m_ListenedRows.end()) {
        m_ListenedRows.push_back(listened);
    }
    SetSprites();
}

// Sets the same state as a tap in the row, plus the flag that lets CarryFromDisc and
// ReleaseFromDisc act.
void ObjectSpawner::PickFromDisc(int i_Index) {
    ChangeObject(i_Index);
    m_discPress = true;
}

void ObjectSpawner::CarryAt(platform::Vec2 screen) {
    const platform::Ray ray = ScreenRay(RequireMainCamera("ObjectSpawner"), screen);
    Carry(ray, platform::UiEventSystem::Current().IsOverUi(screen));
}

void ObjectSpawner::CarryFromDisc(platform::Vec2 screen) {
    // After a drop newSelected is false, so further drag moves of the same press leave the dropped
    // piece where it is.
    if (!m_discPress || index < 0 || !newSelected) {
        return;
    }
    CarryAt(screen);
}

void ObjectSpawner::ReleaseFromDisc(platform::Vec2 screen) {
    if (!m_discPress) {
        return;
    }
    // The release's own position decides, not an earlier drag frame's.
    CarryFromDisc(screen);
    // Cleared only after the carry above, which would return at once without the flag. That carry
    // has refreshed m_HoldingItem for the release point, so the test below judges the right place.
    m_discPress = false;
    if (index >= 0 && m_HoldingItem) {
        Drop();
    }
}

void ObjectSpawner::OnPhysicsStep() {
    // Recorded before any return, so a step that leaves the gesture to the UI still counts as
    // having run when OnFrame compares frames.
    m_lastStepFrame = GetEngine().Time().FrameCount();
    // The earlier frame's release comes first: it happened before anything of this frame.
    if (std::exchange(m_releaseUnseen, false) && index >= 0 && newSelected) {
        // The exchange has already cleared the flag, so a kept release is tried once and then
        // forgotten, even when no piece was picked. The ray goes through the stored position, as
        // the pointer may have moved since.
        const platform::Ray ray = ScreenRay(RequireMainCamera("ObjectSpawner"), m_unseenReleaseAt);
        LetGoAlong(ray, platform::UiEventSystem::Current().IsOverUi(m_unseenReleaseAt));
    }
    // The disc's press is on the UI too: its gesture arrives through the disc's handlers.
    if (platform::UiEventSystem::Current().PointerPressOnUi()) {
        // Must stay below the kept release, which belongs to an earlier press and would otherwise
        // be skipped whenever a new press starts on the UI.
        return;
    }
    const bool overUI = platform::UiEventSystem::Current().IsPointerOverUi();
    const platform::InputState& input = GetEngine().InputNow();
    if (gameflow::InputManager::Instance()->IsInputDown() && index >= 0 && newSelected) {
        Carry(PointerRay(RequireMainCamera("ObjectSpawner"), input), overUI);
    }
    // The frame's release is seen by every physics step of that frame; the first drop clears
    // newSelected, so the piece drops once.
    if (input.PointerReleasedThisFrame() && index >= 0 && newSelected) {
        LetGoAlong(PointerRay(RequireMainCamera("ObjectSpawner"), input), overUI);
    }
}

void ObjectSpawner::OnFrame() {
    // Every-frame hooks run after the frame's physics steps.
    const platform::InputState& input = GetEngine().InputNow();
    // If the last step ran in frame 9 and the pointer is released in frame 10 without a step, 9
    // differs from 10 and the release is kept; a step in frame 11 then handles it.
    if (input.PointerReleasedThisFrame() && m_lastStepFrame != GetEngine().Time().FrameCount() &&
        !platform::UiEventSystem::Current().PointerPressOnUi()) {
        const platform::ScreenPoint at = input.PointerPosition();
        m_releaseUnseen = true;
        m_unseenReleaseAt = {at.x, at.y};
    }
}

void ObjectSpawner::Carry(const platform::Ray& ray, bool overUI) {
    platform::RaycastHit hit;
    // The cast keeps the bit pattern of the signed field, so layer 31, the sign bit, still works
    // as a mask bit; a value of 256 selects layer 8 alone.
    if (!platform::PhysicsWorld::Current().Raycast(ray, hit, kDragRayLength,
                                                   static_cast<std::uint32_t>(m_ObjectDrop))) {
        m_HoldingItem = false;
        return;
    }
    // The piece follows any surface in the mask, tagged or not, and also while over the UI; only
    // m_HoldingItem tells whether it could be dropped there.
    NodeAt(m_Objects, index, "m_Objects").SetPosition(hit.point);
    m_HoldingItem = !overUI && hit.node && hit.node->CompareTag(kDropTag);
}

// Unlike Carry, tests everything before moving the piece. A refused release changes nothing:
// newSelected stays true, so the same piece can be carried again by another press.
void ObjectSpawner::LetGoAlong(const platform::Ray& ray, bool overUI) {
    platform::RaycastHit hit;
    if (overUI ||
        !platform::PhysicsWorld::Current().Raycast(ray, hit, kDragRayLength,
                                                   static_cast<std::uint32_t>(m_ObjectDrop)) ||
        !hit.node || !hit.node->CompareTag(kDropTag)) {
        return;
    }
    NodeAt(m_Objects, index, "m_Objects").SetPosition(hit.point);
    Drop();
}

void ObjectSpawner::Drop() {
    // Everything the drop touches is looked up first, so a badly authored list stops it before
    // anything changed.
    platform::SceneNode& effect = NodeAt(m_CorrectPlaceVFX, index, "m_CorrectPlaceVFX");
    ui::HorizontalScroller& row = PiecesRow();
    // The effects and the row are separate lists, so a valid effect index proves nothing about the
    // row: index 5 with five items throws here, before the count or any node changes.
    if (index >= static_cast<int>(row.items.size())) {
        throw platform::IndexOutOfRangeError("piece " + std::to_string(index) +
                                             " has no item in the pieces row (" +
                                             std::to_string(row.items.size()) + " items)");
    }
    platform::SceneNode& item = row.items[static_cast<std::size_t>(index)]->Node();
    effect.SetActive(true);
    m_DroppedCount += 1;
    item.SetActive(false);
    m_HoldingItem = false;
    newSelected = false;
    // In a row of four items the first three drops end here and the fourth goes on to the final
    // check.
    if (m_DroppedCount < static_cast<int>(row.items.size())) {
        return;
    }
    row.Node().SetActive(false);
    gameflow::StepManager& level = *gameflow::GameManager::Instance()->CurrentLevel;
    if (level.CheckCorrectSelection()) {
        Winning->SetActive(true);
    }
    level.UpdateStepWithDelay();
}

void ObjectSpawner::OnDestroyed() {
    for (const auto& row : m_ListenedRows) {
        if (!row) {
            continue;
        }
        // The handler may have been added once per enable, so removal repeats until Remove reports
        // that none was left.
        while (row->OnItemIsSelected.Remove<&ObjectSpawner::ChangeObject>(this)) {
        }
    }
    m_ListenedRows.clear();
}

void ObjectSpawner::VisitFields(platform::FieldVisitor& visitor) {
    // The base class's fields are visited first. Those marked Transient hold the state of a
    // running drag rather than authored content.
    DecorationSpawner::VisitFields(visitor);
    using platform::Field;
    using platform::FieldStore;
    Field(visitor, "m_Objects", m_Objects);
    Field(visitor, "index", index, FieldStore::Transient);
    Field(visitor, "m_ObjectDrop", m_ObjectDrop);
    Field(visitor, "m_CorrectPlaceVFX", m_CorrectPlaceVFX);
    Field(visitor, "Winning", Winning);
    Field(visitor, "m_DroppedCount", m_DroppedCount, FieldStore::Transient);
    Field(visitor, "m_HoldingItem", m_HoldingItem, FieldStore::Transient);
    Field(visitor, "newSelected", newSelected, FieldStore::Transient);
    Field(visitor, "m_EyesUIBG", m_EyesUIBG);
    Field(visitor, "m_MouthUIBG", m_MouthUIBG);
    Field(visitor, "SelectedText", SelectedText);
}

} // namespace crafting
