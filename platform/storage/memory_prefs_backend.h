// A prefs backend that keeps entries in memory: for tests, and for a run whose saves file cannot
// be used. Nothing outlives the backend.
#pragma once

#include "platform/storage/prefs_backend.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class MemoryPrefsBackend final : public PrefsBackend {
public:
    MemoryPrefsBackend() = default;
    explicit MemoryPrefsBackend(const std::vector<PrefsEntry>& initial);
    // Standing in, empty, for a saves file that could not be used, for the reason given.
    static std::unique_ptr<MemoryPrefsBackend> InsteadOfFile(std::string reason);
    // Holding what a saves file that cannot be written holds, for the reason given: the run goes
    // on from the saves, and its changes last as long as the process.
    static std::unique_ptr<MemoryPrefsBackend>
    CopyOfUnwritableFile(const std::vector<PrefsEntry>& entries, std::string reason);

    std::vector<PrefsEntry> LoadAll() override;
    bool Write(std::string_view key, const PrefsValue& value) override;
    bool Erase(std::string_view key) override;
    bool EraseAll() override;
    bool Flush() override { return true; }
    bool IsPersistent() const override { return false; }
    const std::string& PersistenceProblem() const override { return m_insteadOfFile; }
    bool StartedFromTheSaves() const override { return m_startedFromTheSaves; }

    const std::map<std::string, PrefsValue, std::less<>>& Entries() const { return m_entries; }

private:
    std::map<std::string, PrefsValue, std::less<>> m_entries;
    std::string m_insteadOfFile;
    bool m_startedFromTheSaves = true;
};

} // namespace platform
