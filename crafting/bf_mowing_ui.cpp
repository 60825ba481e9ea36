// The score formula and its frame.
#include "crafting/bf_mowing_ui.h"

#include "crafting/bf_mowing_manager.h"
#include "gameflow/screen_manager.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <cmath>
#include <limits>

namespace crafting {

float BF_MowingUI::Score(int T, int R, float M, float e) {
    const auto total = static_cast<float>(T);
    const auto remaining = static_cast<float>(R);
    // Guards the division below, whose divisor is (M - e) x T. The negated comparisons also catch
    // a NaN in M or e.
    if (!(T > 0) || !(M > e)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    // With T = 100, M = 1 and e = 0.2, R = 60 gives a = 0.5 and a score of 0.4; R = 20 gives a = 1
    // and 0.8. Below that a exceeds 1 while the deduction stays at 0.2, so R = 4 (a = 1.2) already
    // scores 1.
    const float a = 1.0f - (remaining - e * total) / (M * total - e * total);
    return platform::mathf::Clamp(a - e * platform::mathf::Clamp(a, 0.0f, 1.0f), 0.0f, 1.0f);
}

std::string BF_MowingUI::PercentageText(float p) {
    return std::to_string(platform::mathf::RoundToInt(100.0f * p)) + " %";
}

void BF_MowingUI::OnEnabled() {
    const platform::Handle<gameflow::ScreenBase> playing =
        gameflow::ScreenManager::Instance()->ScreenByState(gameflow::GameStates::Playing);
    // gs is null when there is no playing screen or it is of another type.
    gs = playing ? dynamic_cast<gameflow::GameScreenCustom*>(playing.Get()) : nullptr;
}

void BF_MowingUI::OnFrame() {
    // Until the manager is enabled there are no markers to score.
    if (!mowingManager) {
        return;
    }
    const BF_MowingManager& manager = *mowingManager;
    const float p = Score(manager.totalMarker, static_cast<int>(manager.markersPos.size()),
                          manager.MaxPercentage, manager.marginError);
    if (std::isnan(p)) {
        percentageText->SetText(PercentageText(0.0f));
        // Remembers the manager rather than a flag, so a different grass that registers later gets
        // its own warning.
        if (m_Warned != mowingManager) {
            m_Warned = mowingManager;
            // Score has two reasons to give no value; with markers present, the margins must be
            // the cause.
            const std::string why = manager.totalMarker > 0
                                        ? "its MaxPercentage is not above its marginError"
                                        : "it has no markers";
            platform::Log::Warning("BF_MowingUI: the grass '" + manager.Node().Path() +
                                   "' cannot be scored: " + why);
        }
        return;
    }
    percentageText->SetText(PercentageText(p));
    gs->UpdateProgressBar(p);
}

void BF_MowingUI::VisitFields(platform::FieldVisitor& visitor) {
    MowingDisplay::VisitFields(visitor);
    using platform::Field;
    using platform::FieldStore;
    Field(visitor, "percentageText", percentageText);
    Field(visitor, "mowingManager", mowingManager, FieldStore::Transient);
    Field(visitor, "gs", gs, FieldStore::Transient);
}

} // namespace crafting
