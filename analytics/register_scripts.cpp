// Registers the facade and its demo panel with a script registry.
#include "analytics/register_scripts.h"

#include "analytics/analytics_demo.h"
#include "analytics/sent_reports_panel.h"
#include "analytics/vexmor_analytics.h"

namespace analytics {

void RegisterScripts(platform::ScriptRegistry& registry) {
    registry.Register<VexmorAnalytics>();
    registry.Register<AnalyticsDemo>();
    registry.Register<SentReportsPanel>();
}

} // namespace analytics
