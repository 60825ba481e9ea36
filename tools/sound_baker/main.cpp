// tuft-bake-sounds: synthesises the game's sounds into DIR/sounds/ as 16-bit PCM WAV files.
//
//   tuft-bake-sounds --content DIR
//
// Exit status 0 on success, 1 when a file could not be written (the reason on stderr), 2 for a
// bad command line. Relies on sound_bake.h.
#include "tools/sound_baker/sound_bake.h"

#include <iostream>
#include <stdexcept>
#include <string>

int main(int argc, char** argv) {
    constexpr const char* kUsage = "usage: tuft-bake-sounds --content DIR\n";
    if (argc != 3 || std::string(argv[1]) != "--content") {
        std::cerr << kUsage;
        return 2;
    }
    try {
        const auto written = tuft::tools::BakeSounds(argv[2]);
        std::cout << argv[2] << ": " << written.size() << " sounds\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "tuft-bake-sounds: " << e.what() << "\n";
        return 1;
    }
}
