// The SQLite prefs backend: opening with checks, and write-through statements.
#include "platform/storage/sqlite_prefs_backend.h"

#include "platform/log/log.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <utility>

namespace platform {

namespace {

using OpenStatus = SqlitePrefsBackend::OpenStatus;

// Bumped whenever the table changes shape; a file with a higher number was written by a newer
// game and is left alone rather than set aside.
constexpr int kSchemaVersion = 1;

// `value` has no declared type, so SQLite keeps each value's storage class exactly as bound, and
// the CHECK keeps every row decodable.
constexpr const char* kCreateSchema = R"sql(
BEGIN IMMEDIATE;
CREATE TABLE prefs (
    key TEXT PRIMARY KEY NOT NULL,
    type TEXT NOT NULL,
    value NOT NULL,
    CHECK ((type = 'int' AND typeof(value) = 'integer'
                AND value BETWEEN -2147483648 AND 2147483647)
        OR (type = 'float' AND typeof(value) = 'real')
        OR (type = 'string' AND typeof(value) = 'text'))
) WITHOUT ROWID;
PRAGMA user_version = 1;
COMMIT;
)sql";

struct Failure {
    OpenStatus status;
    std::string reason;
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
    return {Classify(code), OneLine(message)};
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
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

// The first writes to the file: only once it is known to be good.
std::optional<Failure> SetUp(sqlite3* db, bool fresh) {
    const auto noRows = [](sqlite3_stmt*) {};
    int code = SQLITE_OK;
    if ((code = Query(db, "PRAGMA journal_mode = WAL", noRows)) != SQLITE_OK ||
        (code = Query(db, "PRAGMA synchronous = NORMAL", noRows)) != SQLITE_OK) {
        return SqliteFailure(db, code);
    }
    if (fresh && (code = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        Failure failure = SqliteFailure(db, code);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failure;
    }
    return std::nullopt;
}

// Checks the opened file and reads every entry before writing anything to it (even the journal
// mode lives in its header), so that a file set aside still has exactly its old bytes.
std::optional<Failure> CheckAndLoad(sqlite3* db, std::vector<PrefsEntry>& entries) {
    bool fresh = false;
    if (std::optional<Failure> failure = CheckIntegrity(db)) {
        return failure;
    }
    if (std::optional<Failure> failure = CheckSchema(db, fresh)) {
        return failure;
    }
    if (!fresh) {
        if (std::optional<Failure> failure = LoadEntries(db, entries)) {
            return failure;
        }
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
    std::unique_ptr<SqlitePrefsBackend> backend(new SqlitePrefsBackend());
    backend->m_file = file;

    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int code = sqlite3_open_v2(file.string().c_str(), &raw, flags, nullptr);
    backend->m_db.reset(raw);
    sqlite3* db = backend->m_db.get();
    if (code != SQLITE_OK) {
        Failure failure = SqliteFailure(db, code);
        return {failure.status, nullptr, std::move(failure.reason)};
    }
    // Until the file is known to be good, closing must not checkpoint into it: a damaged file
    // is set aside with exactly the bytes it had.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // `tuft prefs` may run while the game holds the file; writers take turns.
    sqlite3_busy_timeout(db, 1000);

    if (std::optional<Failure> failure = CheckAndLoad(db, backend->m_loaded)) {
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
        return {failure.status, nullptr, std::move(failure.reason)};
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {OpenStatus::Opened, std::move(backend), {}};
}

std::vector<PrefsEntry> SqlitePrefsBackend::LoadAll() {
    return std::exchange(m_loaded, {});
}

bool SqlitePrefsBackend::Run(sqlite3_stmt* statement, std::string_view action,
                             std::optional<std::string_view> key) {
    const int code = sqlite3_step(statement);
    const bool ok = code == SQLITE_DONE;
    if (!ok) {
        std::string line = "PrefsStore: could not ";
        line += action;
        if (key) {
            line += " '";
            line += *key;
            line += "'";
        }
        line += " in " + m_file.string() + " (" + OneLine(sqlite3_errmsg(m_db.get())) + ")";
        Log::Error(line);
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
