// SentReportsPanel: the analytics demo's list of what it has sent - the last `shownCalls` SDK
// calls of the engine's reporting recorder, newest at the bottom, one line each ("analytics
// design_event level_start :1"), so that a player on a phone sees the reports a button sent
// without opening the data folder's events.jsonl. The list is rebuilt only when a call arrives.
// Relies on the engine's reporting recorder and the UI text label.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/reporting/sdk_call.h"
#include "platform/scene/node_script.h"
#include "platform/ui/text_label.h"

#include <string>

namespace analytics {

class SentReportsPanel : public platform::NodeScript {
    TUFT_SCRIPT(SentReportsPanel)
public:
    // Authored.
    platform::Handle<platform::TextLabel> label;
    int shownCalls = 6;
    // Shown while nothing has been sent.
    std::string emptyText = "Nothing sent yet";

    // A call's line on the panel: SDK, call and the argument values, spaces between, cut short
    // with "..." past what a phone's width holds.
    static std::string LineOf(const platform::SdkCall& call);

    void OnEnabled() override;
    void OnFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void Refresh();

    std::size_t m_shownCount = static_cast<std::size_t>(-1);
    platform::SdkCall m_lastShown;
};

} // namespace analytics
