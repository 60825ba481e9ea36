// Fuzzes the checked TrueType reader and the bake of the printable ASCII glyphs of a font it
// accepts, the bake that loading a font and the renderer's atlas run. Seeded with small fonts,
// forged ones among them, and a real font from the system's packages (see scripts/run-fuzzers.sh).
#include "platform/content/glyph_bake.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    // Small, so that a run of many inputs stays quick; the rasteriser's paths are the same.
    (void)platform::BakeGlyphs(std::span<const unsigned char>(data, size), 12.0f, error);
    return 0;
}
