// The recorder's tail as text.
#include "analytics/sent_reports_panel.h"

#include "platform/reporting/reporting.h"
#include "platform/serialization/field_visitor.h"

#include <algorithm>

namespace analytics {

std::string SentReportsPanel::LineOf(const platform::SdkCall& call) {
    std::string line = call.sdk + " " + call.call;
    for (const auto& [name, value] : call.args.items()) {
        // String arguments are taken raw because dump() would put them in quotes and escape them;
        // other JSON values use their dumped text.
        line += " " + (value.is_string() ? value.get<std::string>() : value.dump());
    }
    // A phone's width holds about this many characters at the panel's size.
    constexpr std::size_t kMaxLine = 46;
    if (line.size() > kMaxLine) {
        // Room is left for the dots: a line of 50 keeps its first 43, and "..." brings it to
        // exactly 46.
        line.resize(kMaxLine - 3);
        line += "...";
    }
    return line;
}

// Refreshes without OnFrame's change test, so the label holds the current tail or emptyText as
// soon as the panel is enabled.
void SentReportsPanel::OnEnabled() {
    m_shownCount = static_cast<std::size_t>(-1);
    Refresh();
}

void SentReportsPanel::OnFrame() {
    const std::vector<platform::SdkCall>& calls =
        platform::Reporting::Current().GetRecorder().Calls();
    // The recorder trims its oldest calls, so a new call may leave the count as it was.
    if (calls.size() != m_shownCount || (!calls.empty() && !(calls.back() == m_lastShown))) {
        Refresh();
    }
}

void SentReportsPanel::Refresh() {
    const std::vector<platform::SdkCall>& calls =
        platform::Reporting::Current().GetRecorder().Calls();
    // OnFrame compares against this count and last call, so both must be stored on each rebuild.
    m_shownCount = calls.size();
    m_lastShown = calls.empty() ? platform::SdkCall{} : calls.back();
    // A negative shownCalls counts as 0, and the min keeps the unsigned start index from wrapping:
    // with shownCalls 6, 4 calls start at 0 and 10 start at 4.
    const std::size_t shown =
        std::min(calls.size(), static_cast<std::size_t>(std::max(shownCalls, 0)));
    std::string text;
    for (std::size_t i = calls.size() - shown; i < calls.size(); ++i) {
        text += (text.empty() ? "" : "\n") + LineOf(calls[i]);
    }
    label->SetText(text.empty() ? emptyText : text);
}

void SentReportsPanel::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "label", label);
    platform::Field(visitor, "shownCalls", shownCalls);
    platform::Field(visitor, "emptyText", emptyText);
}

} // namespace analytics
