// Fuzzes the TrueType check every font passes before the rasteriser sees it, and then what the
// renderer does with an accepted font: bake the printable ASCII glyphs into an atlas. Seeded with
// a real font from the system's packages (see scripts/run-fuzzers.sh).
#include "platform/content/font.h"
#if TUFT_FUZZ_FONT_ATLAS
#include "platform/render/font_atlas.h"
#endif

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    if (!platform::CheckTrueType(bytes).empty()) {
        return 0;
    }
#if TUFT_FUZZ_FONT_ATLAS
    // Small, so that a run of many inputs stays quick; the rasteriser's paths are the same.
    platform::render::FontAtlas atlas;
    (void)atlas.Bake(bytes, 12.0f);
#endif
    return 0;
}
