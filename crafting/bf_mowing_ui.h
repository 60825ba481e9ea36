// BF_MowingUI: the trimming step's score. Every frame it turns the share of the mowing manager's
// markers that are gone into a shown share - rising with the mown share, with an authored margin
// that completes the step before the last few markers - writes it as a percentage label ("52 %")
// and sends it to the playing screen's progress bar.
//
// It keeps reporting for as long as it is active, so it belongs to the trim step's own nodes: a
// full report after the step has passed would advance the next step too. A score without markers
// (or with MaxPercentage ≤ marginError) has no value: the label shows "0 %", nothing is reported
// and one warning names the grass node. The manager registers itself here when it is enabled
// (through the game manager's `MowingUI`). Relies on the screen manager's playing screen.
#pragma once

#include "gameflow/game_screen_custom.h"
#include "gameflow/level_roles.h"
#include "platform/ui/text_label.h"

#include <string>

namespace crafting {

class BF_MowingManager;

class BF_MowingUI : public gameflow::MowingDisplay {
    TUFT_SCRIPT(BF_MowingUI)
public:
    platform::Handle<platform::TextLabel> percentageText;
    // Filled in by the manager when it is enabled.
    platform::Handle<BF_MowingManager> mowingManager;
    platform::Handle<gameflow::GameScreenCustom> gs;

    // The shown share for T markers in all, R remaining, MaxPercentage M and marginError e, in
    // single precision; NaN when it has no value (T = 0 or M ≤ e).
    static float Score(int T, int R, float M, float e);
    // "52 %": the nearest integer to 100 × p (halves to even), then " %".
    static std::string PercentageText(float p);

    void OnEnabled() override;
    void OnFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    // The manager whose valueless score was already reported, so that it is reported once.
    platform::Handle<BF_MowingManager> m_Warned;
};

} // namespace crafting
