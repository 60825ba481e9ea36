// Data assets: files under resources/ naming their type, read through the type's field
// declarations, loaded by type with LoadAll, cached, and refused with the file and field.
#include "content_fixture.h"
#include "platform/content/resources.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

// Writes small JSON assets into the scratch folder and checks what the library makes of them:
// which files a load by type finds, how fields are filled, and which message a bad file gives. The
// constructor's files serve the LoadAll test, whose steps depend on order because loaded assets
// and reported errors stay with the engine. The malformed cases use a new engine each time, and
// the registry is tested alone.
class DataAssets : public ContentTest {
protected:
    DataAssets() {
        Write("resources/config.json", R"({"type": "GameConfig", "fields": {"m_Speed": 2}})");
        Write("resources/levels/one.json", R"({"type": "LevelData", "fields": {"m_Number": 1}})");
        // A derived type, so that loads of LevelData must find it as well and loads of
        // BonusLevelData must find nothing else.
        Write("resources/levels/two.json",
              R"({"type": "BonusLevelData", "fields": {"m_Number": 2}})");
        // The type is valid but 1.5 does not fit an int field, so this file fails while its fields
        // are read.
        Write("resources/levels/broken.json",
              R"({"type": "LevelData", "fields": {"m_Number": 1.5}})");
        // Reading this file would log an error of its own; the test below expects only the one for
        // broken.json, so names starting with a dot must be skipped.
        Write("resources/levels/.hidden.json", "not even JSON");
    }

    static std::vector<int> Numbers(const std::vector<LevelData*>& levels) {
        std::vector<int> numbers;
        for (const LevelData* level : levels) {
            numbers.push_back(level->m_Number);
        }
        return numbers;
    }
};

TEST_F(DataAssets, LoadAllFindsEveryAssetOfATypeUnderAPathOnce) {
    const std::vector<GameConfig*> configs = LoadAll<GameConfig>();
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0]->m_Speed, 2.0f);
    EXPECT_EQ(configs[0]->Name(), "config");
    EXPECT_EQ(configs[0]->Path(), "resources/config.json");
    // This has to come before the first load of LevelData, which brings the level files in. The
    // zero error count likewise shows that broken.json has not been reported yet.
    EXPECT_TRUE(engine.Assets().All<LevelData>().empty()) << "files of other types stay unread";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    const struct {
        std::string path;
        std::vector<int> numbers;
    } cases[] = {
        {"", {1, 2}},        {"levels", {1, 2}},       {"levels/", {1, 2}},
        {"levels/one", {1}}, {"levels/two.json", {2}}, {"missing", {}},
    };
    // A path may be a folder, with or without its slash, or a file with or without its extension;
    // one that matches nothing gives an empty list. The order of the results is compared too.
    for (const auto& c : cases) {
        EXPECT_EQ(Numbers(LoadAll<LevelData>(c.path)), c.numbers) << c.path;
    }
    // A vector of BonusLevelData pointers does not convert to one of LevelData pointers, so the
    // elements are copied over one by one for Numbers.
    EXPECT_EQ(Numbers([] {
                  std::vector<LevelData*> bonus;
                  for (BonusLevelData* b : LoadAll<BonusLevelData>()) {
                      bonus.push_back(b);
                  }
                  return bonus;
              }()),
              std::vector<int>{2});
    // Counts config, one and two; the broken and the hidden file yield no asset.
    EXPECT_EQ(LoadAll<DataAsset>().size(), 3u);
    // Equal pointers show that a repeated load returns the cached object and not a second copy.
    EXPECT_EQ(LoadAll<LevelData>("levels/one")[0],
              engine.Assets().Find<LevelData>("resources/levels/one.json"));
    // Several of the loads above cover broken.json, yet the log holds a single error.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u) << "a broken file is reported once";
    EXPECT_EQ(log.Entries()[0].text,
              "resources/levels/broken.json: LevelData.m_Number: expected an int");
}

TEST_F(DataAssets, FieldsReadAssetReferencesAndKeyedTablesThroughTheDeclarations) {
    // The files that full.json refers to are in place before it is loaded, since its references
    // are resolved during the load.
    Write("meshes/quad.gltf", MakeTestGltf().embedded);
    Write("templates/block.json", R"({"nodes": [{"name": "Block"}]})");
    Write("resources/full.json", R"({"type": "GameConfig", "fields": {
        "m_Names": ["a", "b"], "m_Mesh": {"asset": "meshes/quad.gltf"},
        "m_Block": {"asset": "templates/block.json"},
        "m_Labels": {"keyData": [3, 1, 3], "valueData": ["three", "one", "again"]}}})");
    auto* config = Library().Load<GameConfig>("resources/full.json");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->m_Names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(config->m_Mesh.Get(), engine.Assets().Find<Mesh>("meshes/quad.gltf"));
    // m_Block is a handle to a node, so naming a template file in it yields the template's root
    // node.
    EXPECT_EQ(config->m_Block.Get(), Library().Load<NodeTemplate>("templates/block.json")->Root());
    EXPECT_EQ(config->m_Labels.table, (std::map<int, std::string>{{1, "one"}, {3, "again"}}))
        << "restored from the two lists; a repeated key keeps its last value";
}

TEST_F(DataAssets, MalformedDataAssetsAreRefusedWithTheFileAndField) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {R"({"type": "Nope"})", "resources/bad.json: unknown data asset type 'Nope'"},
        {R"({"fields": {}})", "resources/bad.json: type: missing"},
        {R"({"type": "LevelData", "field": {}})", "resources/bad.json: unknown key 'field'"},
        {R"({"type": "LevelData", "fields": []})",
         "resources/bad.json: LevelData: fields: expected an object"},
        {R"({"type": "LevelData", "fields": {"m_Numbr": 1}})",
         "resources/bad.json: LevelData.m_Numbr: unknown field"},
        {R"({"type": "GameConfig", "fields": {"m_Mesh": {"ref": 1}}})",
         R"(resources/bad.json: GameConfig.m_Mesh: expected {"asset": path} or null)"},
        {R"({"type": "GameConfig", "fields": {"m_Labels": {"keyData": ["x"]}}})",
         "resources/bad.json: GameConfig.m_Labels.keyData[0]: expected an int"},
        {"[1]", "resources/bad.json: expected a JSON object"},
    };
    for (const auto& c : cases) {
        // Each case rewrites the same file, so a new engine and library keep the cached result of
        // one case from answering for the next.
        Engine fresh;
        PrepareEngine(fresh);
        ContentLibrary::Of(fresh).SetRoot(Root());
        Write("resources/bad.json", c.text);
        EXPECT_EQ(ContentLibrary::Of(fresh).LoadFile("resources/bad.json").error, c.error);
        // A refused file must leave no half-filled asset behind.
        EXPECT_TRUE(fresh.Assets().All<DataAsset>().empty());
    }
}

TEST(DataAssetRegistry, CreatesRegisteredTypesByName) {
    DataAssetRegistry registry;
    registry.Register<LevelData>();
    registry.Register<GameConfig>();
    EXPECT_TRUE(registry.Contains("LevelData"));
    // Registering a base type does not bring in the types derived from it.
    EXPECT_FALSE(registry.Contains("BonusLevelData"));
    // Names come back sorted, not in the order of registration.
    EXPECT_EQ(registry.Names(), (std::vector<std::string_view>{"GameConfig", "LevelData"}));
    const std::unique_ptr<DataAsset> created = registry.Create("LevelData");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->TypeName(), "LevelData");
    EXPECT_EQ(created->KindName(), "LevelData");
    // An unknown name gives null.
    EXPECT_EQ(registry.Create("Nope"), nullptr);
}

} // namespace
} // namespace platform::testing
