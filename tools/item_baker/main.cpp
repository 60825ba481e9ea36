// tuft-bake-items: bakes the catalogue's item pictures, face textures and 3D pieces.
//
//   tuft-bake-items --catalogue FILE --content DIR
//
// Exit status 0 on success, 1 when the work failed (the reason on stderr), 2 for a bad command
// line. Relies on item_bake.h.
#include "platform/core/command_options.h"
#include "tools/item_baker/item_bake.h"

#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = "usage: tuft-bake-items --catalogue FILE --content DIR\n";

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    const platform::OptionRow rows[] = {
        platform::option::Text("--catalogue", options["catalogue"]),
        platform::option::Text("--content", options["content"]),
    };
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const std::string error = platform::ParseOptions("tuft-bake-items", args, rows);
        !error.empty()) {
        std::cerr << error << "\n" << kUsage;
        return 2;
    }
    if (options["catalogue"].empty() || options["content"].empty()) {
        std::cerr << "tuft-bake-items: both --catalogue and --content are needed\n" << kUsage;
        return 2;
    }
    try {
        const auto catalogue = tuft::tools::ReadItemCatalogue(options["catalogue"]);
        const auto written = tuft::tools::BakeItems(catalogue, options["content"]);
        std::cout << options["content"] << ": " << written.size() << " item files\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "tuft-bake-items: " << e.what() << "\n";
        return 1;
    }
}
