// The level table and its scene patch: records assembled in level order with keys 0 .. n-1, a
// gap refused, and the game scene's StepManager table replaced on a copy with nothing else
// touched.
#include "letter_bake/level_table.h"
#include "tests/letter_bake/baker_fixture.h"

namespace tuft::tools::testing {
namespace {

using LevelTableTest = BakerFixture;

// Builds a record without baking anything: the letter follows the level, so level 1 names the
// files of B, and the same short index list goes into each record.
OrderedJson Record(int level) {
    return LevelRecord(LevelFilesFor(static_cast<std::uint32_t>('A' + level), false), level, 0, 0,
                       {1, 2, 3});
}

TEST_F(LevelTableTest, TableIsInLevelOrderWithContiguousKeys) {
    // The records are passed as 2, 0, 1 so that a table which kept the order it was given would
    // fail.
    const OrderedJson table = LevelTable({{2, Record(2)}, {0, Record(0)}, {1, Record(1)}});
    EXPECT_EQ(table["keyData"], OrderedJson::parse("[0, 1, 2]"));
    ASSERT_EQ(table["valueData"].size(), 3u);
    EXPECT_EQ(table["valueData"][1]["Grass"]["asset"], "meshes/letters/b_start.gltf");
    EXPECT_EQ(table["valueData"][2]["GrassAndPushed"]["asset"], "meshes/letters/c_target.gltf");
    EXPECT_EQ(table["valueData"][0]["m_VerticesToModifyIndex"], OrderedJson::parse("[1, 2, 3]"));

    // The first call lacks level 1 and the second has level 0 twice; neither can give keys 0, 1.
    EXPECT_THROW(LevelTable({{0, Record(0)}, {2, Record(2)}}), std::invalid_argument);
    EXPECT_THROW(LevelTable({{0, Record(0)}, {0, Record(0)}}), std::invalid_argument);
}

TEST_F(LevelTableTest, PatchReplacesOnlyTheStepManagersTableOnACopyOfTheGameScene) {
    const auto scene = m_root / "game.json";
    // The patched scene is written back to this path, so working on a copy leaves the checkout's
    // scene alone.
    std::filesystem::copy_file(SourceDir() / "content/scenes/game.json", scene);
    const OrderedJson before = ReadJsonFile(scene);
    const OrderedJson table = LevelTable({{0, Record(0)}, {1, Record(1)}});

    const OrderedJson patched = WithLevelTable(before, table);
    WriteFileAtomically(scene, patched.dump(2) + "\n");
    const OrderedJson after = ReadJsonFile(scene);

    // Everything but the one field is as it was, key order included.
    const OrderedJson diff = OrderedJson::diff(before, after);
    // An empty diff would make the loop below check nothing, and a patch that did nothing would
    // pass.
    ASSERT_FALSE(diff.empty());
    // Each entry is a JSON Patch operation whose path points at the changed place, so a change
    // elsewhere in the scene shows up here.
    for (const auto& change : diff) {
        EXPECT_NE(change["path"].get<std::string>().find("/fields/m_LevelsMesh"), std::string::npos)
            << change.dump();
    }
    // Comparing the dumped text makes key order count as well as the values.
    EXPECT_EQ(OrderedJson::parse(patched.dump()).dump(), after.dump());
    EXPECT_FALSE(std::filesystem::exists(m_root / "game.json.partial"));
}

TEST_F(LevelTableTest, PatchRefusesAScenewithoutExactlyOneStepManager) {
    const OrderedJson table = LevelTable({{0, Record(0)}});
    // This node has no "scripts" key at all, so the search has to cope with that and still report
    // that nothing matched.
    const OrderedJson none = OrderedJson::parse(R"({"nodes": [{"id": 1, "name": "Empty"}]})");
    const OrderedJson two = OrderedJson::parse(
        R"({"nodes": [{"scripts": [{"type": "StepManager"}]}, {"scripts": [{"type": "StepManager"}]}]})");
    // Both cases expect a runtime_error, unlike the invalid_argument for bad table records;
    // neither type derives from the other.
    EXPECT_THROW(WithLevelTable(none, table), std::runtime_error);
    EXPECT_THROW(WithLevelTable(two, table), std::runtime_error);
}

} // namespace
} // namespace tuft::tools::testing
