/*
 * Matches arguments by exact text against the option rows and runs each matching row's callback on
 * the spot. The row builders below make callbacks that write straight into the caller's variables,
 * so when an error is returned, the effects of earlier arguments remain.
 */
#include "platform/core/command_options.h"

#include <algorithm>

namespace platform {

std::string ParseOptions(std::string_view command, const std::vector<std::string>& args,
                         std::span<const OptionRow> rows, std::vector<std::string>* positional) {
    const std::string prefix = std::string(command) + ": ";
    // A second value would silently replace the first: which one was meant is not ours to guess.
    std::vector<const OptionRow*> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const OptionRow* row = nullptr;
        for (const OptionRow& candidate : rows) {
            if (candidate.name == arg) {
                row = &candidate;
                break;
            }
        }
        if (row == nullptr) {
            // Only the start of the argument is tested, so "-5" and "a--b" count as positional.
            if (positional != nullptr && arg.rfind("--", 0) != 0) {
                positional->push_back(arg);
                continue;
            }
            return prefix + "unknown argument \"" + arg + "\"";
        }
        if (std::find(given.begin(), given.end(), row) != given.end()) {
            return prefix + arg + " is given more than once";
        }
        given.push_back(row);
        std::string value;
        if (row->takesValue) {
            if (i + 1 >= args.size()) {
                return prefix + arg + " needs a value";
            }
            // Advancing `i` keeps the value from being matched as an option itself. Its text isn't
            // examined here: in "--scene --dt", "--dt" becomes the value of "--scene".
            value = args[++i];
        }
        if (std::string why = row->apply(value); !why.empty()) {
            return prefix + arg + " " + why;
        }
    }
    return {};
}

namespace option {

OptionRow Text(std::string_view name, std::optional<std::string>& into) {
    // The callback holds a reference to the caller's variable, which must therefore outlive the
    // row and its copies.
    return {name, true, [&into](const std::string& value) {
                into = value;
                return std::string();
            }};
}

OptionRow Text(std::string_view name, std::string& into) {
    return {name, true, [&into](const std::string& value) {
                into = value;
                return std::string();
            }};
}

OptionRow Flag(std::string_view name, bool& into) {
    return {name, false, [&into](const std::string&) {
                into = true;
                return std::string();
            }};
}

} // namespace option

} // namespace platform
