// Scene documents: the dump's shape, dump -> load -> dump round trips with references between
// nodes and scripts, and malformed documents, each refused with the file, node path and field.
#include "platform/serialization/scene_document_format.h"
#include "platform/serialization/scene_document_reader.h"
#include "platform/serialization/scene_dump.h"
#include "test_types.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <string>

namespace platform::testing {
namespace {

// Makes the three script types from test_types.h known to an engine, so that a document's "type"
// string can be turned into a script; the tests then dump scenes built by hand or load documents
// into the current scene and compare text, pointers and errors. Registration belongs to one
// engine, so a test that makes a second one calls this again before loading into it. Loads go
// either straight through LoadSceneDocumentText, which returns the error, or through the build
// list, where the test finds the error in the captured log.
void RegisterScripts(Engine& engine) {
    engine.SetConsoleLogging(false);
    engine.Scripts().Register<Flying>();
    engine.Scripts().Register<FastFlying>();
    engine.Scripts().Register<Everything>();
}

class SceneDocument : public ::testing::Test {
protected:
    SceneDocument() {
        RegisterScripts(engine);
        engine.GetLogger().AddSink(&log);
    }
    // Declared before the engine, so it is destroyed after it: the engine's logger holds this
    // sink's address.
    LogCapture log;
    Engine engine;
};

// Compares the whole text, so key order and number format are pinned too. Ids count up from 1
// across nodes and scripts alike: Root is 1, its Flying is 2 and Child is 3, which is why
// m_Target, pointing at Root, comes out as {"ref":1}. The unset m_Leader is written as null, not
// left out.
TEST_F(SceneDocument, DumpWritesNodesScriptsAndFieldsInTheDocumentShape) {
    SceneNode& root = engine.CreateNode("Root");
    Flying& flying = root.AddScript<Flying>();
    flying.m_Speed = 1.5f;
    flying.m_Target = &root;
    flying.m_Steps = {1, 2};
    // Set to a value so that its absence from the expected text means something: m_Cache is
    // transient and must not be dumped even when it holds data.
    flying.m_Cache = 3;
    engine.CreateNode("Child", &root).SetLayer(4);

    EXPECT_EQ(DumpScene(engine).dump(),
              R"({"nodes":[{"id":1,"name":"Root","tag":"Untagged","layer":0,"active":true,)"
              R"("position":[0.0,0.0,0.0],"rotation":[0.0,0.0,0.0,1.0],"scale":[1.0,1.0,1.0],)"
              R"("scripts":[{"id":2,"type":"Flying","enabled":true,"fields":{"m_Speed":1.5,)"
              R"("m_Target":{"ref":1},"m_Leader":null,"m_Steps":[1,2]}}],)"
              R"("children":[{"id":3,"name":"Child","tag":"Untagged","layer":4,"active":true,)"
              R"("position":[0.0,0.0,0.0],"rotation":[0.0,0.0,0.0,1.0],"scale":[1.0,1.0,1.0],)"
              R"("scripts":[],"children":[]}]}]})");
}

// The target is alive and valid, but it sits in a scene that is not dumped and so has no id there;
// writing a number for it would give a document that the loader refuses as naming nothing.
TEST_F(SceneDocument, ReferencesOutsideTheDumpAreWrittenAsNull) {
    Scene elsewhere(engine, "Elsewhere", 3);
    SceneNode& stray = engine.CreateNode("Stray", elsewhere);
    Flying& flying = engine.CreateNode("Root").AddScript<Flying>();
    flying.m_Target = &stray;
    const Json fields = DumpScene(engine)["nodes"][0]["scripts"][0]["fields"];
    EXPECT_TRUE(fields["m_Target"].is_null()) << fields.dump();
}

// The scene mixes the cases where a reference could go astray: up to a parent, across to another
// root, forward to a script not yet reached, and from a surviving node into the current scene.
TEST_F(SceneDocument, DumpLoadDumpGivesTheSameDocumentWithReferencesToTheCopies) {
    SceneNode& root = engine.CreateNode("Root");
    root.SetTag("Level");
    root.SetLayer(5);
    root.SetLocalPosition({1.0f, 2.0f, 3.0f});
    root.SetLocalRotation(Quat::Euler(10.0f, 20.0f, 30.0f));
    root.SetLocalScale({2.0f, 0.5f, 1.0f});
    SceneNode& player = engine.CreateNode("Player", &root);
    SceneNode& hidden = engine.CreateNode("Hidden", &root);
    SceneNode& wingman = engine.CreateNode("Wingman");
    SceneNode& keeper = engine.CreateNode("Keeper");

    // The derived type is used on purpose: m_Leader refers to a Flying, so the loader has to
    // accept a FastFlying for it.
    FastFlying& wing = wingman.AddScript<FastFlying>();
    wing.m_Boost = 4.0f;
    Flying& flying = player.AddScript<Flying>();
    flying.m_Speed = 2.5f;
    flying.m_Target = &root;
    flying.m_Leader = &wing; // later in the walk
    Everything& every = player.AddScript<Everything>();
    // 0.1, -0.2 and 0.3 have no exact binary form, so the final comparison also checks that floats
    // come back through the text unchanged.
    every.m_Offset = {0.1f, -0.2f, 0.3f};
    every.m_Tint = {1.0f, 0.5f, 0.25f, 1.0f};
    every.m_Mood = Mood::Busy;
    every.m_Target = &wingman;
    every.m_Labels = {{"a", 1, {2, 3}}};
    every.m_Inventory.counts = {{"acorn", 4}};
    Flying& off = hidden.AddScript<Flying>();
    // A disabled script and, below, an inactive node each put a false flag into the document, so a
    // loader that ignored either one would change the second dump.
    off.SetEnabled(false);
    hidden.SetActive(false);
    keeper.AddScript<Flying>().m_Target = &player;
    keeper.MarkSurviveSceneLoads();

    const Json first = DumpScene(engine);
    // Root, Wingman and Keeper; Player and Hidden are nested under Root and do not count here.
    ASSERT_EQ(first["nodes"].size(), 3u);
    EXPECT_EQ(first["nodes"][2]["name"], "Keeper") << "survivors come after the current scene";
    Json document = first;
    // Added to a copy because a document may carry "prefs" beside "nodes". The dump has no such
    // key, so the second dump is compared with `first`, not with `document`.
    document["prefs"] = {{"volume", 3}};

    // A separate engine starts without any of the nodes above, so whatever Find returns below was
    // built from the document.
    Engine copy;
    RegisterScripts(copy);
    copy.SetBuildList({{"Game", SceneDocumentBuilder(document, "game.json")}});
    ASSERT_TRUE(copy.LoadSceneNow(0));
    EXPECT_EQ(DumpScene(copy).dump(), first.dump());

    Scene& scene = copy.CurrentScene();
    SceneNode* root2 = scene.Find("Root");
    SceneNode* player2 = scene.Find("Root/Player");
    SceneNode* wingman2 = scene.Find("Wingman");
    // Stops the test here if a node is missing, since the checks below dereference these pointers.
    ASSERT_TRUE(root2 != nullptr && player2 != nullptr && wingman2 != nullptr);
    auto* flying2 = player2->GetScript<Flying>();
    ASSERT_NE(flying2, nullptr);
    EXPECT_EQ(flying2->m_Target.Get(), root2);
    EXPECT_EQ(flying2->m_Leader.Get(), wingman2->GetScript<FastFlying>());
    // The original is still alive in the other engine, so a pointer carried over instead of
    // resolved would go unnoticed without this check.
    EXPECT_NE(flying2->m_Leader.Get(), &wing);
    EXPECT_EQ(player2->GetScript<Everything>()->m_Target.Get(), wingman2);
    EXPECT_EQ(player2->GetScript<Everything>()->m_Inventory.counts, every.m_Inventory.counts);
    EXPECT_EQ(flying2->speedAtCreate, 2.5f) << "fields are read before any hook runs";
    EXPECT_EQ(scene.Find("Root/Hidden")->ActiveSelf(), false);
}

// speedAtCreate shows whether and when the create hook ran: it equals m_Speed if the fields were
// filled in first, and stays at -1 if the hook has not run. On gives 3 and Off, whose root is
// inactive, gives -1. The whole numbers 3 and 4 are also accepted for a float field.
TEST_F(SceneDocument, ScriptsOfALoadedSceneStartOnlyOnceTheWholeDocumentIsRead) {
    const ReadResult read = LoadSceneDocumentText(engine, engine.CurrentScene(), R"({"nodes":[
        {"name":"On","scripts":[{"type":"Flying","fields":{"m_Speed":3}}]},
        {"name":"Off","active":false,"scripts":[{"type":"Flying","fields":{"m_Speed":4}}]}]})",
                                                  "game.json");
    ASSERT_TRUE(read) << read.error;
    SceneNode* on = engine.CurrentScene().Find("On");
    SceneNode* off = engine.CurrentScene().Find("Off");
    ASSERT_TRUE(on != nullptr && off != nullptr);
    EXPECT_TRUE(on->ActiveInHierarchy());
    EXPECT_EQ(on->GetScript<Flying>()->speedAtCreate, 3.0f);
    EXPECT_FALSE(off->ActiveInHierarchy());
    EXPECT_EQ(off->GetScript<Flying>()->speedAtCreate, -1.0f) << "an inactive root never starts";
}

// Puts script JSON inside Player, a child of Root, which fixes both the path "Root/Player" in the
// errors and the ids in use: 1 is Root and 2 is Player. The cases below depend on that: a script
// with id 1 is a duplicate, reference 1 names a node, and reference 9 names nothing. `scripts` is
// pasted unchecked between the brackets, so it may be any text, such as a bare 7.
std::string WithPlayerScripts(const std::string& scripts) {
    return R"({"nodes":[{"id":1,"name":"Root","children":[{"id":2,"name":"Player","scripts":[)" +
           scripts + "]}]}]}";
}

TEST_F(SceneDocument, MalformedDocumentsAreRefusedWithFileNodeAndFieldAndBuildNothing) {
    const struct {
        std::string document;
        // The full text, built as file, node path, then field and reason. Inside a field the path
        // goes on through list indices and components: a "y" as second number of m_Size in the
        // first label gives m_Labels[0].m_Size.y. A node with no usable name is given by its place
        // instead, as in nodes[1] or Root/children[0].
        std::string error;
    } cases[] = {
        // A root whose own flag is refused: nothing of it may stay in the running scene.
        {R"({"nodes":[{"name":"Root","active":[1,2,3]}]})",
         "game.json: Root: active: expected a bool"},
        {WithPlayerScripts(R"({"type":"Flyng"})"),
         "game.json: Root/Player: unknown script type 'Flyng'"},
        {WithPlayerScripts(R"({"type":"Flying","fields":{"m_Sped":2}})"),
         "game.json: Root/Player: Flying.m_Sped: unknown field"},
        {WithPlayerScripts(R"({"type":"Flying","fields":{"m_Cache":2}})"),
         "game.json: Root/Player: Flying.m_Cache: transient field, never stored"},
        {WithPlayerScripts(R"({"type":"Flying","fields":{"m_Target":{"ref":9}}})"),
         "game.json: Root/Player: Flying.m_Target: reference 9 names nothing"},
        {WithPlayerScripts(R"({"type":"Flying","fields":{"m_Leader":{"ref":1}}})"),
         "game.json: Root/Player: Flying.m_Leader: reference 1 names Root (SceneNode), not a "
         "Flying"},
        {WithPlayerScripts(R"({"type":"Flying","fields":{"m_Target":3}})"),
         R"(game.json: Root/Player: Flying.m_Target: expected {"ref": id}, {"asset": path} or null)"},
        {WithPlayerScripts(R"({"type":"Flying","fields":{"m_Speed":"fast"}})"),
         "game.json: Root/Player: Flying.m_Speed: expected a float"},
        {WithPlayerScripts(R"({"type":"Flying","fields":{"m_Steps":[1,"x"]}})"),
         "game.json: Root/Player: Flying.m_Steps[1]: expected an int"},
        {WithPlayerScripts(R"({"type":"Everything","fields":{"m_Offset":{"x":1}}})"),
         "game.json: Root/Player: Everything.m_Offset: expected [x, y, z]"},
        {WithPlayerScripts(R"({"type":"Everything","fields":{"m_Labels":[{"m_Size":[1,"y"]}]}})"),
         "game.json: Root/Player: Everything.m_Labels[0].m_Size.y: expected a float"},
        {WithPlayerScripts(R"({"type":"Flying","fields":[]})"),
         "game.json: Root/Player: Flying: fields: expected an object"},
        {WithPlayerScripts(R"({"type":"Flying","enabld":false})"),
         "game.json: Root/Player: Flying: unknown key 'enabld'"},
        {WithPlayerScripts(R"({"type":"Flying","enabled":"no"})"),
         "game.json: Root/Player: Flying: enabled: expected a bool"},
        {WithPlayerScripts(R"({"id":1,"type":"Flying"})"),
         "game.json: Root/Player: Flying: id 1 is used twice"},
        {WithPlayerScripts(R"({"fields":{}})"),
         "game.json: Root/Player: scripts[0]: type: missing"},
        {WithPlayerScripts(R"(7)"), "game.json: Root/Player: scripts[0]: expected an object"},
        {R"({"nodes":[{"name":"Root","position":[0,0]}]})",
         "game.json: Root: position: expected [x, y, z]"},
        {R"({"nodes":[{"name":"Root","rotation":[0,0,"w",1]}]})",
         "game.json: Root: rotation.z: expected a float"},
        {R"({"nodes":[{"name":"Root","layer":40}]})",
         "game.json: Root: layer: 40 is outside 0..31"},
        {R"({"nodes":[{"name":"Root","tag":1}]})", "game.json: Root: tag: expected a string"},
        {R"({"nodes":[{"name":"Root","id":0}]})", "game.json: Root: id: expected a positive int"},
        {R"({"nodes":[{"name":"Root","colour":"red"}]})", "game.json: Root: unknown key 'colour'"},
        {R"({"nodes":[{"name":"Root"},{"tag":"x"}]})", "game.json: nodes[1]: name: missing"},
        {R"({"nodes":[{"name":"Root","children":[3]}]})",
         "game.json: Root/children[0]: expected an object"},
        {R"({"nodes":[{"name":"Root","children":{}}]})",
         "game.json: Root: children: expected a list"},
        {R"({"nodes":{}})", "game.json: nodes: expected a list"},
        {R"({"prefs":{}})", R"(game.json: no "nodes" list)"},
        {R"([])", "game.json: expected a JSON object"},
    };
    // All cases share one engine and scene, so a root left behind by one case would also fail the
    // count in those after it. The checks are EXPECTs, so one wrong message does not hide the
    // rest.
    for (const auto& c : cases) {
        const ReadResult read =
            LoadSceneDocumentText(engine, engine.CurrentScene(), c.document, "game.json");
        EXPECT_EQ(read.error, c.error) << c.document;
        EXPECT_EQ(engine.CurrentScene().RootCount(), 0u) << c.document;
    }
    const ReadResult broken =
        LoadSceneDocumentText(engine, engine.CurrentScene(), "{\"nodes\":[", "game.json");
    // rfind with position 0 tests for a prefix; what follows it is the parser's own wording, which
    // the test leaves open.
    EXPECT_EQ(broken.error.rfind("game.json: not valid JSON: ", 0), 0u) << broken.error;
}

// A chain of `depth` nested nodes, each named "n".
std::string NestedDocument(std::size_t depth) {
    // Each node opens an object and a list, so the JSON nests twice as fast as the nodes, plus two
    // levels for the document and its "nodes" list. Depth 2 gives
    // {"nodes":[{"name":"n","children":[{"name":"n","children":[]}]}]}.
    std::string text = R"({"nodes":[)";
    for (std::size_t i = 0; i < depth; ++i) {
        text += R"({"name":"n","children":[)";
    }
    for (std::size_t i = 0; i < depth; ++i) {
        text += "]}";
    }
    return text + "]}";
}

TEST_F(SceneDocument, NestingIsReadUpToTheLimitAndRefusedPastItWithoutExhaustingTheStack) {
    // Exactly at the limit must still load; together with the limit + 1 case below this pins the
    // boundary from both sides.
    ASSERT_TRUE(LoadSceneDocumentText(engine, engine.CurrentScene(),
                                      NestedDocument(scene_document::kMaxNodeDepth), "deep.json"));
    EXPECT_EQ(engine.CurrentScene().RootCount(), 1u);

    // The first engine's scene keeps the deep root just loaded, so the refusals need an empty
    // scene for their count of 0.
    Engine other;
    RegisterScripts(other);
    // Just past the node limit the node is named; far past it the text is refused before it is
    // parsed, since the JSON nests deeper than any reader may go.
    const struct {
        // Counted in nodes, not JSON levels. 101 nodes nest 2 + 2 * 101 = 204 levels, under the
        // parser's 512, so the node limit is what refuses them; 10000 nodes nest 20002 levels and
        // meet the parser's limit first.
        std::size_t depth;
        std::string start;
        std::string reason;
    } cases[] = {
        {scene_document::kMaxNodeDepth + 1, "deep.json: n/n/",
         "children[0]: nodes nested more than 100 deep"},
        {10000, "deep.json: not valid JSON: ", "nested more than 512 deep"},
    };
    for (const auto& c : cases) {
        const ReadResult read = LoadSceneDocumentText(other, other.CurrentScene(),
                                                      NestedDocument(c.depth), "deep.json");
        // The node path in the message repeats "n/" for every level, so only its start and the
        // reason are compared, and the failure output is cut short.
        EXPECT_EQ(read.error.rfind(c.start, 0), 0u) << read.error.substr(0, 80);
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error.substr(0, 200);
        EXPECT_EQ(other.CurrentScene().RootCount(), 0u);
    }
}

// Bad is valid JSON, so parsing it here succeeds and the refusal comes when the scene is loaded.
// By then Good is current, and its name and its node must both still be there afterwards.
TEST_F(SceneDocument, AMalformedDocumentInTheBuildListLeavesTheCurrentSceneAsItWas) {
    engine.SetBuildList(
        {{"Good", SceneDocumentBuilder(Json::parse(R"({"nodes":[{"name":"Kept"}]})"), "good.json")},
         {"Bad",
          SceneDocumentBuilder(Json::parse(WithPlayerScripts(R"({"type":"Nope"})")), "bad.json")}});
    ASSERT_TRUE(engine.LoadSceneNow(0));
    EXPECT_FALSE(engine.LoadSceneNow(1));
    EXPECT_EQ(engine.CurrentScene().Name(), "Good");
    EXPECT_NE(engine.FindNode("Kept"), nullptr);
    // LoadSceneNow only reports failure, so the reason is looked for in the log, which the
    // fixture's sink captures.
    EXPECT_TRUE(log.Contains("bad.json: Root/Player: unknown script type 'Nope'"));
}

} // namespace
} // namespace platform::testing
