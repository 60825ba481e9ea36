// The playing screen passes the tools' progress to its bar and reads the bar's displayed fill.
// Missing links (no module, bar or image) fail with the engine's missing-reference error.
#include "gameflow/game_screen_custom.h"

#include "platform/serialization/field_visitor.h"

namespace gameflow {

void GameScreenCustom::UpdateProgressBar(float i_Fill) {
    m_ProgressModel->progressBar->SetFillAmount(i_Fill);
}

float GameScreenCustom::GetAMount() const {
    return m_ProgressModel->progressBar->imageFill->FillAmount();
}

void GameScreenCustom::VisitFields(platform::FieldVisitor& visitor) {
    ScreenBase::VisitFields(visitor);
    platform::Field(visitor, "m_ProgressModel", m_ProgressModel);
}

} // namespace gameflow
