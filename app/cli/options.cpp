// Parsing the common options of `tuft`.
#include "app/cli/options.h"

#include <charconv>

namespace tuft::cli {

namespace {

struct OptionInfo {
    std::string_view name;
    std::string_view needs; // what the value is, for error lines
};

constexpr OptionInfo kDataDir{"--data-dir", "a folder"};
constexpr OptionInfo kSeed{"--seed", "a whole number from 0 to 18446744073709551615"};
constexpr OptionInfo kContent{"--content", "a folder"};

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string Needs(const OptionInfo& option) {
    return std::string(option.name) + " needs " + std::string(option.needs);
}

// Stores one option's value, or says why it cannot.
std::string Apply(const OptionInfo& option, const std::string& value, CommonOptions& options,
                  std::vector<std::string_view>& seen) {
    // The repeat test runs before the value is looked at, so a second --seed is refused even when
    // it carries the same number.
    for (std::string_view name : seen) {
        if (name == option.name) {
            return std::string(option.name) + " is given more than once";
        }
    }
    seen.push_back(option.name);
    if (value.empty()) {
        return Needs(option);
    }
    if (option.name == kSeed.name) {
        std::uint64_t seed = 0;
        const char* end = value.data() + value.size();
        // For an unsigned type from_chars takes no sign and skips no spaces, so "-1" and " 7" fail
        // at once. "12x" stops at the x, which the ptr test catches, and 18446744073709551616
        // comes back as out of range.
        const auto [ptr, ec] = std::from_chars(value.data(), end, seed);
        if (ec != std::errc() || ptr != end) {
            return Needs(option) + ", got '" + value + "'";
        }
        options.seed = seed;
    } else if (option.name == kDataDir.name) {
        options.dataDir = value;
    } else {
        // What is left here is --content. A further OptionInfo needs its own branch above, or its
        // value would land in contentDir.
        options.contentDir = value;
    }
    return {};
}

} // namespace

std::string_view DefaultContentDir() {
    return TUFT_DEFAULT_CONTENT_DIR;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    // Set before the loop so that a --content on the command line replaces it.
    line.options.contentDir = std::string(DefaultContentDir());
    std::vector<std::string_view> seen;
    bool passThrough = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The "--" itself is passed on too, because a command such as prefs does its own literal
        // handling and must see it.
        if (passThrough || arg == "--") {
            passThrough = true;
            line.arguments.push_back(arg);
            continue;
        }
        // Help does not end the parse: a bad common option later on still fills line.error.
        if (arg == "-h" || arg == "--help") {
            line.options.help = true;
            continue;
        }
        const OptionInfo* matched = nullptr;
        std::optional<std::string> value;
        for (const OptionInfo* option : {&kDataDir, &kSeed, &kContent}) {
            if (arg == option->name) {
                matched = option;
                // A value that looks like an option is taken as a forgotten value.
                if (i + 1 < args.size() && !StartsWith(args[i + 1], "--")) {
                    value = args[++i];
                }
                break;
            }
            // The "=" is part of the prefix, so "--seeds=3" does not match --seed. This form also
            // accepts a value that starts with "--", and "--seed=" gives an empty value, which
            // Apply refuses.
            if (StartsWith(arg, std::string(option->name) + "=")) {
                matched = option;
                value = arg.substr(option->name.size() + 1);
                break;
            }
        }
        // Unknown options are no error here; "--scene" and its value stay in order for the
        // command's own parser.
        if (matched == nullptr) {
            line.arguments.push_back(arg);
            continue;
        }
        std::string error = value ? Apply(*matched, *value, line.options, seen) : Needs(*matched);
        if (!error.empty()) {
            line.error = std::move(error);
            return line;
        }
    }
    return line;
}

} // namespace tuft::cli
