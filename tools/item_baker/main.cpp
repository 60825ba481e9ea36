// tuft-bake-items: bakes the catalogue's item pictures, face textures and 3D pieces.
//
//   tuft-bake-items --catalogue FILE --content DIR
//
// Exit status 0 on success, 1 when the work failed (the reason on stderr), 2 for a bad command
// line. Relies on item_bake.h.
#include "tools/item_baker/item_bake.h"

#include <iostream>
#include <map>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* kUsage = "usage: tuft-bake-items --catalogue FILE --content DIR\n";

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--catalogue" || arg == "--content") && i + 1 < argc) {
            options[arg.substr(2)] = argv[++i];
        } else {
            std::cerr << "tuft-bake-items: unexpected argument " << arg << "\n" << kUsage;
            return 2;
        }
    }
    if (options.size() != 2) {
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
