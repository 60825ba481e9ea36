// The bake in memory, as the game runs it, against the content the tool committed: every letter
// of the table, A to Z at its own level, gives the committed meshes and buffers, index list,
// outline sprite with its settings, reference picture and record byte for byte, with no file
// written.
#include "letter_bake/letter_bake.h"
#include "letter_bake/letter_font.h"
#include "tests/letter_bake/baker_fixture.h"

namespace tuft::tools::testing {
namespace {

using InMemoryBakeTest = BakerFixture;

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(InMemoryBakeTest, EveryTableLetterEqualsTheCommittedContent) {
    const std::filesystem::path content = SourceDir() / "content";
    const ItemCatalogue catalogue = ReadItemCatalogue(CataloguePath());
    const std::vector<std::uint8_t> font = ReadFontFile(FontPath().string());
    const OrderedJson table = ReadJsonFile(content / "levels/level_table.json");
    for (int level = 0; level < 26; ++level) {
        const auto letter = static_cast<std::uint32_t>('A' + level);
        SCOPED_TRACE(std::string(1, static_cast<char>(letter)));
        LetterBakeInputs inputs;
        inputs.font = font;
        inputs.catalogue = &catalogue;
        inputs.codepoint = letter;
        inputs.level = level;
        const BakedLetter baked = BakeLetterLevel(inputs);
        const LevelFiles& files = baked.files;
        const std::pair<std::string, std::string> expected[] = {
            {files.startMesh, baked.start.text},
            {BufferPath(files.startMesh), Text(baked.start.buffer)},
            {files.targetMesh, baked.target.text},
            {BufferPath(files.targetMesh), Text(baked.target.buffer)},
            {files.outline, Text(baked.outline)},
            {files.outline + ".json", baked.outlineSettings},
            {files.reference, Text(baked.reference)},
            {"levels/letters/" + LetterStem(letter) + ".json", baked.recordText},
        };
        for (const auto& [file, bytes] : expected) {
            EXPECT_TRUE(ReadWholeFile(content / file) == bytes) << file << " differs";
        }
        // The index list is the one the level table gives the game.
        EXPECT_EQ(table["valueData"][static_cast<std::size_t>(level)]["m_VerticesToModifyIndex"],
                  OrderedJson(baked.listed));
    }
    // Nothing was written: the test's own folder is still empty.
    EXPECT_TRUE(std::filesystem::is_empty(m_root));
}

TEST_F(InMemoryBakeTest, TheGameFindsTheFontTheTableWasBakedFrom) {
    EXPECT_EQ(ReadLetterFont(), ReadFontFile(FontPath().string()));
}

} // namespace
} // namespace tuft::tools::testing
