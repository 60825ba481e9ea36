// UIScreenStepScroller: choose, then validate. While shown it listens to its item row; the first
// selection of a showing reveals the validate button, and pressing it completes the step once.
// Each showing hides the button again until its first selection, so a step shown a second time
// completes through the button like the first time (the button is attached once per reveal).
// Relies on HorizontalScroller (its selection event) and UIButton.
#pragma once

#include "platform/core/engine_object.h"
#include "ui/horizontal_scroller.h"
#include "ui/ui_button.h"
#include "ui/ui_screen_step.h"

namespace ui {

class UIScreenStepScroller : public UIScreenStep {
    TUFT_SCRIPT(UIScreenStepScroller)
public:
    // Authored.
    platform::Handle<UIButton> btnValidate;
    platform::Handle<HorizontalScroller> scroller;

    // Hides the validate button.
    void InitStep() override;
    // The node; the button hidden and released until the next selection; the row listened to.
    void ShowStep() override;
    void HideStep() override;

    void OnDestroyed() override;

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void onSelectItem(int index);
    void OnClickBtnValidate(UIButton& btn);
};

} // namespace ui
