// The native prefs backend: one SQLite file, `prefs.db`, in the data folder.
//
// Durability: the file is in WAL journal mode with synchronous=FULL, and every write runs as its
// own autocommit transaction. A transaction is committed once its frames are in the WAL, so a
// process killed right after a write returned cannot lose it (the bytes are already with the
// operating system); FULL adds an fsync of the WAL at each commit, so the write also survives the
// phone losing power or the OS crashing. Prefs are written rarely, so one fsync per write is cheap.
//
// Opening checks the file before trusting it (quick_check, the schema, every row) and says whether
// a failure means the bytes are bad (safe to set aside) or the file is merely out of reach (busy,
// no permission, written by a newer game) and must be left alone.
#pragma once

#include "platform/storage/prefs_backend.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePrefsBackend final : public PrefsBackend {
public:
    enum class OpenStatus {
        Opened,
        // Not a database, damaged, or not shaped like a saves file: nothing can be read from it.
        Unreadable,
        // Could be fine but cannot be used now: locked, no permission, read-only, newer schema.
        Unavailable,
    };

    struct OpenResult {
        OpenStatus status = OpenStatus::Unavailable;
        std::unique_ptr<SqlitePrefsBackend> backend; // set when Opened
        std::string reason;                          // one line, set otherwise
    };

    // Opens `file`, creating an empty saves file when it does not exist (or is empty).
    static OpenResult Open(const std::filesystem::path& file);

    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    // The entries were read and checked while opening; this hands them over once.
    std::vector<PrefsEntry> LoadAll() override;
    bool Write(std::string_view key, const PrefsValue& value) override;
    bool Erase(std::string_view key) override;
    bool EraseAll() override;
    // Every write is already durable; this copies committed WAL frames into prefs.db itself, as
    // far as readers in other processes allow, so that the file alone holds every entry (for a
    // copy or a backup). It never waits for other connections.
    bool Flush() override;
    bool IsPersistent() const override { return true; }

    const std::filesystem::path& File() const { return m_file; }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqlitePrefsBackend() = default;
    // Steps a prepared write to completion and resets it; on failure logs one line naming the
    // action and the key.
    bool Run(sqlite3_stmt* statement, std::string_view action, std::optional<std::string_view> key);

    std::filesystem::path m_file;
    // Declared before the statements so that they are finalized before the database closes.
    Database m_db;
    Statement m_write;
    Statement m_erase;
    Statement m_eraseAll;
    std::vector<PrefsEntry> m_loaded;
};

} // namespace platform
