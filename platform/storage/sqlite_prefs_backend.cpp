// The SQLite prefs backend: opening with checks, and write-through statements.
#include "platform/storage/sqlite_prefs_backend.h"

#include "platform/log/log.h"
#include "platform/storage/set_aside.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

using OpenStatus = SqlitePrefsBackend::OpenStatus;

// Bumped whenever the table changes shape; a file with a higher number was written by a newer
// game and is left alone rather than set aside.
constexpr int kSchemaVersion = 1;

// `value` has no declared type, so SQLite keeps each value's storage class exactly as bound, and
// the CHECK keeps every row decodable. Run inside a write transaction once the file is known to
// be still empty; IF NOT EXISTS keeps it harmless even so.
constexpr const char* kCreateSchema = R"sql(
CREATE TABLE IF NOT EXISTS prefs (
    key TEXT PRIMARY KEY NOT NULL,
    type TEXT NOT NULL,
    value NOT NULL,
    CHECK ((type = 'int' AND typeof(value) = 'integer'
                AND value BETWEEN -2147483648 AND 2147483647)
        OR (type = 'float' AND typeof(value) = 'real')
        OR (type = 'string' AND typeof(value) = 'text'))
) WITHOUT ROWID;
PRAGMA user_version = 1;
)sql";

struct Failure {
    OpenStatus status;
    std::string reason;
    // Another connection held a lock in a way waiting cannot resolve (two connections changing
    // the journal mode at once): trying again from the start can.
    bool busy = false;
};

// Only these codes say the bytes themselves are bad; anything else (busy, locked, I/O error,
// permission, out of memory) may pass and must not cost the player their saves.
OpenStatus Classify(int code) {
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return OpenStatus::Unreadable;
    default:
        return OpenStatus::Unavailable;
    }
}

std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

Failure SqliteFailure(sqlite3* db, int code) {
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    const int primary = code & 0xff;
    return {Classify(code), OneLine(message), primary == SQLITE_BUSY || primary == SQLITE_LOCKED};
}

// An open that failed; a link in place of the file is named as such.
Failure OpenFailure(sqlite3* db, int code) {
    if (code == SQLITE_CANTOPEN_SYMLINK ||
        (db != nullptr && sqlite3_extended_errcode(db) == SQLITE_CANTOPEN_SYMLINK)) {
        return {OpenStatus::Unavailable, "it is a symbolic link, which saves never follow"};
    }
    return SqliteFailure(db, code);
}

// The saves file and the journals SQLite keeps beside it: a link at any of them is refused by
// name. Links above the file (a home folder reached through one) are the user's own layout and
// are resolved first, see Resolved().
std::optional<Failure> LinkAmongSaves(const std::filesystem::path& file) {
    const auto isLink = [](const std::filesystem::path& path) {
        std::error_code ignored;
        return std::filesystem::is_symlink(std::filesystem::symlink_status(path, ignored));
    };
    std::optional<std::string> link;
    if (isLink(file)) {
        link = file.filename().string();
    }
    for (const std::string_view suffix : kSidecarSuffixes) {
        if (!link && isLink(file.string() + std::string(suffix))) {
            link = file.filename().string() + std::string(suffix);
        }
    }
    if (!link) {
        return std::nullopt;
    }
    return Failure{OpenStatus::Unavailable,
                   *link + " is a symbolic link, which saves never follow"};
}

// `file` with its folder's path free of links, so that SQLite's refusal of any link on the way
// only ever meets one at the file itself. A folder that cannot be resolved is left as given.
std::filesystem::path Resolved(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const std::filesystem::path real = std::filesystem::canonical(folder, ec);
    return ec ? file : real / file.filename();
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// `path` as the path part of a file: URI (percent-encoding what a URI would read otherwise).
std::string UriPath(const std::filesystem::path& path) {
    const std::string text = std::filesystem::absolute(path).string();
    std::string out;
    constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

// Runs one statement, handing each row to `onRow`; returns the SQLite result code.
int Query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (code != SQLITE_OK) {
        return code;
    }
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        onRow(raw);
    }
    sqlite3_finalize(raw);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int QueryInt(sqlite3* db, const char* sql, int& out) {
    return Query(db, sql, [&](sqlite3_stmt* s) { out = sqlite3_column_int(s, 0); });
}

std::optional<PrefsEntry> DecodeRow(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
        return std::nullopt;
    }
    PrefsEntry entry{std::string(ColumnText(row, 0)), {}};
    const std::optional<PrefsType> type = ParsePrefsType(ColumnText(row, 1));
    const int storage = sqlite3_column_type(row, 2);
    if (type == PrefsType::Int && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        entry.value = static_cast<std::int32_t>(value);
    } else if (type == PrefsType::Float && storage == SQLITE_FLOAT) {
        // Stored widened from a float, so narrowing gives back the same float.
        entry.value = static_cast<float>(sqlite3_column_double(row, 2));
    } else if (type == PrefsType::String && storage == SQLITE_TEXT) {
        entry.value = std::string(ColumnText(row, 2));
    } else {
        return std::nullopt;
    }
    return entry;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, and an empty key or value is still text.
    sqlite3_bind_text(statement, index, text.data() != nullptr ? text.data() : "",
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

std::optional<Failure> CheckIntegrity(sqlite3* db) {
    std::string firstProblem;
    bool seen = false;
    const int code = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
        if (!seen) {
            seen = true;
            firstProblem = std::string(ColumnText(row, 0));
        }
    });
    if (code != SQLITE_OK) {
        return SqliteFailure(db, code);
    }
    if (firstProblem != "ok") {
        return Failure{OpenStatus::Unreadable, OneLine("quick check failed: " + firstProblem)};
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        return Failure{OpenStatus::Unavailable, "it can only be opened read-only"};
    }
    return std::nullopt;
}

// Sets `fresh` when the file holds nothing yet and needs the schema created.
std::optional<Failure> CheckSchema(sqlite3* db, bool& fresh) {
    int version = 0;
    int objects = 0;
    std::vector<std::string> columns;
    int code = SQLITE_OK;
    if ((code = QueryInt(db, "PRAGMA user_version", version)) != SQLITE_OK ||
        (code = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK ||
        (code = Query(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) {
             columns.emplace_back(ColumnText(row, 1));
         })) != SQLITE_OK) {
        return SqliteFailure(db, code);
    }
    if (version > kSchemaVersion) {
        return Failure{OpenStatus::Unavailable,
                       "written by a newer version of the game, schema " + std::to_string(version)};
    }
    fresh = version == 0 && objects == 0;
    const std::vector<std::string> expected{"key", "type", "value"};
    if (!fresh && (version != kSchemaVersion || columns != expected)) {
        return Failure{OpenStatus::Unreadable, "unexpected schema"};
    }
    return std::nullopt;
}

std::optional<Failure> LoadEntries(sqlite3* db, std::vector<PrefsEntry>& entries) {
    bool allValid = true;
    const int code =
        Query(db, "SELECT key, type, value FROM prefs ORDER BY key", [&](sqlite3_stmt* row) {
            std::optional<PrefsEntry> entry = DecodeRow(row);
            if (entry) {
                entries.push_back(std::move(*entry));
            } else {
                allValid = false;
            }
        });
    if (code != SQLITE_OK) {
        return SqliteFailure(db, code);
    }
    if (!allValid) {
        return Failure{OpenStatus::Unreadable, "an entry is not an int, float or string"};
    }
    return std::nullopt;
}

// Creates the schema unless another process did since the file was checked: the check runs again
// under the write lock, which the others wait for.
std::optional<Failure> CreateSchema(sqlite3* db) {
    int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        return SqliteFailure(db, code);
    }
    bool stillFresh = false;
    std::optional<Failure> failure = CheckSchema(db, stillFresh);
    if (!failure && stillFresh &&
        (code = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        failure = SqliteFailure(db, code);
    }
    if (!failure && (code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        failure = SqliteFailure(db, code);
    }
    if (failure) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return failure;
}

// The first writes to the file: only once it is known to be good.
std::optional<Failure> SetUp(sqlite3* db, bool fresh) {
    const auto noRows = [](sqlite3_stmt*) {};
    int code = SQLITE_OK;
    if ((code = Query(db, "PRAGMA journal_mode = WAL", noRows)) != SQLITE_OK ||
        (code = Query(db, "PRAGMA synchronous = NORMAL", noRows)) != SQLITE_OK) {
        return SqliteFailure(db, code);
    }
    return fresh ? CreateSchema(db) : std::nullopt;
}

// Checks the opened file and reads every entry before writing anything to it (even the journal
// mode lives in its header), so that a file set aside still has exactly its old bytes.
// The checks and the read share one read transaction, so they see one state of the file even
// while another process creates or writes it.
std::optional<Failure> CheckAndLoad(sqlite3* db, std::vector<PrefsEntry>& entries) {
    bool fresh = false;
    std::optional<Failure> failure;
    if (const int code = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr); code != SQLITE_OK) {
        return SqliteFailure(db, code);
    }
    failure = CheckIntegrity(db);
    if (!failure) {
        failure = CheckSchema(db, fresh);
    }
    if (!failure && !fresh) {
        failure = LoadEntries(db, entries);
    }
    const int ended = sqlite3_exec(db, failure ? "ROLLBACK" : "COMMIT", nullptr, nullptr, nullptr);
    if (!failure && ended != SQLITE_OK) {
        failure = SqliteFailure(db, ended);
    }
    if (failure) {
        entries.clear();
        return failure;
    }
    return SetUp(db, fresh);
}

} // namespace

void SqlitePrefsBackend::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqlitePrefsBackend::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePrefsBackend::~SqlitePrefsBackend() = default;

SqlitePrefsBackend::OpenResult SqlitePrefsBackend::Open(const std::filesystem::path& file) {
    // Locks wait by themselves; only a clash waiting cannot resolve comes back busy, and the next
    // try (after a pause that differs between processes) takes its turn.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    std::minstd_rand jitter(static_cast<unsigned>(getpid()));
    for (;;) {
        bool busy = false;
        OpenResult result = OpenOnce(file, busy);
        if (!busy || std::chrono::steady_clock::now() >= deadline) {
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1 + jitter() % 20));
    }
}

SqlitePrefsBackend::OpenResult SqlitePrefsBackend::OpenOnce(const std::filesystem::path& file,
                                                            bool& busy) {
    std::unique_ptr<SqlitePrefsBackend> backend(new SqlitePrefsBackend());
    backend->m_file = file;
    const std::filesystem::path resolved = Resolved(file);
    if (std::optional<Failure> link = LinkAmongSaves(resolved)) {
        return {link->status, nullptr, std::move(link->reason)};
    }

    sqlite3* raw = nullptr;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    const int code = sqlite3_open_v2(resolved.string().c_str(), &raw, flags, nullptr);
    backend->m_db.reset(raw);
    sqlite3* db = backend->m_db.get();
    if (code != SQLITE_OK) {
        Failure failure = OpenFailure(db, code);
        busy = failure.busy;
        return {failure.status, nullptr, std::move(failure.reason)};
    }
    // Until the file is known to be good, closing must not checkpoint into it: a damaged file
    // is set aside with exactly the bytes it had.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // `tuft prefs` or another session may hold the file; writers take turns.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    if (std::optional<Failure> failure = CheckAndLoad(db, backend->m_loaded)) {
        busy = failure->busy;
        return {failure->status, nullptr, std::move(failure->reason)};
    }

    const auto prepare = [db](const char* sql, Statement& out) {
        sqlite3_stmt* statement = nullptr;
        const int result = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        out.reset(statement);
        return result;
    };
    int prepared = prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                           backend->m_write);
    if (prepared == SQLITE_OK) {
        prepared = prepare("DELETE FROM prefs WHERE key = ?1", backend->m_erase);
    }
    if (prepared == SQLITE_OK) {
        prepared = prepare("DELETE FROM prefs", backend->m_eraseAll);
    }
    if (prepared != SQLITE_OK) {
        Failure failure = SqliteFailure(db, prepared);
        busy = failure.busy;
        return {failure.status, nullptr, std::move(failure.reason)};
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {OpenStatus::Opened, std::move(backend), {}};
}

SqlitePrefsBackend::ReadResult SqlitePrefsBackend::ReadAll(const std::filesystem::path& given) {
    const std::filesystem::path file = Resolved(given);
    if (std::optional<Failure> link = LinkAmongSaves(file)) {
        return {link->status, {}, std::move(link->reason)};
    }
    std::error_code ignored;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ignored))) {
        return {OpenStatus::Opened, {}, {}};
    }
    const auto attempt = [](const std::string& name, int extraFlags) {
        ReadResult result;
        sqlite3* raw = nullptr;
        const int flags =
            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW | extraFlags;
        int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        const Database db(raw);
        std::optional<Failure> failure;
        if (code != SQLITE_OK) {
            failure = OpenFailure(raw, code);
        } else {
            sqlite3_busy_timeout(raw, kBusyTimeoutMs);
            bool fresh = false;
            failure = CheckSchema(raw, fresh);
            if (!failure && !fresh) {
                failure = LoadEntries(raw, result.entries);
            }
        }
        if (failure) {
            result.status = failure->status;
            result.reason = std::move(failure->reason);
            result.entries.clear();
        } else {
            result.status = OpenStatus::Opened;
        }
        return result;
    };
    // With no journal beside it the file alone holds every entry and no connection is writing
    // it (a connection in WAL mode keeps its journal), so it is read as unchanging: no lock, no
    // shared index, nothing created in the folder. Otherwise the journal must be read too.
    const std::filesystem::path journal = file.string() + "-wal";
    std::error_code noJournal;
    if (std::filesystem::exists(journal, noJournal)) {
        ReadResult journaled = attempt(file.string(), 0);
        // Reading the journal needs its shared index, which a full disk or a read-only folder
        // may not give. An empty journal holds nothing the file lacks (an open that failed on
        // such a disk leaves one behind), so the file is then read alone.
        std::error_code unknownSize;
        if (journaled.status == OpenStatus::Opened ||
            std::filesystem::file_size(journal, unknownSize) != 0 || unknownSize) {
            return journaled;
        }
    }
    return attempt("file:" + UriPath(file) + "?immutable=1", SQLITE_OPEN_URI);
}

std::vector<PrefsEntry> SqlitePrefsBackend::LoadAll() {
    return std::exchange(m_loaded, {});
}

bool SqlitePrefsBackend::Run(sqlite3_stmt* statement, std::string_view action,
                             std::optional<std::string_view> key) {
    const int code = sqlite3_step(statement);
    const bool ok = code == SQLITE_DONE;
    if (!ok) {
        std::string line = "could not ";
        line += action;
        if (key) {
            line += " '";
            line += *key;
            line += "'";
        }
        line += " in " + m_file.string() + " (" + OneLine(sqlite3_errmsg(m_db.get())) + ")";
        if (m_lostWrite.empty()) {
            m_lostWrite = line;
        }
        Log::Error("PrefsStore: " + line);
    }
    sqlite3_reset(statement);
    // Bound texts point into the caller's strings; drop them before those go away.
    sqlite3_clear_bindings(statement);
    return ok;
}

bool SqlitePrefsBackend::Write(std::string_view key, const PrefsValue& value) {
    sqlite3_stmt* statement = m_write.get();
    BindText(statement, 1, key);
    BindText(statement, 2, ToString(TypeOf(value)));
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(statement, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, 3, static_cast<double>(*f));
    } else {
        BindText(statement, 3, std::get<std::string>(value));
    }
    return Run(statement, "save", key);
}

bool SqlitePrefsBackend::Erase(std::string_view key) {
    BindText(m_erase.get(), 1, key);
    return Run(m_erase.get(), "delete", key);
}

bool SqlitePrefsBackend::EraseAll() {
    return Run(m_eraseAll.get(), "delete every entry", std::nullopt);
}

bool SqlitePrefsBackend::Flush() {
    const int code =
        sqlite3_wal_checkpoint_v2(m_db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK && code != SQLITE_BUSY) {
        Log::Error("PrefsStore: could not fold the journal into " + m_file.string() + " (" +
                   OneLine(sqlite3_errmsg(m_db.get())) + ")");
        return false;
    }
    return true;
}

} // namespace platform
