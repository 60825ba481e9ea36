// The item's three looks.
#include "ui/scroll_item.h"

#include "platform/core/errors.h"
#include "platform/serialization/field_visitor.h"

#include <string>

namespace ui {

// Leaves m_bIsSelected and the fill as they are, so a later UnlockItem can bring back the look the
// item had before.
void ScrollItem::LockItem() {
    interactable = false;
    lockIllu->SetActive(true);
    ApplyColors(colorsLocked, "colorsLocked");
}

void ScrollItem::UnlockItem() {
    interactable = true;
    lockIllu->SetActive(false);
    // The choice depends on the remembered selection: an item selected before it was locked
    // returns to the selected colours.
    if (m_bIsSelected) {
        ApplyColors(colorsSelected, "colorsSelected");
    } else {
        ApplyColors(colorsUnselected, "colorsUnselected");
    }
}

// Touches neither interactable nor the lock picture, so selecting a locked item changes its
// colours but does not unlock it.
void ScrollItem::SelectedItem() {
    m_bIsSelected = true;
    imageFill->SetFillAmount(0.0f);
    ApplyColors(colorsSelected, "colorsSelected");
}

void ScrollItem::UnselectedItem() {
    m_bIsSelected = false;
    imageFill->SetFillAmount(0.0f);
    ApplyColors(colorsUnselected, "colorsUnselected");
}

void ScrollItem::OnCreate() {
    m_bIsSelected = false;
    // This is the one place that fills the image; selecting or unselecting empties it for good.
    imageFill->SetFillAmount(1.0f);
    ApplyColors(colorsUnselected, "colorsUnselected");
    lockIllu->SetActive(false);
}

void ScrollItem::ApplyColors(const std::vector<platform::Rgba>& colors, const char* arrayName) {
    // Tested before the first write, so a short array leaves both gradient colours unchanged. With
    // three colours, entries 0 and 1 are used and the third is ignored.
    if (colors.size() < 2) {
        throw platform::IndexOutOfRangeError(std::string(arrayName) + " holds " +
                                             std::to_string(colors.size()) +
                                             " colours; the gradient takes two");
    }
    platform::TwoColorGradient& gradient = *uiGradient;
    gradient.SetColor1(colors[0]);
    gradient.SetColor2(colors[1]);
}

void ScrollItem::VisitFields(platform::FieldVisitor& visitor) {
    UIButton::VisitFields(visitor);
    platform::Field(visitor, "colorsUnselected", colorsUnselected);
    platform::Field(visitor, "colorsSelected", colorsSelected);
    platform::Field(visitor, "colorsLocked", colorsLocked);
    platform::Field(visitor, "imageFill", imageFill);
    platform::Field(visitor, "uiGradient", uiGradient);
    platform::Field(visitor, "lockIllu", lockIllu);
    platform::Field(visitor, "itemIndex", itemIndex, platform::FieldStore::Transient);
    platform::Field(visitor, "m_bIsSelected", m_bIsSelected, platform::FieldStore::Transient);
}

} // namespace ui
