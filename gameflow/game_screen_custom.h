// GameScreenCustom: the playing screen, a state screen carrying the level progress display. The
// crafting tools report their progress ratio (0..1) to it through UpdateProgressBar; the
// pointer-hold shake reads the displayed fill through GetAMount.
#pragma once

#include "gameflow/progress_module.h"
#include "gameflow/screen_base.h"

namespace gameflow {

class GameScreenCustom : public ScreenBase {
    TUFT_SCRIPT(GameScreenCustom)
public:
    platform::Handle<ProgressModule> m_ProgressModel;

    // m_ProgressModel.progressBar.SetFillAmount(i_Fill).
    void UpdateProgressBar(float i_Fill);
    // Spelled so: the displayed fill amount of the progress bar's image.
    float GetAMount() const;

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace gameflow
