// Baking the items: the same catalogue gives byte-identical files, the committed content is what
// the baker makes from the committed catalogue, and a catalogue naming an item without a drawing
// fails before writing anything.
#include "tests/tools/item_baker/item_fixture.h"
#include "tools/item_baker/item_bake.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace tuft::tools::testing {
namespace {

std::vector<std::string> FilesUnder(const std::filesystem::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ItemBakeTest, BakingTwiceGivesIdenticalBytes) {
    const auto again = ScratchFolder("again");
    std::vector<std::string> written = BakeItems(GameCatalogue(), again);
    std::sort(written.begin(), written.end());

    const auto files = FilesUnder(BakedItems());
    ASSERT_EQ(files, FilesUnder(again));
    EXPECT_EQ(files, written);
    // swatch, 6 + 6 sprites, the hand and its settings, 6 textures and settings, 12 pieces
    EXPECT_EQ(files.size(), 39u);
    for (const auto& file : files) {
        EXPECT_EQ(ReadWholeFile(BakedItems() / file), ReadWholeFile(again / file)) << file;
    }
}

TEST(ItemBakeTest, CommittedContentIsWhatTheBakerMakes) {
    for (const auto& file : FilesUnder(BakedItems())) {
        EXPECT_EQ(ReadWholeFile(SourceDir() / "content" / file), ReadWholeFile(BakedItems() / file))
            << file << " differs from a fresh bake: run scripts/bake-letters.sh";
    }
}

TEST(ItemBakeTest, AnItemWithoutADrawingWritesNothing) {
    const struct {
        const char* row;
        const char* reason;
    } cases[] = {{"eyes", "no drawing for the eyes \"laser\""},
                 {"mouths", "no drawing for the mouth \"laser\""}};
    for (const auto& c : cases) {
        ItemCatalogue catalogue = GameCatalogue();
        (std::string(c.row) == "eyes" ? catalogue.eyes : catalogue.mouths).back() = "laser";
        const auto root = ScratchFolder(std::string("unknown-") + c.row);
        try {
            BakeItems(catalogue, root);
            ADD_FAILURE() << "expected a failure for " << c.row;
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.reason));
        }
        EXPECT_TRUE(FilesUnder(root).empty());
    }
}

} // namespace
} // namespace tuft::tools::testing
