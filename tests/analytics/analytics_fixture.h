// A fresh engine for each facade test (and, through FreshEngine, for each case of a table: a
// facade survives scene loads and its static state lives per engine): the log captured, the
// reporting recorders installed with chosen (made-up) secrets, and a two-scene build list whose
// boot scene holds the facade.
#pragma once

#include "analytics/device_platform.h"
#include "analytics/vexmor_analytics.h"
#include "platform/log/log.h"
#include "platform/reporting/reporting.h"
#include "platform/scene/engine.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace analytics::testing_support {

// Made-up secrets of the right shapes; the key is built so no key-like literal appears.
inline platform::SdkSettings MadeUpSecrets() {
    return {std::string(32, 'Q'), std::string("made-up-app-id"),
            std::string("made-up-client-token")};
}

// The facade's authored switches.
struct BootSwitches {
    bool loadScene = true;
    bool useSocialSdk = false;
    bool useAttribution = false;
    bool useAttributionEvents = false;
};

class AnalyticsFixture : public ::testing::Test {
protected:
    AnalyticsFixture() { FreshEngine({}); }
    ~AnalyticsFixture() override { m_engine.reset(); }

    // Replaces the engine (and the log capture) with new ones, reporting with `settings`.
    void FreshEngine(platform::SdkSettings settings) {
        m_engine.reset();
        m_log = std::make_unique<platform::LogCapture>();
        m_engine = std::make_unique<platform::Engine>();
        m_engine->SetConsoleLogging(false);
        m_engine->GetLogger().AddSink(m_log.get());
        platform::Reporting::Install(std::make_unique<platform::Reporting>(std::move(settings)));
        m_taken = 0;
    }

    platform::Engine& engine() { return *m_engine; }
    platform::LogCapture& log() { return *m_log; }

    // Loads the boot scene (a node "Analytics" with the facade) now; scene 1 is an empty "Game".
    VexmorAnalytics& Boot(const BootSwitches& switches) {
        VexmorAnalytics* facade = nullptr;
        engine().SetBuildList({{"Boot",
                                [&](platform::Engine& e, platform::Scene& s) {
                                    facade =
                                        &e.CreateNode("Analytics", s).AddScript<VexmorAnalytics>();
                                    facade->loadScene = switches.loadScene;
                                    facade->_useSocialSdk = switches.useSocialSdk;
                                    facade->useAttribution = switches.useAttribution;
                                    facade->useAttributionEvents = switches.useAttributionEvents;
                                    return true;
                                }},
                               {"Game", [](platform::Engine&, platform::Scene&) { return true; }}});
        EXPECT_TRUE(engine().LoadSceneNow(0));
        return *facade;
    }

    // The calls recorded since the last Take, each as "sdk.call {args}" (no args: "sdk.call").
    std::vector<std::string> Take() {
        const auto& calls = platform::Reporting::Current().GetRecorder().Calls();
        std::vector<std::string> lines;
        for (; m_taken < calls.size(); ++m_taken) {
            const platform::SdkCall& call = calls[m_taken];
            std::string line = call.sdk + "." + call.call;
            if (!call.args.empty()) {
                line += " " + call.args.dump();
            }
            lines.push_back(std::move(line));
        }
        return lines;
    }

    // -1 when nothing is stored.
    int StoredLevelProgress() {
        return engine().Prefs().GetInt(VexmorAnalytics::kLevelProgressKey, -1);
    }

private:
    std::unique_ptr<platform::LogCapture> m_log;
    std::unique_ptr<platform::Engine> m_engine;
    std::size_t m_taken = 0;
};

} // namespace analytics::testing_support
