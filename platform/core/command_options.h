// Command-line options as a table: each row names an option ("--scene"), says whether it takes a
// value, and what to do with it. One parser walks the arguments against the table, so every
// command and tool reads its options the same way and says the same things about mistakes:
//   "CMD: unknown argument \"X\"", "CMD: --NAME needs a value", "CMD: --NAME is given more than
// once" (each option, flags too, may be given once) and "CMD: --NAME REASON" for a value a row
// refuses (the reason from the row: "takes a whole number >= 0, not \"x\"").
// Arguments that do not start with "--" are positional: handed to `positional` when given, else
// refused as unknown. Helpers below make the usual rows (a command's own rows parse numbers as
// its values are written). Relies on nothing but the standard library.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct OptionRow {
    std::string_view name; // with its dashes: "--dt"
    // A flag takes no value; `apply` then gets an empty one.
    bool takesValue = true;
    // Uses the value; returns why it is refused, empty when it is fine.
    std::function<std::string(const std::string& value)> apply;
};

// Parses `args` against `rows`; returns the first error as one line starting with "command: ",
// empty when every argument was used.
std::string ParseOptions(std::string_view command, const std::vector<std::string>& args,
                         std::span<const OptionRow> rows,
                         std::vector<std::string>* positional = nullptr);

namespace option {

// A row that sets `into` to the text.
OptionRow Text(std::string_view name, std::optional<std::string>& into);
OptionRow Text(std::string_view name, std::string& into);
// A row that sets `into` to true.
OptionRow Flag(std::string_view name, bool& into);
} // namespace option

} // namespace platform
