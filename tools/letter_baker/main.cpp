// tuft-bake-letter: bakes letters into levels and assembles the level table.
//
//   tuft-bake-letter bake --font FILE --letter A --level 0 --content DIR [--catalogue FILE]
//   [--dense]
//     (the catalogue defaults to DIR/items/catalogue.json)
//   tuft-bake-letter table --out FILE RECORD.json...
//   tuft-bake-letter patch-scene --table FILE --scene FILE
//   tuft-bake-letter icon --font FILE --letter T --level N --catalogue FILE --size PX
//   --background '#rrggbb' --out FILE.png [--maskable]
//
// Exit status 0 on success, 1 when the work failed (the reason on stderr), 2 for a bad command
// line. Relies on letter_bake.h and level_table.h.
#include "letter_bake/letter_bake.h"
#include "letter_bake/level_table.h"
#include "platform/core/command_options.h"
#include "platform/math/rgba.h"
#include "tools/letter_baker/app_icon.h"

#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace tuft::tools;

constexpr const char* kUsage =
    "usage:\n"
    "  tuft-bake-letter bake --font FILE --letter A --level N --content DIR [--catalogue FILE]\n"
    "                        [--dense]\n"
    "  tuft-bake-letter table --out FILE RECORD.json...\n"
    "  tuft-bake-letter patch-scene --table FILE --scene FILE\n"
    "  tuft-bake-letter icon --font FILE --letter T --level N --catalogue FILE --size PX\n"
    "                        --background '#rrggbb' --out FILE.png [--maskable]\n";

// Marks a mistake on the command line, which main answers with the usage text and status 2; other
// standard exceptions give status 1. It derives from std::runtime_error, so a handler for it must
// come before one for std::exception.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A parsed command line. Option and switch names are stored without their leading dashes, and
// Required and Flag expect them that way.
struct Arguments {
    std::map<std::string, std::string> options;
    std::vector<std::string> flags;
    std::vector<std::string> positional;

    // The reference points into options, so it must not outlast this object. An empty value counts
    // as present here.
    const std::string& Required(const std::string& name) const {
        const auto it = options.find(name);
        if (it == options.end()) {
            throw UsageError("missing --" + name);
        }
        return it->second;
    }
    bool Flag(const std::string& name) const {
        for (const std::string& flag : flags) {
            if (flag == name) {
                return true;
            }
        }
        return false;
    }
};

// The command's options through the shared table-driven parser: a row per valued option and per
// switch, positional arguments kept in order.
Arguments Parse(int argc, char** argv, const std::vector<std::string>& valued,
                const std::vector<std::string>& switches) {
    // The rows' callbacks fill this object by reference while ParseOptions runs, so it is declared
    // before them and outlives them.
    Arguments parsed;
    // Valued options come first and switches after, so a name's position alone tells which kind it
    // is.
    std::vector<std::string> names;
    for (const std::string& name : valued) {
        names.push_back("--" + name);
    }
    for (const std::string& name : switches) {
        names.push_back("--" + name);
    }
    std::vector<platform::OptionRow> rows;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string name = names[k].substr(2);
        const bool takesValue = k < valued.size();
        // name and takesValue are copied because they end with each pass of the loop, while the
        // callback is needed later, when the arguments are parsed.
        rows.push_back({names[k], takesValue, [&parsed, name, takesValue](const std::string& v) {
                            if (takesValue) {
                                parsed.options[name] = v;
                            } else {
                                parsed.flags.push_back(name);
                            }
                            return std::string();
                        }});
    }
    // Skips the program name and the command. main has matched argv[1] before a command calls
    // this, so argc is at least 2.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (std::string error = platform::ParseOptions(argv[1], args, rows, &parsed.positional);
        !error.empty()) {
        throw UsageError(error);
    }
    return parsed;
}

int Bake(int argc, char** argv) {
    const Arguments args =
        Parse(argc, argv, {"font", "letter", "level", "content", "catalogue"}, {"dense"});
    if (!args.positional.empty()) {
        throw UsageError("unexpected argument " + args.positional.front());
    }
    BakeRequest request;
    request.fontPath = args.Required("font");
    request.contentRoot = args.Required("content");
    request.dense = args.Flag("dense");
    // Looked up directly because Required would reject its absence; the path then stays empty.
    if (const auto catalogue = args.options.find("catalogue"); catalogue != args.options.end()) {
        request.catalogueFile = catalogue->second;
    }
    // Turns failures to read the letter or the number, including a level too large for int, into
    // usage errors. UsageError is rethrown untouched so a missing option keeps its own message.
    try {
        request.codepoint = ParseLetter(args.Required("letter"));
        std::size_t used = 0;
        const std::string& level = args.Required("level");
        request.level = std::stoi(level, &used);
        // std::stoi stops at the first character it can't use: "12x" gives 12 with used at 2 of 3,
        // and is refused.
        if (used != level.size()) {
            throw std::invalid_argument(level);
        }
    } catch (const UsageError&) {
        throw;
    } catch (const std::exception& e) {
        throw UsageError(std::string("bad --letter or --level: ") + e.what());
    }
    // Outside the try block, so a failure while baking gives status 1 rather than 2.
    const BakeSummary summary = BakeLetter(request);
    std::cout << summary.files.startMesh << ": " << summary.gridSize << "x" << summary.gridSize
              << " grid, " << summary.vertexCount << " vertices, " << summary.listedCount
              << " listed\n";
    return 0;
}

int Table(int argc, char** argv) {
    const Arguments args = Parse(argc, argv, {"out"}, {});
    if (args.positional.empty()) {
        throw UsageError("table needs at least one level record");
    }
    std::vector<std::pair<int, OrderedJson>> levels;
    for (const std::string& file : args.positional) {
        OrderedJson record = ReadJsonFile(file);
        // The order matters: operator[] on a record that isn't const would insert a missing key,
        // so contains is asked first.
        if (!record.contains("level") || !record["level"].is_number_integer() ||
            !record.contains("record") || !record["record"].is_object()) {
            throw std::runtime_error(file + ": not a level record (level, record)");
        }
        levels.emplace_back(record["level"].get<int>(), std::move(record["record"]));
    }
    const OrderedJson table = LevelTable(std::move(levels));
    // A missing --out is noticed here, after the records have been read but before anything is
    // written.
    WriteFileAtomically(args.Required("out"), table.dump(2) + "\n");
    std::cout << args.Required("out") << ": " << table["keyData"].size() << " levels\n";
    return 0;
}

int PatchScene(int argc, char** argv) {
    const Arguments args = Parse(argc, argv, {"table", "scene"}, {});
    if (!args.positional.empty()) {
        throw UsageError("unexpected argument " + args.positional.front());
    }
    const OrderedJson table = ReadJsonFile(args.Required("table"));
    // Checked up front because the table is const, and reading a missing key of a const JSON
    // object with operator[] is undefined.
    if (!table.contains("keyData") || !table.contains("valueData")) {
        throw std::runtime_error(args.Required("table") + ": not a level table");
    }
    const std::string& scene = args.Required("scene");
    const OrderedJson patched = WithLevelTable(ReadJsonFile(scene), table);
    // The scene file is replaced in place, and only once reading and patching have succeeded.
    WriteFileAtomically(scene, patched.dump(2) + "\n");
    std::cout << scene << ": m_LevelsMesh holds " << table["keyData"].size() << " levels\n";
    return 0;
}

int Icon(int argc, char** argv) {
    const Arguments args =
        Parse(argc, argv, {"font", "letter", "level", "catalogue", "size", "background", "out"},
              {"maskable"});
    if (!args.positional.empty()) {
        throw UsageError("unexpected argument " + args.positional.front());
    }
    AppIconRequest request;
    request.fontPath = args.Required("font");
    request.catalogueFile = args.Required("catalogue");
    request.out = args.Required("out");
    request.maskable = args.Flag("maskable");
    const std::optional<platform::Rgba> background =
        platform::Rgba::FromHex(args.Required("background"));
    // An empty optional means the text gave no colour; it must be tested before the dereference
    // below. The background keeps red, green and blue and drops alpha.
    if (!background) {
        throw UsageError("--background is #rrggbb, not " + args.Required("background"));
    }
    const platform::Rgba8 bytes = background->ToRgba8();
    request.background = {bytes.r, bytes.g, bytes.b};
    try {
        request.codepoint = ParseLetter(args.Required("letter"));
        // Both numbers go through the same whole-text check as in Bake. Their ranges aren't
        // checked here: --size 8 parses, then AppIconPng throws outside this try block and the
        // status is 1.
        for (auto [name, value] : {std::pair{"level", &request.level}, {"size", &request.size}}) {
            std::size_t used = 0;
            const std::string& text = args.Required(name);
            *value = std::stoi(text, &used);
            if (used != text.size()) {
                throw std::invalid_argument(text);
            }
        }
    } catch (const UsageError&) {
        throw;
    } catch (const std::exception& e) {
        throw UsageError(std::string("bad --letter, --level or --size: ") + e.what());
    }
    BakeAppIcon(request);
    std::cout << request.out.string() << ": " << request.size << "x" << request.size
              << (request.maskable ? " maskable" : "") << " icon\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        // With no arguments the command is empty, matches none of the names and ends in the "no
        // command" error below.
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "bake") {
            return Bake(argc, argv);
        }
        if (command == "table") {
            return Table(argc, argv);
        }
        if (command == "patch-scene") {
            return PatchScene(argc, argv);
        }
        if (command == "icon") {
            return Icon(argc, argv);
        }
        throw UsageError(command.empty() ? "no command" : "unknown command " + command);
    } catch (const UsageError& e) {
        std::cerr << "tuft-bake-letter: " << e.what() << "\n" << kUsage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "tuft-bake-letter: " << e.what() << "\n";
        return 1;
    }
}
