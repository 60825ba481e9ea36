// Locking, selecting, and what a selection changes in the game's materials.
#include "ui/horizontal_scroller.h"

#include "gameflow/game_manager.h"
#include "platform/core/errors.h"
#include "platform/media/material.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"
#include "ui/progress_manager.h"

#include <string>

namespace ui {
namespace {

// Runs the row from its first frame to its end. Start-up numbers the items and connects each to
// one of two handlers: unlocked items lead to a selection, locked ones to the notice. The
// auto-selection and a click end in the same sequence: highlight the item, remember it, change the
// materials, then raise the event, so listeners find the row and the materials already up to date.
// List lookups by item index go through one checked helper, which throws an error naming the list
// instead of reading past its end.
template <class T>
const T& Entry(const std::vector<T>& list, int index, const char* listName) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        throw platform::IndexOutOfRangeError(std::string(listName) + " has no entry " +
                                             std::to_string(index) + " (it holds " +
                                             std::to_string(list.size()) + ")");
    }
    return list[static_cast<std::size_t>(index)];
}

} // namespace

int HorizontalScroller::SelectedItemIndex() const {
    return m_currentItemSelected->itemIndex;
}

void HorizontalScroller::OnBeforeFirstFrame() {
    for (std::size_t i = 0; i < items.size(); ++i) {
        ScrollItem& item = *items[i];
        const int index = static_cast<int>(i);
        // Set before the lock test because both tap paths report this number, for locked items
        // too.
        item.itemIndex = index;
        // The progression counts items from 1 while the list counts from 0: with a count of 2,
        // items[0] and items[1] ask for 1 and 2 and are unlocked, and items[2] asks for 3 and is
        // locked. Without useProgressSystem the manager is never asked.
        const bool unlocked = !useProgressSystem ||
                              ProgressManager::Instance()->IsItemIsUnlocked(index + 1, progressCat);
        if (!unlocked) {
            item.LockItem();
            item.OnLockedTap.Add<&HorizontalScroller::OnLockedTap>(this);
            continue;
        }
        item.UnlockItem();
        item.OnMouseClick.Add<&HorizontalScroller::OnClickItem>(this);
    }
    if (isAutoSelect) {
        // Comes after the loop so that the item already has its index when the event is raised. A
        // listener must be added before this point to hear the automatic selection.
        ScrollItem& item = *Entry(items, indexItemAutoSelect, "items");
        item.SelectedItem();
        m_currentItemSelected = &item;
        ApplySelection(item);
        OnItemIsSelected.Raise(item.itemIndex);
    }
}

void HorizontalScroller::OnDestroyed() {
    for (const platform::Handle<ScrollItem>& item : items) {
        if (ScrollItem* alive = item.Get()) {
            alive->OnMouseClick.Remove<&HorizontalScroller::OnClickItem>(this);
            alive->OnLockedTap.Remove<&HorizontalScroller::OnLockedTap>(this);
        }
    }
}

void HorizontalScroller::OnDisabled() {
    if (platform::SceneNode* notice = lockedNotice.Get()) {
        notice->SetActive(false);
    }
}

void HorizontalScroller::OnLockedTap(UIButton& btn) {
    const ScrollItem* tapped = btn.Node().GetScript<ScrollItem>();
    if (platform::SceneNode* notice = lockedNotice.Get()) {
        // The earlier countdown has to end first, or it would hide the notice too soon: with 1.6
        // seconds and taps at 0 and 1.0, the notice goes at 2.6, not at 1.6.
        StopRoutine(m_noticeRoutine);
        notice->SetActive(true);
        m_noticeRoutine = StartRoutine(HideNoticeLater(lockedNoticeSeconds));
    }
    // A button whose node has no ScrollItem is reported as -1, so listeners must not use the value
    // as an index unchecked.
    OnLockedItemTapped.Raise(tapped != nullptr ? tapped->itemIndex : -1);
}

platform::TimedRoutine HorizontalScroller::HideNoticeLater(float seconds) {
    co_await platform::WaitSeconds(seconds);
    if (platform::SceneNode* notice = lockedNotice.Get()) {
        notice->SetActive(false);
    }
}

void HorizontalScroller::OnClickItem(UIButton& btn) {
    // Tapping the item that is already selected unselects and selects it again, and the event is
    // raised once more.
    if (ScrollItem* previous = m_currentItemSelected.Get()) {
        previous->UnselectedItem();
    }
    ScrollItem* clicked = btn.Node().GetScript<ScrollItem>();
    if (clicked == nullptr) {
        throw platform::MissingReferenceError("the clicked button's node '" + btn.Node().Name() +
                                              "' has no ScrollItem");
    }
    clicked->SelectedItem();
    m_currentItemSelected = clicked;
    ApplySelection(*clicked);
    OnItemIsSelected.Raise(clicked->itemIndex);
}

void HorizontalScroller::ApplySelection(const ScrollItem& item) {
    // A row outside a level (the menu flow's own rows) has no step materials to change.
    if (gameflow::GameManager::IsInstanceNull()) {
        return;
    }
    gameflow::GameManager& game = *gameflow::GameManager::Instance();
    const int k = item.itemIndex;
    if (game.Step == 0) {
        // Looked up once, before either material is touched, so a colour list that is too short
        // throws with both materials unchanged. In steps other than 0 and 3 a selection changes no
        // material, though its event is still raised.
        const platform::Rgba color = Entry(m_Color, k, "m_Color");
        game.Step1Material->SetColor(platform::Material::kMainColor, color);
        game.Step2Material->SetColor(platform::Material::kMainColor, color);
    } else if (game.Step == 3) {
        game.Step4Material->SetTexture(platform::Material::kMainTexture,
                                       Entry(m_Textures, k, "m_Textures"));
    }
}

void HorizontalScroller::VisitFields(platform::FieldVisitor& visitor) {
    ItemRow::VisitFields(visitor);
    platform::Field(visitor, "useProgressSystem", useProgressSystem);
    platform::Field(visitor, "progressCat", progressCat);
    platform::Field(visitor, "items", items);
    platform::Field(visitor, "isAutoSelect", isAutoSelect);
    platform::Field(visitor, "indexItemAutoSelect", indexItemAutoSelect);
    platform::Field(visitor, "m_currentItemSelected", m_currentItemSelected,
                    platform::FieldStore::Transient);
    platform::Field(visitor, "m_Textures", m_Textures);
    platform::Field(visitor, "m_Color", m_Color);
    platform::Field(visitor, "lockedNotice", lockedNotice);
    platform::Field(visitor, "lockedNoticeSeconds", lockedNoticeSeconds);
}

} // namespace ui
