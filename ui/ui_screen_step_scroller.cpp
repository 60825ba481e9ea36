// The first selection of a showing reveals the validate button; its press completes the step.
#include "ui/ui_screen_step_scroller.h"

#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace ui {

void UIScreenStepScroller::InitStep() {
    btnValidate->Node().SetActive(false);
}

void UIScreenStepScroller::ShowStep() {
    Node().SetActive(true);
    // A button left visible by an earlier showing was already pressed and released: hidden and
    // detached here, it comes back with this showing's first selection, attached once.
    btnValidate->Node().SetActive(false);
    btnValidate->OnMouseClick.Remove<&UIScreenStepScroller::OnClickBtnValidate>(this);
    scroller->OnItemIsSelected.Add<&UIScreenStepScroller::onSelectItem>(this);
}

void UIScreenStepScroller::HideStep() {
    Node().SetActive(false);
    scroller->OnItemIsSelected.Remove<&UIScreenStepScroller::onSelectItem>(this);
}

void UIScreenStepScroller::OnDestroyed() {
    if (HorizontalScroller* row = scroller.Get()) {
        row->OnItemIsSelected.Remove<&UIScreenStepScroller::onSelectItem>(this);
    }
    if (UIButton* button = btnValidate.Get()) {
        button->OnMouseClick.Remove<&UIScreenStepScroller::OnClickBtnValidate>(this);
    }
}

void UIScreenStepScroller::onSelectItem(int /*index*/) {
    platform::SceneNode& button = btnValidate->Node();
    if (button.ActiveSelf()) {
        return;
    }
    button.SetActive(true);
    btnValidate->OnMouseClick.Add<&UIScreenStepScroller::OnClickBtnValidate>(this);
}

void UIScreenStepScroller::OnClickBtnValidate(UIButton& /*btn*/) {
    btnValidate->OnMouseClick.Remove<&UIScreenStepScroller::OnClickBtnValidate>(this);
    OnCompleteStep.Raise(*this);
}

void UIScreenStepScroller::VisitFields(platform::FieldVisitor& visitor) {
    UIScreenStep::VisitFields(visitor);
    platform::Field(visitor, "btnValidate", btnValidate);
    platform::Field(visitor, "scroller", scroller);
}

} // namespace ui
