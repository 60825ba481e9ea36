// Scene documents as content: asset references by path, template instances and keyed tables load
// through the field declarations, dump in the same shape and load back to the same state; and
// malformed content fails with the file, node path and field, leaving the current scene as it was.
#include "content_fixture.h"
#include "platform/serialization/scene_dump.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

// Loads scene documents that refer to meshes, images, templates and data assets, and checks both
// the state they produce and the errors they give. WriteAssets has to run first, since the scenes
// name its files. The round trip test loads a scene, dumps it, loads the dump in a second engine
// and compares the two dumps. The malformed cases go through LoadInFreshEngine, which loads a good
// scene before the case so that a failure can be seen to leave it in place.
class SceneContent : public ContentTest {
protected:
    void WriteAssets() const {
        Write("meshes/quad.gltf", MakeTestGltf().embedded);
        // Cut off in the middle of the JSON, so the file exists but cannot be parsed.
        Write("meshes/broken.gltf", "{\"asset\": ");
        // One opaque RGBA pixel, enough to give both a texture and a sprite.
        Write("sprites/dots.png", MakePng(1, 1, {9, 8, 7, 255}));
        // The ids are local to the template: its reference 2 means the Lid, even in a scene that
        // uses id 2 for something else.
        Write("templates/crate.json", R"({"nodes": [{"id": 1, "name": "Crate",
            "scripts": [{"type": "Pointer", "fields": {"m_Target": {"ref": 2}}}],
            "children": [{"id": 2, "name": "Lid", "position": [0, 0.5, 0]}]}]})");
        // This template and the next one each hold an instance of the other, which makes the cycle
        // that the malformed cases expect to be reported.
        Write("templates/a.json", R"({"nodes": [{"name": "A", "children": [
            {"template": "templates/b.json", "name": "B"}]}]})");
        Write("templates/b.json", R"({"nodes": [{"name": "B", "children": [
            {"template": "templates/a.json", "name": "A"}]}]})");
        // Two root nodes, one more than a template may have.
        Write("templates/two.json", R"({"nodes": [{"name": "One"}, {"name": "Two"}]})");
        Write("resources/config.json", R"({"type": "GameConfig", "fields": {"m_Speed": 2.5}})");
        Write("resources/bad.json", R"({"type": "GameConfig", "fields": {"m_Speed": "fast"}})");
    }

    // Loads the scene document `path` after scenes/good.json in a fresh engine; the error, if any.
    std::string LoadInFreshEngine(const std::string& path) const {
        // Declared before the engine so that it is destroyed after it; the engine's logger keeps a
        // pointer to this sink.
        LogCapture errors;
        Engine fresh;
        PrepareEngine(fresh);
        fresh.GetLogger().AddSink(&errors);
        // The position in the list is the index given to LoadSceneNow: 0 is the good scene and 1
        // the case.
        fresh.SetBuildList({{"Good", ContentSceneBuilder(Root(), "scenes/good.json")},
                            {"Case", ContentSceneBuilder(Root(), path)}});
        // The caller must have written scenes/good.json with a node named "Kept", or the checks on
        // the surviving scene mean nothing.
        EXPECT_TRUE(fresh.LoadSceneNow(0));
        const bool loaded = fresh.LoadSceneNow(1);
        // Both checks follow the outcome: after a failure the scene is still "Good" and its node
        // is found, after a success both have been replaced.
        EXPECT_EQ(fresh.CurrentScene().Name(), loaded ? "Case" : "Good");
        EXPECT_EQ(fresh.FindNode("Kept") != nullptr, !loaded) << "a failed load keeps the scene";
        // The last message is the one returned, so anything logged earlier during the loads does
        // not hide the failure.
        return errors.Entries().empty() ? std::string() : errors.Entries().back().text;
    }
};

TEST_F(SceneContent, ADocumentWithAssetsTemplatesAndTablesDumpsAndLoadsBackToTheSameState) {
    WriteAssets();
    // Nodes and scripts share one set of ids here: 1 is the level, 2 and 3 are its scripts and 4
    // is the first crate. The level's Pointer therefore names itself through m_Other and a node
    // that comes later in the document through m_Target.
    Write("scenes/game.json", R"({"nodes": [
      {"id": 1, "name": "Level", "tag": "Level", "layer": 3, "position": [1, 2, 3], "scripts": [
        {"id": 2, "type": "AssetHolder", "fields": {
          "m_Mesh": {"asset": "meshes/quad.gltf"}, "m_Texture": {"asset": "sprites/dots.png"},
          "m_Sprite": {"asset": "sprites/dots.png"}, "m_Template": {"asset": "templates/crate.json"},
          "m_Data": {"asset": "resources/config.json"},
          "m_Meshes": [{"asset": "meshes/quad.gltf#mesh1"}, null]}},
        {"id": 3, "type": "Pointer", "fields": {
          "m_Target": {"ref": 4}, "m_Other": {"ref": 3},
          "m_Path": [{"ref": 1}, {"asset": "templates/crate.json"}],
          "m_Scores": {"keyData": [{"ref": 4}, {"ref": 1}], "valueData": [7, 8]}}}],
       "children": [
        {"id": 4, "template": "templates/crate.json", "name": "Crate A", "position": [0, 1, 0]},
        {"template": "templates/crate.json", "active": false,
         "scripts": [{"type": "Pointer", "fields": {"m_Speed": 3}}]}]}]})");
    engine.SetBuildList({{"Game", ContentSceneBuilder(Root(), "scenes/game.json")}});
    ASSERT_TRUE(engine.LoadSceneNow(0)) << log.Entries().back().text;

    SceneNode* level = engine.FindNode("Level");
    SceneNode* crateA = engine.FindNode("Crate A");
    ASSERT_TRUE(level != nullptr && crateA != nullptr);
    auto* holder = level->GetScript<AssetHolder>();
    EXPECT_EQ(holder->m_Mesh.Get(), engine.Assets().Find<Mesh>("meshes/quad.gltf"));
    EXPECT_EQ(holder->m_Meshes[0].Get(), engine.Assets().Find<Mesh>("meshes/quad.gltf#mesh1"));
    // The texture and the sprite fields name the same file without a selector; the type of the
    // field picks the asset, and the sprite's own path carries "#sprite".
    EXPECT_EQ(holder->m_Sprite->Path(), "sprites/dots.png#sprite");
    EXPECT_EQ(holder->m_Texture->Path(), "sprites/dots.png");
    // The field holds a plain DataAsset, and the cast to a reference throws if the loaded object
    // is not a GameConfig.
    EXPECT_EQ(dynamic_cast<GameConfig&>(*holder->m_Data).m_Speed, 2.5f);
    auto* pointer = level->GetScript<Pointer>();
    EXPECT_EQ(pointer->m_Target.Get(), crateA);
    // This points into the shared template itself, unlike m_Target, which points at an instance in
    // the scene.
    EXPECT_EQ(pointer->m_Path[1].Get(), holder->m_Template->Root()) << "a template's root";
    // The lookup goes through HandleOrder, which compares the names of the nodes, so the key is
    // found by "Crate A".
    EXPECT_EQ(pointer->m_Scores.table.at(Handle<SceneNode>(crateA)), 7);
    // The template's inner reference is remapped for each instance, so it leads to this crate's
    // own Lid and not to the template's.
    EXPECT_EQ(crateA->GetScript<Pointer>()->m_Target.Get(), crateA->FindChild("Lid"));
    EXPECT_EQ(crateA->LocalPosition(), Vec3(0, 1, 0)) << "the instance's own placement";
    SceneNode& second = level->Child(1);
    EXPECT_EQ(second.Name(), "Crate") << "an instance without a name keeps the template's";
    EXPECT_FALSE(second.ActiveSelf());
    ASSERT_EQ(second.ScriptCount(), 2u) << "the template's script and the one the document adds";
    // Scripts from the template come first, so index 1 is the one added by the document.
    EXPECT_EQ(second.GetScripts<Pointer>()[1]->m_Speed, 3.0f);

    // The dump is taken once and used three times: for the checks of its shape, as the document of
    // the second engine and as the text to compare with.
    const Json first = DumpScene(engine);
    const Json fields = first["nodes"][0]["scripts"][0]["fields"];
    EXPECT_EQ(fields["m_Mesh"].dump(), R"({"asset":"meshes/quad.gltf"})");
    // The document named the file alone, but the dump writes the full path with its selector,
    // which loads back to the same sprite.
    EXPECT_EQ(fields["m_Sprite"].dump(), R"({"asset":"sprites/dots.png#sprite"})");
    EXPECT_EQ(fields["m_Meshes"].dump(), R"([{"asset":"meshes/quad.gltf#mesh1"},null])");
    // A node inside a template is dumped as an asset path, since it has no id in the scene.
    EXPECT_EQ(first["nodes"][0]["scripts"][1]["fields"]["m_Path"][1].dump(),
              R"({"asset":"templates/crate.json"})");

    Write("scenes/dumped.json", first.dump(2));
    Engine copy;
    PrepareEngine(copy);
    copy.SetBuildList({{"Dumped", ContentSceneBuilder(Root(), "scenes/dumped.json")}});
    ASSERT_TRUE(copy.LoadSceneNow(0));
    // Comparing text also compares order. The keyed table can take part because its keys sort by
    // node name and not by address: "Crate A" comes before "Level" in both engines.
    EXPECT_EQ(DumpScene(copy).dump(), first.dump());
    // The two are the Quad and mesh1 of the one glTF file, which separate fields refer to.
    EXPECT_EQ(copy.Assets().All<Mesh>().size(), 2u) << "each asset file loaded once";
}

TEST_F(SceneContent, MalformedContentFailsWithTheFileNodePathAndField) {
    WriteAssets();
    // LoadInFreshEngine loads this scene before each case and looks for its node afterwards.
    Write("scenes/good.json", R"({"nodes": [{"name": "Kept"}]})");
    // Wraps a script, child nodes or neither into a document whose node path is Root/Player. It
    // uses up only the ids 1 and 2, so a reference to 9 has no target.
    auto player = [](const std::string& script, const std::string& children = "") {
        return R"({"nodes": [{"id": 1, "name": "Root", "children": [{"id": 2, "name": "Player",
            "scripts": [)" +
               script + R"(], "children": [)" + children + "]}]}]}";
    };
    auto holder = [&](const std::string& fields) {
        return player(R"({"type": "AssetHolder", "fields": )" + fields + "}");
    };
    const std::string at = "scenes/case.json: Root/Player: ";
    // Cases with a second argument to `player` put a template instance below Player, so their node
    // path is one step longer; an instance without a name appears as children[0]. Errors inside a
    // template are chained, outermost file first: the cycle case runs from the scene through
    // a.json and b.json back to a.json.
    const struct {
        std::string document;
        std::string error;
    } cases[] = {
        {player(R"({"type": "Nope"})"), at + "unknown script type 'Nope'"},
        {holder(R"({"m_Mesh2": null})"), at + "AssetHolder.m_Mesh2: unknown field"},
        {player(R"({"type": "Pointer", "fields": {"m_Target": {"ref": 9}}})"),
         at + "Pointer.m_Target: reference 9 names nothing"},
        {player(R"({"type": "Pointer", "fields": {"m_Speed": [1]}})"),
         at + "Pointer.m_Speed: expected a float"},
        {player(R"({"type": "Pointer", "fields": {"m_Scores": {"valueData": ["x"]}}})"),
         at + "Pointer.m_Scores.valueData[0]: expected an int"},
        {holder(R"({"m_Mesh": {"asset": "meshes/missing.gltf"}})"),
         at + "AssetHolder.m_Mesh: meshes/missing.gltf: no such file"},
        {holder(R"({"m_Mesh": {"asset": "meshes/broken.gltf"}})"),
         at + "AssetHolder.m_Mesh: meshes/broken.gltf: not a valid glTF file"},
        {holder(R"({"m_Mesh": {"asset": "sprites/dots.png"}})"),
         at + "AssetHolder.m_Mesh: reference sprites/dots.png names dots (Texture2D), not a Mesh"},
        {holder(R"({"m_Meshes": [{"asset": "meshes/quad.gltf#mesh5"}]})"),
         at + "AssetHolder.m_Meshes[0]: meshes/quad.gltf#mesh5: the file holds no asset 'mesh5'"},
        {holder(R"({"m_Mesh": {"asset": "../quad.gltf"}})"),
         at + "AssetHolder.m_Mesh: '../quad.gltf' is not a path inside the content folder"},
        {holder(R"({"m_Mesh": {"asset": 3}})"),
         at + R"(AssetHolder.m_Mesh: expected {"ref": id}, {"asset": path} or null)"},
        {holder(R"({"m_Data": {"asset": "resources/bad.json"}})"),
         at + "AssetHolder.m_Data: resources/bad.json: GameConfig.m_Speed: expected a float"},
        {player("", R"({"template": "templates/a.json"})"),
         "scenes/case.json: Root/Player/children[0]: template: templates/a.json: A/B: template: "
         "templates/b.json: B/A: template: template cycle: templates/a.json -> "
         "templates/b.json -> templates/a.json"},
        {player("", R"({"template": "templates/two.json", "name": "T"})"),
         "scenes/case.json: Root/Player/T: template: templates/two.json: a template holds "
         "exactly one root node, not 2"},
        {player("", R"({"template": "templates/none.json", "name": "N"})"),
         "scenes/case.json: Root/Player/N: template: templates/none.json: no such file"},
        {player("", R"({"template": "sprites/dots.png", "name": "S"})"),
         "scenes/case.json: Root/Player/S: template: sprites/dots.png: dots (Texture2D) is not a "
         "template"},
        {player("", R"({"template": "templates/crate.json", "name": "C", "colour": 1})"),
         "scenes/case.json: Root/Player/C: unknown key 'colour'"},
    };
    for (const auto& c : cases) {
        // The file is overwritten in each round, and the new engine made by the helper reads it
        // afresh.
        Write("scenes/case.json", c.document);
        const std::string error = LoadInFreshEngine("scenes/case.json");
        // Only the start is compared, so a message may go on with details, such as a parser's own
        // words after "not a valid glTF file".
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.document;
    }
    Write("scenes/case.json", "{\"nodes\": [");
    // rfind with position 0 can match only at the start, so a result of 0 means that the message
    // begins with this text.
    EXPECT_EQ(LoadInFreshEngine("scenes/case.json").rfind("scenes/case.json: not valid JSON: ", 0),
              0u);
    // This file is never written, and here the whole message is compared.
    EXPECT_EQ(LoadInFreshEngine("scenes/missing.json"), "scenes/missing.json: no such file");
}

} // namespace
} // namespace platform::testing
