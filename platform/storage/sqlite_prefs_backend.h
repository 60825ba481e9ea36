// The native prefs backend: one SQLite file, `prefs.db`, in the data folder.
//
// Durability: the file is in WAL journal mode with synchronous=NORMAL, and every write runs as
// its own autocommit transaction. A transaction is committed once its frames are in the WAL, so a
// process killed at any moment - even in the middle of a write - loses nothing that a write
// returned for, and the file always opens whole and consistent (each write is atomic). NORMAL
// syncs the WAL only when it is folded into the database (at checkpoints), not at every commit:
// a write costs no fsync, and only the operating system crashing or the phone losing power can
// lose the last writes before the latest checkpoint - the file then still opens whole, as it was
// a few writes earlier. Losing a moment of progress to a power cut is the trade for a game that
// saves often without waiting for the disk.
//
// Opening checks the file before trusting it (quick_check, the schema, every row) and says whether
// a failure means the bytes are bad (safe to set aside) or the file is merely out of reach (busy,
// no permission, written by a newer game, a link) and must be left alone.
//
// Several processes may open the same folder at once (the game and `tuft prefs`, two game
// sessions): creating the schema is idempotent - the first to take the write lock creates it,
// the others find it made - and every lock waits up to kBusyTimeoutMs for the others instead of
// failing. A symbolic link at prefs.db or at one of its journals is refused, naming which; links
// in the folders above it (a home folder reached through one) are resolved first, as they are for
// the data folder's other files.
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

    // How long a lock waits for another process before the operation fails as busy.
    static constexpr int kBusyTimeoutMs = 5000;

    // Opens `file`, creating an empty saves file when it does not exist (or is empty).
    static OpenResult Open(const std::filesystem::path& file);

    struct ReadResult {
        OpenStatus status = OpenStatus::Unavailable; // Opened when `entries` were read
        std::vector<PrefsEntry> entries;
        std::string reason; // one line, set otherwise
    };
    // Reads every entry of `file` without writing to it or to its folder, which may be
    // read-only: for listing saves. A file that does not exist holds no entries.
    static ReadResult ReadAll(const std::filesystem::path& file);

    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    // The entries were read and checked while opening; this hands them over once.
    std::vector<PrefsEntry> LoadAll() override;
    bool Write(std::string_view key, const PrefsValue& value) override;
    bool Erase(std::string_view key) override;
    bool EraseAll() override;
    // Every write is already safe from the process being killed; this copies committed WAL
    // frames into prefs.db itself and syncs it, as far as readers in other processes allow, so
    // that the file alone holds every entry (for a copy or a backup) and they survive a power cut
    // too. It never waits for other connections.
    bool Flush() override;
    bool IsPersistent() const override { return true; }
    // The first write that failed, as one line; empty while every write held.
    const std::string& PersistenceProblem() const override { return m_lostWrite; }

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
    // One try at Open(); `busy` says whether a lock clash made it fail.
    static OpenResult OpenOnce(const std::filesystem::path& file, bool& busy);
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
    std::string m_lostWrite;
};

} // namespace platform
