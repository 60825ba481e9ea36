// AnalyticsDemo: a small panel that drives the facade's level reports from three buttons (start,
// win, fail) and shows its own level number, kept under "level" in the PrefsStore.
//
// The buttons' click bindings are authored (platform/ui/button_call.h, naming "StartGame",
// "FinishGame(true)" and "FinishGame(false)"); the script keeps references to them for the
// panel's layout and never reads them. Relies on the facade (vexmor_analytics.h), the PrefsStore
// and the UI text label.
#pragma once

#include "platform/scene/node_script.h"
#include "platform/serialization/field_visitor.h"
#include "platform/ui/push_button.h"
#include "platform/ui/text_label.h"

#include <span>
#include <string_view>

namespace analytics {

class AnalyticsDemo : public platform::NodeScript {
    TUFT_SCRIPT(AnalyticsDemo)
public:
    static constexpr std::string_view kLevelKey = "level";

    platform::Handle<platform::PushButton> StartButton;
    platform::Handle<platform::PushButton> WinButton;
    platform::Handle<platform::PushButton> FailButton;
    platform::Handle<platform::TextLabel> LevelText;

    // Shows "Level " + the demo's level.
    void RefreshLevel();
    void StartGame();
    void FinishGame(bool win);

    int Level() const { return level; }

    // A fresh store starts the demo at level 1.
    void OnBeforeFirstFrame() override;
    std::span<const platform::InvokableMethod> InvokableMethods() const override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    int level = 0;
};

} // namespace analytics
