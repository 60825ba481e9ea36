// UIScreenStepScreenInteract: tap to continue. While shown, the screen-step sequencer's
// full-screen tap area is enabled; the first tap starts a 0.25 s fade of the black overlay, and
// when the screen is fully black the overlay fades back over 0.25 s and the step completes, so
// the next step appears under the fading overlay. One tap per showing.
// Relies on ScreenStepManager (its tap area, fades and fade event) and UIButton.
#pragma once

#include "ui/ui_button.h"
#include "ui/ui_screen_step.h"

namespace ui {

class UIScreenStepScreenInteract : public UIScreenStep {
    TUFT_SCRIPT(UIScreenStepScreenInteract)
public:
    static constexpr float kFadeDuration = 0.25f;

    void InitStep() override;
    // The node, the tap area and its click.
    void ShowStep() override;
    void HideStep() override;

    // Leaves the sequencer's events, which outlive a step destroyed alone.
    void OnDestroyed() override;

private:
    void OnClickInteractScreen(UIButton& btn);
    void OnBlackScreenFadeInComplete();
};

} // namespace ui
