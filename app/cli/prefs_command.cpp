// `tuft prefs`: parses its arguments fully, then opens the saves and does one action.
#include "app/cli/prefs_command.h"

#include "app/cli/stream_log_sink.h"
#include "app/cli/value_text.h"
#include "platform/log/log.h"
#include "platform/storage/open_prefs_backend.h"
#include "platform/storage/prefs_store.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace tuft::cli {

const std::string_view kPrefsUsage =
    "  prefs list                 every saved entry as KEY<TAB>TYPE<TAB>VALUE, sorted by key\n"
    "  prefs get KEY              print one value (exit 1 when the key is absent)\n"
    "  prefs set KEY VALUE [--type int|float|string]\n"
    "                             save a value: an int if it reads as one, else a float\n"
    "                             if it reads back the same, else a string, unless --type\n"
    "                             says (a number the type cannot hold exactly is refused)\n"
    "  prefs delete KEY           remove one entry (exit 1 when the key is absent)\n"
    "  prefs reset                remove every entry\n";

namespace {

// `operands` is the exact number of arguments after the action name. ParseRequest compares against
// it, which is what lets Perform index the operands without checking again.
struct Action {
    std::string_view name;
    std::size_t operands;
    std::string_view synopsis;
};

// Perform branches on these same names and treats whatever is left at its end as delete, so a new
// row here needs its own branch there.
constexpr Action kActions[] = {
    {"list", 0, "tuft prefs list"},
    {"get", 1, "tuft prefs get KEY"},
    {"set", 2, "tuft prefs set KEY VALUE [--type int|float|string]"},
    {"delete", 1, "tuft prefs delete KEY"},
    {"reset", 0, "tuft prefs reset"},
};

// Either `error` is filled, or `action` points into kActions, the operand count matches it and,
// for set, `value` is present. RunPrefsCommand tests `error` first, because the other fields may
// be half filled when parsing stopped early.
struct PrefsRequest {
    const Action* action = nullptr;
    std::vector<std::string> operands; // after the action name
    std::optional<platform::PrefsValue> value;
    std::string error;
};

// Reads `text` as exactly the type asked for, without falling back to another one. An empty result
// comes with `error` filled, so the caller can pass both on without a test of its own.
std::optional<platform::PrefsValue> ParseTypedValue(platform::PrefsType type,
                                                    const std::string& text, std::string& error) {
    switch (type) {
    case platform::PrefsType::Int:
        if (std::optional<std::int32_t> i = ParseInt32(text)) {
            return *i;
        }
        error = "'" + EscapeField(text) +
                "' is not an int (a whole number from -2147483648 to 2147483647)";
        return std::nullopt;
    case platform::PrefsType::Float:
        if (std::optional<float> f = ParseExactFloat(text)) {
            return *f;
        }
        // The looser parse here only chooses the message. A number such as 16777217 is finite but
        // has no float of its own (the nearest is 16777216), so the user is shown what would have
        // been stored; text that is no number gets the other line.
        if (std::optional<float> near = ParseFiniteFloat(text)) {
            error = "'" + EscapeField(text) + "' is not exactly a float: it would be stored as " +
                    FormatFloat(*near);
        } else {
            error = "'" + EscapeField(text) + "' is not a float (a finite decimal number)";
        }
        return std::nullopt;
    case platform::PrefsType::String:
        break;
    }
    // With type string the text is kept as typed, so 12 stays a string rather than becoming an
    // int.
    return text;
}

// Sorts the arguments into positionals and --type first, then checks them against the action's
// row, and parses the value last. The options may therefore stand before, between or after the
// positionals, and nothing is opened or changed while a mistake can still be found here.
PrefsRequest ParseRequest(const std::vector<std::string>& arguments) {
    PrefsRequest request;
    std::vector<std::string> positionals;
    std::optional<std::string> typeName;
    bool literal = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // A single dash does not make an option, so in `prefs set volume -5` the -5 is a value and
        // needs no `--` before it.
        if (literal || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            positionals.push_back(arg);
        } else if (arg == "--") {
            // The first `--` is dropped and later ones are kept: `prefs set -- --a --` stores the
            // string "--" under the key "--a".
            literal = true;
        } else if (arg == "--type" || arg.compare(0, 7, "--type=") == 0) {
            if (typeName) {
                request.error = "--type is given more than once";
                return request;
            }
            if (arg != "--type") {
                // 7 is the length of "--type=".
                typeName = arg.substr(7);
            } else if (i + 1 < arguments.size()) {
                // The next argument is taken whatever it looks like, and moving `i` past it keeps
                // it out of the positionals.
                typeName = arguments[++i];
            } else {
                // A trailing --type without a value still counts as given: an empty name goes on
                // to the checks below, where leaving it unset would quietly infer the type
                // instead.
                typeName = "";
            }
        } else {
            request.error =
                "prefs has no option '" + EscapeField(arg) + "' (tuft --help lists them)";
            return request;
        }
    }

    if (positionals.empty()) {
        request.error = "prefs needs an action: list, get, set, delete or reset";
        return request;
    }
    for (const Action& action : kActions) {
        if (action.name == positionals[0]) {
            request.action = &action;
        }
    }
    if (request.action == nullptr) {
        request.error = "prefs has no action '" + EscapeField(positionals[0]) +
                        "' (list, get, set, delete or reset)";
        return request;
    }
    request.operands.assign(positionals.begin() + 1, positionals.end());
    // Too many operands are refused as well as too few, so a value with spaces must be quoted:
    // `prefs set name a b` gives three operands and gets the usage line.
    if (request.operands.size() != request.action->operands) {
        request.error = "usage: " + std::string(request.action->synopsis);
        return request;
    }
    if (request.action->name != "set") {
        // Refused rather than ignored, so that nobody takes `get --type int` for a conversion.
        if (typeName) {
            request.error = "--type only applies to prefs set";
        }
        return request;
    }

    const std::string& text = request.operands[1];
    if (!typeName) {
        request.value = InferPrefsValue(text);
        return request;
    }
    const std::optional<platform::PrefsType> type = platform::ParsePrefsType(*typeName);
    if (!type) {
        request.error = "--type must be int, float or string, got '" + EscapeField(*typeName) + "'";
        return request;
    }
    request.value = ParseTypedValue(*type, text, request.error);
    return request;
}

// Carries out a request that parsed without error and returns the exit code. The order of the
// branches matters: list and reset have no operands and must return before the key is read, and
// set must come before the test for an absent key because it may create one.
int Perform(const PrefsRequest& request, platform::PrefsStore& store, const CommandContext& c) {
    const std::string_view action = request.action->name;
    if (action == "list") {
        for (const platform::PrefsEntry& entry : store.Entries()) {
            c.out << EscapeField(entry.key) << '\t'
                  << platform::ToString(platform::TypeOf(entry.value)) << '\t'
                  << EscapeField(FormatPrefsValue(entry.value)) << '\n';
        }
        return kExitOk;
    }
    if (action == "reset") {
        return store.DeleteAll() ? kExitOk : kExitUsage;
    }
    const std::string& key = request.operands[0];
    if (action == "set") {
        return store.Set(key, *request.value) ? kExitOk : kExitUsage;
    }
    // Shared by get and delete; it is also what makes dereferencing the result of Find below
    // valid.
    if (!store.HasKey(key)) {
        return ReportError(c.err, "no saved entry '" + EscapeField(key) + "'", kExitNotFound);
    }
    if (action == "get") {
        c.out << FormatPrefsValue(*store.Find(key)) << '\n';
        return kExitOk;
    }
    return store.DeleteKey(key) ? kExitOk : kExitUsage;
}

} // namespace

// Runs in a fixed order: parse, find the folder, install the logger, open the store, act. Each
// step returns before the next one can touch the saves.
int RunPrefsCommand(const CommandContext& c) {
    const PrefsRequest request = ParseRequest(c.arguments);
    if (!request.error.empty()) {
        return ReportError(c.err, request.error);
    }
    // Reading makes nothing: a folder that does not exist has nothing saved in it, and creating
    // it (a mistyped --data-dir) would only hide the mistake.
    const bool reads = request.action->name == "list" || request.action->name == "get";
    if (reads) {
        const platform::DataFolderResult chosen =
            platform::ChooseDataFolder(c.options.dataDir, c.environment);
        std::error_code missing;
        // A failed choice is not reported here; it goes on to the folder check below, which has
        // the error line for it.
        if (chosen.Ok() && !std::filesystem::exists(chosen.path, missing)) {
            return ReportError(
                c.err, "no data folder " + chosen.path.string() + ": nothing is saved there",
                kExitNotFound);
        }
    }
    const platform::DataFolderResult folder =
        platform::ResolveDataFolder(c.options.dataDir, c.environment);
    if (!folder.Ok()) {
        return ReportError(c.err, folder.error);
    }

    // The store reports a damaged or unusable file through the log: on stderr, as a tuft line.
    StreamLogSink sink(c.err, "tuft: ");
    // The logger has to be current before the store is constructed, since opening is when a
    // damaged file is reported. Locals are destroyed in reverse order, so the store goes first and
    // the sink outlives the logger that holds its address.
    platform::Logger logger;
    logger.AddSink(&sink);
    const platform::ScopedCurrentLogger useLogger(logger);

    // Saves in a folder this process may not write are read without writing anything; elsewhere
    // even a listing opens the saves as the game does (a damaged file is set aside).
    const bool readOnly = reads && ::access(folder.path.c_str(), W_OK) != 0;
    platform::PrefsStore store(readOnly ? platform::OpenPrefsForReading(folder.path)
                                        : platform::OpenPrefsBackend(folder.path));
    // A change is refused on any persistence problem; list and get are refused only if the store
    // also did not start from the saved file.
    if (!store.PersistenceProblem().empty() && !(reads && store.StartedFromTheSaves())) {
        // Its error line has said why; changes would be lost and a listing would mislead. A file
        // that was read but cannot be written (a full disk) still answers a listing truly.
        return kExitUsage;
    }
    const int exitCode = Perform(request, store, c);
    c.out.flush();
    return exitCode;
}

} // namespace tuft::cli
