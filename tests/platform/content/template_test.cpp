// Templates: stored hierarchies that never run, copied by Instantiate with the references inside
// them mapped onto the copies and every other reference kept.
#include "content_fixture.h"
#include "platform/content/instantiate.h"

#include <gtest/gtest.h>
#include <string>

namespace platform::testing {
namespace {

// Loads node templates from JSON written by the fixture, instantiates them, and checks where every
// reference in the copy ends up. The constructor writes two template files that the tests share: a
// marker with a single node, and a crate whose root and child point at each other and at the
// marker. Load turns such a file into a NodeTemplate, and Instantiate copies either a template or
// a live node into the current scene. The later tests nest templates inside templates, push one
// past the depth limit, and check that a failed copy leaves one log line and no new node.
class Templates : public ContentTest {
protected:
    Templates() {
        Write("templates/marker.json", R"({"nodes": [{"name": "Marker"}]})");
        // The root points at its child, at the child's script and, through a keyed table, at the
        // child again; the child points at another template's root, which is outside.
        Write("templates/crate.json", R"({"nodes": [{"id": 1, "name": "Crate", "scripts": [
            {"type": "Pointer", "fields": {"m_Target": {"ref": 2}, "m_Other": {"ref": 3},
              "m_Path": [{"ref": 1}, {"ref": 2}, {"asset": "templates/marker.json"}],
              "m_Scores": {"keyData": [{"ref": 2}], "valueData": [5]}}}],
          "children": [{"id": 2, "name": "Lid", "layer": 4, "tag": "Top", "position": [0, 2, 0],
            "scripts": [{"id": 3, "type": "Pointer",
              "fields": {"m_Target": {"asset": "templates/marker.json"}}}]}]}]})");
    }

    // Loads a template through the library and returns it as a reference. When loading fails, the
    // expectation prints the newest log entry, so the reason for the failure shows up in the test
    // output.
    NodeTemplate& Load(const std::string& path) {
        NodeTemplate* loaded = Library().Load<NodeTemplate>(path);
        EXPECT_NE(loaded, nullptr) << (log.Entries().empty() ? "" : log.Entries().back().text);
        return *loaded;
    }
};

TEST_F(Templates, ACopysReferencesInsideTheTemplatePointAtTheCopyAndOthersStay) {
    NodeTemplate& crate = Load("templates/crate.json");
    SceneNode* marker = Load("templates/marker.json").Root();
    SceneNode& shelf = engine.CreateNode("Shelf");
    // The offset on the parent tells a local position from a world position: the lid is stored at
    // (0, 2, 0) and must be read back at (10, 2, 0).
    shelf.SetLocalPosition({10, 0, 0});

    SceneNode* copy = Instantiate(crate, &shelf);
    // The second copy goes through the handle overload and has no parent, so it must land as a
    // root of the current scene. It also shows that one template can be copied repeatedly, each
    // copy with its own lid.
    SceneNode* other = Instantiate(Handle<NodeTemplate>(&crate));
    ASSERT_TRUE(copy != nullptr && other != nullptr);
    EXPECT_EQ(copy->Parent(), &shelf);
    EXPECT_EQ(other->Parent(), nullptr);
    EXPECT_EQ(&other->GetScene(), &engine.CurrentScene());

    SceneNode* lid = copy->FindChild("Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->Layer(), 4);
    EXPECT_EQ(lid->Tag(), "Top");
    EXPECT_EQ(lid->Position(), Vec3(10, 2, 0)) << "local placement under the new parent";
    // The JSON ids map as follows: ref 1 is the crate root, ref 2 the Lid node, and ref 3 the
    // script on the lid. Each must resolve to the counterpart in this copy, whether it names a
    // node or a script.
    auto* root = copy->GetScript<Pointer>();
    auto* lidPointer = lid->GetScript<Pointer>();
    ASSERT_TRUE(root != nullptr && lidPointer != nullptr);
    EXPECT_EQ(root->m_Target.Get(), lid);
    EXPECT_EQ(root->m_Other.Get(), lidPointer);
    EXPECT_EQ(root->m_Path[0].Get(), copy);
    EXPECT_EQ(root->m_Path[1].Get(), lid);
    EXPECT_EQ(root->m_Path[2].Get(), marker) << "outside the template: kept";
    // This must hold before the next two lines read begin(). Two keys mapped onto one, or a
    // dropped entry, would show here first.
    ASSERT_EQ(root->m_Scores.table.size(), 1u);
    EXPECT_EQ(root->m_Scores.table.begin()->first.Get(), lid) << "keyed tables are mapped too";
    EXPECT_EQ(root->m_Scores.table.begin()->second, 5);
    EXPECT_EQ(lidPointer->m_Target.Get(), marker);
    EXPECT_EQ(root->targetAtCreate, lid) << "fields are in place before OnCreate";
    EXPECT_TRUE(root->IsActiveAndEnabled());

    EXPECT_EQ(other->GetScript<Pointer>()->m_Target.Get(), other->FindChild("Lid"));
    // The stored nodes are untouched, never active, and no scene search finds them.
    auto* stored = crate.Root()->GetScript<Pointer>();
    EXPECT_EQ(stored->m_Target.Get(), crate.Root()->FindChild("Lid"));
    EXPECT_FALSE(crate.Root()->ActiveInHierarchy());
    EXPECT_EQ(stored->targetAtCreate, nullptr) << "no hook of a stored node runs";
    // Two copies with a Pointer on the root and one on the lid give 4. The two scripts stored in
    // the template would make it 6 if the search reached them.
    EXPECT_EQ(engine.FindScripts<Pointer>().size(), 4u);
    EXPECT_EQ(engine.FindNode("Marker"), nullptr);
}

TEST_F(Templates, ALiveNodeCopiesTheSameWayAndKeepsReferencesLeavingItsSubtree) {
    SceneNode& outside = engine.CreateNode("Outside");
    SceneNode& player = engine.CreateNode("Player");
    // The hand is a child of the player, so it belongs to the copied subtree, while Outside is a
    // separate root. That gives one reference of each kind.
    SceneNode& hand = engine.CreateNode("Hand", &player);
    auto& pointer = player.AddScript<Pointer>();
    pointer.m_Target = &hand;
    pointer.m_Path = {&outside, &player};
    pointer.m_Speed = 4.0f;
    // An inactive child is not the default state, so the copy has to carry the flag over.
    hand.SetActive(false);

    SceneNode* copy = Instantiate(player);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetScript<Pointer>();
    EXPECT_EQ(copied->m_Target.Get(), copy->FindChild("Hand"));
    EXPECT_EQ(copied->m_Path[0].Get(), &outside);
    EXPECT_EQ(copied->m_Path[1].Get(), copy);
    EXPECT_EQ(copied->m_Speed, 4.0f);
    EXPECT_FALSE(copy->FindChild("Hand")->ActiveSelf());
    EXPECT_EQ(pointer.m_Target.Get(), &hand) << "the original is untouched";
}

// Both files use the ids 2 and 3 for different things. In the shelf they name the two crate
// instances, in the crate the lid and its script, so ids must be resolved within the document that
// uses them.
TEST_F(Templates, TemplatesHoldInstancesOfOtherTemplatesEachMappedOntoItsOwnCopy) {
    Write("templates/shelf.json", R"({"nodes": [{"id": 1, "name": "Shelf",
        "scripts": [{"type": "Pointer", "fields": {"m_Target": {"ref": 2},
                                                   "m_Path": [{"ref": 3}]}}],
        "children": [
          {"id": 2, "template": "templates/crate.json", "name": "Left", "position": [-1, 0, 0]},
          {"id": 3, "template": "templates/crate.json", "name": "Right", "layer": 7}]}]})");
    SceneNode* shelf = Instantiate(Load("templates/shelf.json"));
    ASSERT_NE(shelf, nullptr);
    SceneNode* left = shelf->FindChild("Left");
    SceneNode* right = shelf->FindChild("Right");
    ASSERT_TRUE(left != nullptr && right != nullptr);
    // A reference to an instance entry means the root of that instance, here the crate copy
    // renamed to Left.
    EXPECT_EQ(shelf->GetScript<Pointer>()->m_Target.Get(), left);
    EXPECT_EQ(shelf->GetScript<Pointer>()->m_Path[0].Get(), right);
    EXPECT_EQ(left->LocalPosition(), Vec3(-1, 0, 0));
    EXPECT_EQ(right->Layer(), 7);
    EXPECT_EQ(right->FindChild("Lid")->Layer(), 4) << "overrides apply to the instance's root";
    EXPECT_EQ(left->GetScript<Pointer>()->m_Target.Get(), left->FindChild("Lid"));
    EXPECT_EQ(right->GetScript<Pointer>()->m_Target.Get(), right->FindChild("Lid"));
}

TEST_F(Templates, AnInstancePlacedWhereItsDeepestNodePassesTheNestingLimitIsRefused) {
    // Three levels of template under 98 levels of document: 101 in all.
    Write(
        "templates/three.json",
        R"({"nodes": [{"name": "A", "children": [{"name": "B", "children": [{"name": "C"}]}]}]})");
    std::string nested;
    std::string closing;
    // Builds the opening and closing halves of 98 nested nodes separately, so that the template
    // instance can be placed at the innermost point.
    for (int i = 0; i < 98; ++i) {
        nested += R"({"name": "n", "children": [)";
        closing += "]}";
    }
    Write("templates/deep.json",
          R"({"nodes": [)" + nested + R"({"template": "templates/three.json"})" + closing + "]}");
    // The document's own nodes stay within the limit at 98 levels plus the instance entry. The
    // refusal depends on counting the levels the instance brings with it.
    EXPECT_EQ(Library().Load<NodeTemplate>("templates/deep.json"), nullptr);
    EXPECT_TRUE(log.Contains("nodes nested more than 100 deep")) << log.Entries().back().text;
    // One level less fits.
    Write("templates/fits.json", R"({"nodes": [)" + nested.substr(nested.find('{', 1)) +
                                     R"({"template": "templates/three.json"})" + closing.substr(2) +
                                     "]}");
    // Searching for a brace from index 1 finds the start of the second opening, which drops one
    // level, and substr(2) drops one matching "]}". That leaves 97 + 3 = 100 levels, exactly the
    // limit.
    EXPECT_NE(Library().Load<NodeTemplate>("templates/fits.json"), nullptr);
}

TEST_F(Templates, InstantiationThatCannotCopyLogsOneLineAndBuildsNothing) {
    SceneNode& odd = engine.CreateNode("Odd");
    // The script that cannot be copied sits on a child, so the failure is found below the node
    // being copied and the message has to give the path Odd/Inner.
    engine.CreateNode("Inner", &odd).AddScript<Unregistered>();
    NodeTemplate empty(engine, "empty", "templates/empty.json");

    // Taken after Odd is created, so an equal count afterwards means that no partial copy was left
    // among the scene roots.
    const std::size_t roots = engine.CurrentScene().RootCount();
    EXPECT_EQ(Instantiate(odd), nullptr);
    EXPECT_EQ(Instantiate(Handle<NodeTemplate>()), nullptr);
    EXPECT_EQ(Instantiate(empty), nullptr);
    EXPECT_EQ(engine.CurrentScene().RootCount(), roots);
    // Asserted because the lines below index the entries. It also proves one error for each of the
    // three refused calls, in call order.
    ASSERT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_EQ(log.Entries()[0].text,
              "Instantiate of node 'Odd': script type 'Unregistered' on Odd/Inner is not "
              "registered, so it cannot be copied");
    EXPECT_EQ(log.Entries()[1].text, "Instantiate: the template reference is none");
    EXPECT_EQ(log.Entries()[2].text, "Instantiate: template 'empty' holds no node");
}

} // namespace
} // namespace platform::testing
