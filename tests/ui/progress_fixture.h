// An engine whose saves keep their entries in memory and list every write and every flush to disk,
// with the log captured, and the unlock progression on a node of its scene.
#pragma once

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/storage/prefs_backend.h"
#include "platform/storage/prefs_store.h"
#include "ui/progress_manager.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ui::testing {

// Starts from `initial` and lists the key of every write ("<flush>" for a flush to disk).
class WriteLog final : public platform::PrefsBackend {
public:
    WriteLog(std::vector<platform::PrefsEntry> initial, std::vector<std::string>& writes)
        : m_initial(std::move(initial)), m_writes(writes) {}
    std::vector<platform::PrefsEntry> LoadAll() override { return m_initial; }
    bool Write(std::string_view key, const platform::PrefsValue& /*value*/) override {
        m_writes.emplace_back(key);
        return true;
    }
    bool Erase(std::string_view /*key*/) override { return true; }
    bool EraseAll() override { return true; }
    bool Flush() override {
        m_writes.emplace_back("<flush>");
        return true;
    }
    bool IsPersistent() const override { return false; }

private:
    std::vector<platform::PrefsEntry> m_initial;
    std::vector<std::string>& m_writes;
};

class ProgressFixture : public ::testing::Test {
protected:
    ProgressFixture() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
    }

    // The saves as they are on the device before the run, then the manager with these records.
    ProgressManager& Make(std::vector<ProgressItem> records,
                          std::vector<platform::PrefsEntry> stored = {}) {
        engine.SetPrefs(std::make_unique<platform::PrefsStore>(
            std::make_unique<WriteLog>(std::move(stored), writes)));
        ProgressManager& progress = engine.CreateNode("Progress").AddScript<ProgressManager>();
        progress.progressItems = std::move(records);
        return progress;
    }

    // The texts logged at information and warning level since the last call.
    std::vector<std::string> TakeLines() {
        std::vector<std::string> lines;
        for (std::size_t i = m_seen; i < log.Entries().size(); ++i) {
            const platform::LogEntry& entry = log.Entries()[i];
            if (entry.level != platform::LogLevel::Error) {
                lines.push_back(entry.text);
            }
        }
        m_seen = log.Entries().size();
        return lines;
    }
    std::vector<std::string> TakeWrites() {
        std::vector<std::string> taken;
        taken.swap(writes);
        return taken;
    }

    std::vector<std::string> writes;
    platform::LogCapture log;
    platform::Engine engine;

private:
    std::size_t m_seen = 0;
};

} // namespace ui::testing
