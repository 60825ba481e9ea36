// UnlockedItemPreview: what the unlock screen shows each time it appears - the item the unlock
// progression unlocked last ("New eye unlocked!"), or, before any unlock, the item its next
// unlock will bring ("Next to unlock: an eye"), or that everything is unlocked. Each category's
// pictures are authored in item order (item n of the progression, counted from 1, is entry n - 1).
// With `onlyAfterLevelUnlock` (the win screen of the game), it shows instead what the level just
// completed unlocked (UnlockOnLevelComplete), and hides `card` when that level unlocked nothing.
// Relies on ProgressManager, UnlockOnLevelComplete and the platform UI's image and text label.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/media/sprite.h"
#include "platform/scene/node_script.h"
#include "platform/serialization/field_visitor.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "ui/progress_categories.h"

#include <string>
#include <vector>

namespace ui {

// One category's pictures and the word for one of its items ("eye").
struct UnlockPreviewRow {
    ProgressCategories category = ProgressCategories::undefined;
    std::string itemName;
    std::vector<platform::Handle<platform::Sprite>> sprites;

    void VisitFields(platform::FieldVisitor& visitor) {
        platform::Field(visitor, "category", category);
        platform::Field(visitor, "itemName", itemName);
        platform::Field(visitor, "sprites", sprites);
    }
};

class UnlockedItemPreview : public platform::NodeScript {
    TUFT_SCRIPT(UnlockedItemPreview)
public:
    // Authored.
    std::vector<UnlockPreviewRow> rows;
    platform::Handle<platform::Image> image;
    platform::Handle<platform::TextLabel> label;
    bool onlyAfterLevelUnlock = false;
    // What is shown and hidden with `onlyAfterLevelUnlock`; optional.
    platform::Handle<platform::SceneNode> card;

    // Reads the progression afresh.
    void OnEnabled() override;

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    // The row of a category; nullptr when none is authored.
    const UnlockPreviewRow* RowOf(ProgressCategories category) const;
    // The level's unlock, or the card hidden.
    void ShowLevelUnlock();
    // "New <item> unlocked!" with its picture.
    void ShowUnlocked(ProgressCategories category, int item);
    // The picture of item `item` (from 1) of the row, shown; the image hidden when there is none.
    void ShowItem(const UnlockPreviewRow* row, int item);
};

} // namespace ui
