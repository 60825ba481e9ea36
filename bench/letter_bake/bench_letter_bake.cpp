// One letter baked in memory, as the game bakes a word's glyph: the meshes with their glTF, the
// index list, the outline sprite, the reference picture with its face and the record (aim: at
// most 30 ms for a capital natively), for a capital, a small letter and an accented one. The
// floor is the same glyph's rasterisation alone (the field every other part is read from).
#include "letter_bake/glyph_field.h"
#include "letter_bake/letter_bake.h"
#include "letter_bake/letter_font.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

constexpr std::uint32_t kGlyphs[] = {'W', 'g', 0xEB};

struct Inputs {
    std::vector<std::uint8_t> font = tuft::tools::ReadLetterFont();
    tuft::tools::ItemCatalogue catalogue = tuft::tools::ReadItemCatalogue(
        std::filesystem::path(TUFT_CONTENT_DIR) / "items/catalogue.json");
};

const Inputs& Shared() {
    static const Inputs inputs;
    return inputs;
}

void BM_BakeGlyph(benchmark::State& state) {
    const Inputs& shared = Shared();
    tuft::tools::LetterBakeInputs inputs;
    inputs.font = shared.font;
    inputs.catalogue = &shared.catalogue;
    inputs.codepoint = kGlyphs[state.range(0)];
    inputs.level = 5;
    for (auto _ : state) {
        tuft::tools::BakedLetter baked = tuft::tools::BakeLetterLevel(inputs);
        benchmark::DoNotOptimize(baked.reference.data());
        benchmark::DoNotOptimize(baked.start.buffer.data());
    }
}
BENCHMARK(BM_BakeGlyph)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Floor: the glyph's field alone, the one step every bake begins with.
void BM_BakeGlyph_RasteriseFloor(benchmark::State& state) {
    const Inputs& shared = Shared();
    const std::uint32_t glyph = kGlyphs[state.range(0)];
    for (auto _ : state) {
        tuft::tools::GlyphField field = tuft::tools::RasteriseGlyph(shared.font, glyph);
        benchmark::DoNotOptimize(field.blurred.data());
    }
}
BENCHMARK(BM_BakeGlyph_RasteriseFloor)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
