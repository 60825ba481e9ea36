// The demo keeps its own level number, apart from the game's stored level and from the facade's
// "level_progress", so pressing its buttons never moves the real game on.
#include "analytics/analytics_demo.h"

#include "analytics/vexmor_analytics.h"
#include "platform/scene/engine.h"

#include <string>

namespace analytics {

namespace {
// Entries of the invokable table receive only the script, so these two wrappers each fix the bool
// that FinishGame() needs.
void Win(AnalyticsDemo& demo) {
    demo.FinishGame(true);
}
void Fail(AnalyticsDemo& demo) {
    demo.FinishGame(false);
}
constexpr platform::InvokableMethod kInvokable[] = {
    platform::Invokable<&AnalyticsDemo::StartGame>("StartGame"),
    {"FinishGame(true)", [](platform::NodeScript& s) { Win(static_cast<AnalyticsDemo&>(s)); }},
    {"FinishGame(false)", [](platform::NodeScript& s) { Fail(static_cast<AnalyticsDemo&>(s)); }},
};
} // namespace

std::span<const platform::InvokableMethod> AnalyticsDemo::InvokableMethods() const {
    return kInvokable;
}

void AnalyticsDemo::OnBeforeFirstFrame() {
    platform::PrefsStore& prefs = GetEngine().Prefs();
    // On a fresh store the key is written before the read below, which therefore yields 1 and not
    // its default of 0. A number already stored is kept.
    if (!prefs.HasKey(kLevelKey)) {
        level = 1;
        prefs.SetInt(kLevelKey, 1);
    }
    level = prefs.GetInt(kLevelKey, 0);
    RefreshLevel();
}

void AnalyticsDemo::RefreshLevel() {
    LevelText->SetText("Level " + std::to_string(level));
}

void AnalyticsDemo::StartGame() {
    VexmorAnalytics::OnLevelStart();
}

// The report goes out first, then a win raises the demo's number, stores it and redraws the label.
// At level 3 a win shows "Level 4"; a fail leaves the number and the label at 3.
void AnalyticsDemo::FinishGame(bool win) {
    VexmorAnalytics::OnLevelComplete(win);
    if (win) {
        level += 1;
        GetEngine().Prefs().SetInt(kLevelKey, level);
        RefreshLevel();
    }
}

// The level number is not listed here, because OnBeforeFirstFrame() takes it from the PrefsStore.
void AnalyticsDemo::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "StartButton", StartButton);
    platform::Field(visitor, "WinButton", WinButton);
    platform::Field(visitor, "FailButton", FailButton);
    platform::Field(visitor, "LevelText", LevelText);
}

} // namespace analytics
