// Baking a letter: the same request gives byte-identical files in two folders, every file the
// record names exists with the level's choice, and bad requests fail with a reason and write
// nothing.
#include "letter_bake/letter_bake.h"
#include "letter_bake/level_choice.h"
#include "tests/letter_bake/baker_fixture.h"

#include <gmock/gmock.h>

namespace tuft::tools::testing {
namespace {

using ::testing::HasSubstr;

using LetterBakeTest = BakerFixture;

// Paths are taken relative to the root so that listings of two different folders can be compared
// directly. They are sorted because directory iteration has no specified order. A folder with no
// files gives an empty list.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files.push_back(std::filesystem::relative(entry.path(), root));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(LetterBakeTest, BakingTwiceGivesIdenticalBytes) {
    const auto first = Folder("first");
    const auto second = Folder("second");
    // The two requests differ only in the output folder, so a difference in the bytes can come
    // only from the bake itself or from that path leaking into a file.
    BakeLetter({FontPath(), 'R', 17, first, false, CataloguePath()});
    BakeLetter({FontPath(), 'R', 17, second, false, CataloguePath()});

    const auto files = FilesUnder(first);
    // Asserted rather than expected, because the loop below opens each name of the first listing
    // under both folders.
    ASSERT_EQ(files, FilesUnder(second));
    // two meshes with their buffers, two pictures, the sprite settings, the record
    ASSERT_EQ(files.size(), 8u);
    for (const auto& file : files) {
        EXPECT_EQ(ReadWholeFile(first / file), ReadWholeFile(second / file)) << file;
    }
}

TEST_F(LetterBakeTest, RecordNamesTheBakedFilesAndTheLevelsChoice) {
    const auto root = Folder("content");
    // G is letter 6 counting from A as 0, yet the request says level 7, so a record that derived
    // its level from the letter would fail here.
    const BakeSummary summary = BakeLetter({FontPath(), 'G', 7, root, false, CataloguePath()});
    const OrderedJson record = ReadJsonFile(summary.recordFile);

    EXPECT_EQ(record["level"], 7);
    EXPECT_EQ(record["letter"], "G");
    // The outer object identifies the bake, while the nested "record" object holds the level's own
    // fields.
    const OrderedJson& level = record["record"];
    for (const char* field : {"GrassAndPushed", "Grass", "OutlineLetter", "ReferenceImage"}) {
        const std::string asset = level[field]["asset"];
        // Asset paths are relative to the content root, so they must be joined to it before
        // looking on disk.
        EXPECT_TRUE(std::filesystem::is_regular_file(root / asset)) << field << ": " << asset;
    }
    EXPECT_EQ(level["Grass"]["asset"], "meshes/letters/g_start.gltf");
    // The expected choice is worked out from the same catalogue instead of being written as
    // numbers, so editing the catalogue does not break this test.
    const LevelChoice choice = ChooseForLevel(ReadItemCatalogue(CataloguePath()), 7);
    EXPECT_EQ(level["CorrectColor"], choice.colour);
    EXPECT_EQ(level["CorrectEye"], choice.eye);
    EXPECT_EQ(level["CorrectMouth"], choice.mouth);
    EXPECT_EQ(level["m_VerticesToModifyIndex"].size(), summary.listedCount);
    // Without this, an empty index list and a count of zero would agree and pass.
    EXPECT_GT(summary.listedCount, 0u);
}

TEST_F(LetterBakeTest, BadRequestsFailWithAReasonAndWriteNothing) {
    // The folder must start empty: the last case needs it to hold no items/catalogue.json, and the
    // final check counts any file as a leftover.
    const auto root = Folder("content");
    struct Case {
        BakeRequest request;
        const char* reason;
    };
    const Case cases[] = {
        {{root / "no-such-font.ttf", 'A', 0, root, false, CataloguePath()}, "cannot open the font"},
        {{SourceDir() / "README.md", 'A', 0, root, false, CataloguePath()}, "not a TrueType font"},
        {{FontPath(), 0x10FFFD, 0, root, false, CataloguePath()}, "no visible glyph"},
        {{FontPath(), 'A', -1, root, false, CataloguePath()}, "level must not be negative"},
        // Without a catalogue named, the content folder's own is read.
        {{FontPath(), 'A', 0, root, false, {}},
         "items/catalogue.json: cannot open the item catalogue"},
    };
    // A try block instead of EXPECT_THROW, since the message matters and not the exact exception
    // type.
    for (const Case& c : cases) {
        try {
            BakeLetter(c.request);
            ADD_FAILURE() << "expected a failure: " << c.reason;
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.reason));
        }
    }
    EXPECT_TRUE(FilesUnder(root).empty());
}

TEST(ParseLetterTest, AcceptsOneCharacterOrACodepoint) {
    EXPECT_EQ(ParseLetter("A"), 'A');
    EXPECT_EQ(ParseLetter("U+0041"), 'A');
    // One character may be several bytes: C3 carries 3 and 89 carries 9, and 3 * 64 + 9 = 201 =
    // 0xC9.
    EXPECT_EQ(ParseLetter("\xC3\x89"), 0xC9u); // É in UTF-8
    // U+110000 is one past the last Unicode code point, and the lone C3 is a lead byte without its
    // continuation byte.
    for (const char* bad : {"", "AB", " ", "U+", "U+zz", "U+110000", "\xC3"}) {
        EXPECT_THROW(ParseLetter(bad), std::invalid_argument) << bad;
    }
}

} // namespace
} // namespace tuft::tools::testing
