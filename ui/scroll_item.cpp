// The item's three looks.
#include "ui/scroll_item.h"

#include "motion/routine_host.h"
#include "motion/vexmor_tools.h"
#include "platform/core/errors.h"
#include "platform/serialization/field_visitor.h"

#include <string>

namespace ui {

// Leaves m_bIsSelected alone, so a selected item that is locked gets its selected colours back
// from UnlockItem. The flags are set before the colours, so the item is already locked if
// ApplyColors throws.
void ScrollItem::LockItem() {
    m_bIsLocked = true;
    // Silences the press and release events inherited from UIButton; clicks are caught earlier, by
    // the m_bIsLocked test in OnPointerClick.
    interactable = false;
    lockIllu->SetActive(true);
    ApplyColors(colorsLocked, "colorsLocked");
}

void ScrollItem::UnlockItem() {
    m_bIsLocked = false;
    interactable = true;
    lockIllu->SetActive(false);
    if (m_bIsSelected) {
        ApplyColors(colorsSelected, "colorsSelected");
    } else {
        ApplyColors(colorsUnselected, "colorsUnselected");
    }
}

// Does not look at the lock: on a locked item the selected colours replace the locked ones while
// the lock picture stays, until LockItem or UnlockItem runs again.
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
    imageFill->SetFillAmount(1.0f);
    ApplyColors(colorsUnselected, "colorsUnselected");
    lockIllu->SetActive(false);
    // Taken once, at creation, as the pose each shake starts from. A rotation given to the node
    // later is replaced by this one at the next locked tap.
    m_restRotation = Node().LocalRotation();
}

// The locked branch never reaches the base class, so OnMouseClick stays silent. An item that is
// unlocked but not interactable is passed on, and UIButton drops the click without a shake.
void ScrollItem::OnPointerClick(const platform::PointerEventData& data) {
    if (!m_bIsLocked) {
        UIButton::OnPointerClick(data);
        return;
    }
    ShakeHead();
    OnLockedTap.Raise(*this);
}

void ScrollItem::ShakeHead() {
    // A tap during a shake starts it again from rest, so that quick taps never leave the item
    // tilted.
    VexmorLibrary::Core::RoutineHost::StopOne(m_shake);
    // Must follow the stop: a swing cut short leaves the node at whatever angle it had reached,
    // and the new one would start from there.
    Node().SetLocalRotation(m_restRotation);
    m_shake = VexmorLibrary::Core::VexmorTools::ShakingUI(Node(), lockedShakeDegrees,
                                                          lockedShakeCount, lockedShakeSeconds);
}

// The size is checked before either colour is set, so the gradient never ends up with half a pair:
// one entry in colorsLocked throws "colorsLocked holds 1 colours; the gradient takes two". Entries
// after the second are ignored.
void ScrollItem::ApplyColors(const std::vector<platform::Rgba>& colors, const char* arrayName) {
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
    platform::Field(visitor, "lockedShakeDegrees", lockedShakeDegrees);
    platform::Field(visitor, "lockedShakeCount", lockedShakeCount);
    platform::Field(visitor, "lockedShakeSeconds", lockedShakeSeconds);
    // Transient because both are set at run time: the scroller assigns itemIndex, and OnCreate
    // clears m_bIsSelected.
    platform::Field(visitor, "itemIndex", itemIndex, platform::FieldStore::Transient);
    platform::Field(visitor, "m_bIsSelected", m_bIsSelected, platform::FieldStore::Transient);
}

} // namespace ui
