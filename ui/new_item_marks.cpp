// Placing the marks, and clearing one at its item's first tap.
#include "ui/new_item_marks.h"

#include "platform/content/instantiate.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"
#include "ui/new_item_store.h"
#include "ui/progress_manager.h"

namespace ui {

// Start-up gives each item a copy of the template and records item, copy, category and number
// together in m_placed. That list then serves everything else: lookups and taps search it by the
// item's address, and the teardown uses it to leave the clicks. A tap on an item with a visible
// mark hides the copy and removes the stored entry, so the two stay in step.
platform::SceneNode* NewItemMarks::MarkOf(const ScrollItem& item) const {
    for (const Placed& placed : m_placed) {
        if (placed.item.Get() == &item) {
            return placed.mark.Get();
        }
    }
    return nullptr;
}

void NewItemMarks::OnBeforeFirstFrame() {
    if (!markTemplate) {
        platform::Log::Error("NewItemMarks: no mark to put on the items of " + Node().Name());
        return;
    }
    ProgressManager& progress = *ProgressManager::Instance();
    progress.EnsureProgressionLoaded();
    const platform::PrefsStore& prefs = GetEngine().Prefs();
    for (const platform::Handle<HorizontalScroller>& handle : rows) {
        HorizontalScroller* row = handle.Get();
        if (row == nullptr || !row->useProgressSystem) {
            continue;
        }
        for (std::size_t i = 0; i < row->items.size(); ++i) {
            ScrollItem* item = row->items[i].Get();
            if (item == nullptr) {
                continue;
            }
            platform::SceneNode* mark = platform::Instantiate(*markTemplate, &item->Node());
            // Ends the whole placement, not just this item; marks placed before it stay recorded
            // and keep working.
            if (mark == nullptr) {
                return;
            }
            const int number = static_cast<int>(i) + 1;
            // Both conditions must hold: items[1] is number 2, so with a count of 1 its mark stays
            // hidden even if the saves list it as new.
            mark->SetActive(progress.IsItemIsUnlocked(number, row->progressCat) &&
                            NewItemStore::IsNew(prefs, row->progressCat, number));
            // Items with a hidden mark are followed too, so a mark switched on later through
            // MarkOf is also cleared by a tap.
            item->OnMouseClick.Add<&NewItemMarks::OnClickItem>(this);
            m_placed.push_back({item, mark, row->progressCat, number});
        }
    }
}

void NewItemMarks::OnDestroyed() {
    for (const Placed& placed : m_placed) {
        // An item may be gone before this script, in which case there is nothing to leave.
        if (ScrollItem* item = placed.item.Get()) {
            item->OnMouseClick.Remove<&NewItemMarks::OnClickItem>(this);
        }
    }
}

void NewItemMarks::OnClickItem(UIButton& button) {
    for (Placed& placed : m_placed) {
        if (placed.item.Get() != &button) {
            continue;
        }
        // Once the mark is hidden, later taps stop here and do not touch the saves.
        if (platform::SceneNode* mark = placed.mark.Get(); mark != nullptr && mark->ActiveSelf()) {
            mark->SetActive(false);
            NewItemStore::ClearNew(GetEngine().Prefs(), placed.category, placed.number);
        }
        return;
    }
}

void NewItemMarks::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "rows", rows);
    platform::Field(visitor, "markTemplate", markTemplate);
}

} // namespace ui
