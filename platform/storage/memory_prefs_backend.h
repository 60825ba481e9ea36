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
    // Standing in for a saves file that could not be used, for the reason given.
    static std::unique_ptr<MemoryPrefsBackend> InsteadOfFile(std::string reason);

    std::vector<PrefsEntry> LoadAll() override;
    bool Write(std::string_view key, const PrefsValue& value) override;
    bool Erase(std::string_view key) override;
    bool EraseAll() override;
    bool Flush() override { return true; }
    bool IsPersistent() const override { return false; }
    const std::string& PersistenceProblem() const override { return m_insteadOfFile; }

    const std::map<std::string, PrefsValue, std::less<>>& Entries() const { return m_entries; }

private:
    std::map<std::string, PrefsValue, std::less<>> m_entries;
    std::string m_insteadOfFile;
};

} // namespace platform
