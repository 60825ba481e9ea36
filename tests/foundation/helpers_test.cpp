/*
 * Checks the list, sequence, node, transform, vector and layer mask helpers. Pure functions are
 * tested on plain containers, while those that need nodes, logging or the engine's random source
 * run on a fixture whose scene holds a single Root node. Randomness is handled in three ways:
 * one-item lists that leave no choice, checks that hold for every order, and a replay of the
 * seeded generator draw by draw. The Marker script supplies a component with stored, private and
 * transient fields for the distance and copy tests.
 */
#include "foundation/helpers/array_helper.h"
#include "foundation/helpers/layer_mask_extensions.h"
#include "foundation/helpers/scene_node_extensions.h"
#include "foundation/helpers/sequence_extensions.h"
#include "foundation/helpers/shuffle_list_extensions.h"
#include "foundation/helpers/transform_deep_child_extension.h"
#include "foundation/helpers/transform_extensions.h"
#include "foundation/helpers/vector_extensions.h"
#include "platform/serialization/field_visitor.h"
#include "tests/foundation/scene_fixture.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace VexmorLibrary {
namespace {

using platform::SceneNode;
using platform::Vec3;

class HelpersTest : public foundation::testing::SceneFixture {
protected:
    void SetUp() override {
        Load([](platform::Engine& e, platform::Scene& s) { e.CreateNode("Root", s); });
    }
    // Looks the node up by name at each call, so a test that adds another node called Root depends
    // on which one FindNode returns.
    SceneNode& Root() { return *engine.FindNode("Root"); }
};

// Turns the expected error into its text so that messages can be compared. Other exception types
// pass through and fail the test, and a call that does not throw gives a text that matches no real
// message.
std::string MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const platform::IndexOutOfRangeError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST_F(HelpersTest, RemoveRandomTakesTheLastItemThenRefusesAnEmptyList) {
    // A single item leaves the random pick only one possible result.
    std::vector<std::string> list{"only"};
    EXPECT_EQ(ShuffleListExtensions::RemoveRandom(list), "only");
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(MessageOf([&] { ShuffleListExtensions::RemoveRandom(list); }),
              "Cannot remove a random item from an empty list");
    EXPECT_EQ(MessageOf([&] { ShuffleListExtensions::RandomItem(list); }),
              "Cannot select a random item from an empty list");

    const std::array<int, 3> arr{4, 5, 6};
    // The span overload returns the remaining items together with the removed one, where the list
    // overload above shortens its argument. The three values are distinct, so a count of zero
    // below proves that the returned item really left the rest.
    const auto [rest, item] = ShuffleListExtensions::RemoveRandom(std::span<const int>(arr));
    EXPECT_EQ(rest.size(), 2u);
    EXPECT_EQ(std::count(rest.begin(), rest.end(), item), 0);
    EXPECT_EQ(arr, (std::array<int, 3>{4, 5, 6})) << "the given array is not changed";
    const std::vector<int> none;
    EXPECT_EQ(MessageOf([&] { ShuffleListExtensions::RemoveRandom(std::span<const int>(none)); }),
              "Cannot remove a random item from an empty list");
}

struct RemoveAtCase {
    const char* name;
    int index;
    std::vector<std::string> expected;
};

class RemoveAtTest : public ::testing::TestWithParam<RemoveAtCase> {};

// Each case removes one position from a, b, c; the source is const, so the result has to be a new
// list.
TEST_P(RemoveAtTest, KeepsTheOthersInOrder) {
    const std::vector<std::string> source{"a", "b", "c"};
    EXPECT_EQ(ShuffleListExtensions::RemoveAt(source, GetParam().index), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Indices, RemoveAtTest,
                         ::testing::Values(RemoveAtCase{"First", 0, {"b", "c"}},
                                           RemoveAtCase{"Middle", 1, {"a", "c"}},
                                           RemoveAtCase{"Last", 2, {"a", "b"}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(RemoveAt, AnIndexOutsideTheArrayIsRefused) {
    const std::vector<int> source{1, 2, 3};
    // The valid indices are 0 to 2. The size itself is the nearest index past the end, and -1
    // checks the lower bound.
    EXPECT_THROW(ShuffleListExtensions::RemoveAt(source, 3), platform::IndexOutOfRangeError);
    EXPECT_THROW(ShuffleListExtensions::RemoveAt(source, -1), platform::IndexOutOfRangeError);
}

TEST_F(HelpersTest, PrintWritesOneInformationLine) {
    ShuffleListExtensions::Print(std::vector<int>{1, 2, 3});
    const std::array<float, 2> halves{0.5f, 1.5f};
    Helpers::ArrayHelper::Print(std::span<const float>(halves));
    // One entry per call, not one per item, which is why the whole list can be compared as a
    // single text.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, platform::LogLevel::Info);
    EXPECT_EQ(log.Entries()[0].text, "[1, 2, 3]");
    EXPECT_EQ(log.Entries()[1].text, "[0.5, 1.5]");
}

TEST(ToOneLineString, WrapsEachItemAndSeparatesOnlyAfterSomethingWasWritten) {
    EXPECT_EQ(SequenceExtensions::ToOneLineString(std::vector<int>{1, 2}), "\"1\", \"2\"");
    // The last argument is the text put around each item. When it is empty, the first item adds
    // nothing, the output is still empty when "x" arrives, and so no separator is written.
    EXPECT_EQ(SequenceExtensions::ToOneLineString(std::vector<std::string>{"", "x"}, ", ", ""),
              "x");
    EXPECT_EQ(SequenceExtensions::ToOneLineString(std::vector<std::string>{"", "x"}), "\"\", \"x\"")
        << "with quotes the empty first item still writes its quotes";
    EXPECT_EQ(SequenceExtensions::ToOneLineString(std::vector<int>{}), "");
}

TEST(FirstByGeneratedValue, ReturnsTheFirstOfEqualMinimaAmongAcceptedValues) {
    // The smallest value, 1, occurs at b and again at c, so getting b shows that a later equal
    // value does not replace an earlier one.
    const std::vector<std::pair<int, char>> items{{3, 'a'}, {1, 'b'}, {1, 'c'}};
    const auto byValue = [](const std::pair<int, char>& item) { return item.first; };
    EXPECT_EQ(SequenceExtensions::FirstByGeneratedValue(items, byValue)->second, 'b');
    // The filter is given the generated value, not the item. Requiring more than 1 drops both b
    // and c and leaves a with its 3.
    const std::function<bool(const int&)> aboveOne = [](const int& v) { return v > 1; };
    EXPECT_EQ(SequenceExtensions::FirstByGeneratedValue(items, byValue, aboveOne)->second, 'a');
    const std::function<bool(const int&)> nothing = [](const int&) { return false; };
    // When the filter rejects everything the result tests as false, just as it does for an empty
    // sequence, so callers must check it before use.
    EXPECT_FALSE(SequenceExtensions::FirstByGeneratedValue(items, byValue, nothing));
    EXPECT_FALSE(
        SequenceExtensions::FirstByGeneratedValue(std::vector<std::pair<int, char>>{}, byValue));
}

class Marker : public platform::NodeScript {
    TUFT_SCRIPT(Marker)
public:
    int stored = 1;
    int transientValue = 1;
    void SetHidden(int value) { hidden = value; }
    int Hidden() const { return hidden; }
    // Visiting from inside the class is what exposes the private field to code that works through
    // the visitor. The Transient mark on the last field keeps it out of what counts as stored, and
    // the copy test depends on that difference.
    void VisitFields(platform::FieldVisitor& v) override {
        NodeScript::VisitFields(v);
        platform::Field(v, "stored", stored);
        platform::Field(v, "hidden", hidden);
        platform::Field(v, "transientValue", transientValue, platform::FieldStore::Transient);
    }

private:
    int hidden = 1;
};

TEST_F(HelpersTest, NearestSkipsComponentsCloserThanTheMinimumOnlyWhenOneIsGiven) {
    std::vector<platform::Handle<Marker>> markers;
    // The creation order differs from the distance order: index 0 is at x = 5, index 1 at x = 1
    // and index 2 at x = 3. A search that merely took the first marker would fail.
    for (const float x : {5.0f, 1.0f, 3.0f}) {
        SceneNode& node = engine.CreateNode("at " + std::to_string(x), &Root());
        node.SetPosition({x, 0.0f, 0.0f});
        markers.emplace_back(&node.AddScript<Marker>());
    }
    EXPECT_EQ(SequenceExtensions::Nearest(markers, Vec3::Zero), markers[1]);
    // The marker at 1 is closer than the minimum of 2 and is skipped, which leaves 3 as the
    // nearest.
    EXPECT_EQ(SequenceExtensions::Nearest(markers, Vec3::Zero, 2.0f), markers[2]);
    EXPECT_EQ(SequenceExtensions::Nearest(markers, Vec3::Zero, 0.0f, 2.0f), markers[1]);
    // The farthest marker is at 5, so a minimum of 6 leaves no candidate and the handle is empty.
    EXPECT_FALSE(SequenceExtensions::Nearest(markers, Vec3::Zero, 6.0f));
    // Moving the parent carries the markers along: the one at x = 1 is now at world x = -99. Its
    // distance is then 0, and it still counts because no minimum is given.
    Root().SetPosition({-100.0f, 0.0f, 0.0f});
    EXPECT_EQ(SequenceExtensions::Nearest(markers, Vec3{-99.0f, 0.0f, 0.0f}), markers[1])
        << "world positions count";
}

TEST_F(HelpersTest, TheDeepSearchesDifferInOrderAndInWhetherTheStartCounts) {
    // Root { A { X(deep) }, X(shallow) }
    SceneNode& a = engine.CreateNode("A", &Root());
    SceneNode& deep = engine.CreateNode("X", &a);
    SceneNode& shallow = engine.CreateNode("X", &Root());
    // Breadth first finishes the level of A and the shallow X before it looks at A's children;
    // depth first goes down through A and meets the deep X first.
    EXPECT_EQ(TransformDeepChildExtension::FindDeepChildBreadth(Root(), "X"), &shallow);
    EXPECT_EQ(TransformDeepChildExtension::FindDeepChildDepth(Root(), "X"), &deep);
    // The breadth search tests the start node itself, while the depth search looks only at its
    // descendants and finds nothing here.
    EXPECT_EQ(TransformDeepChildExtension::FindDeepChildBreadth(Root(), "Root"), &Root());
    EXPECT_EQ(TransformDeepChildExtension::FindDeepChildDepth(Root(), "Root"), nullptr);
    // Two nodes are called Root from here on. The checks below rely on Root() still returning the
    // outer one; started at the inner one, the depth search would have no descendants to find.
    SceneNode& inner = engine.CreateNode("Root", &deep);
    EXPECT_EQ(TransformDeepChildExtension::FindDeepChildDepth(Root(), "Root"), &inner);
    EXPECT_EQ(TransformDeepChildExtension::FindDeepChildBreadth(Root(), "x"), nullptr)
        << "names match exactly, case included";
}

TEST_F(HelpersTest, CopyComponentCopiesStoredFieldsOnlyPrivateOnesIncluded) {
    // Marker is local to this file, so the fixture's RegisterScripts cannot have registered it.
    // Adding it to a node works without this step, as the Nearest test shows.
    engine.Scripts().Register<Marker>();
    SceneNode& from = engine.CreateNode("From", &Root());
    Marker& source = from.AddScript<Marker>();
    // The three values differ from the default of 1, so a copied field can be told from one left
    // at its default.
    source.stored = 7;
    source.SetHidden(8);
    source.transientValue = 9;
    SceneNode& to = engine.CreateNode("To", &Root());
    Marker& copy = SceneNodeExtensions::CopyComponent(to, source);
    EXPECT_EQ(to.GetScript<Marker>(), &copy);
    EXPECT_NE(&copy, &source);
    EXPECT_EQ(copy.stored, 7);
    EXPECT_EQ(copy.Hidden(), 8);
    EXPECT_EQ(copy.transientValue, 1) << "a field without the stored marker keeps its default";
}

TEST_F(HelpersTest, ChildPathsAndPerAxisSettersKeepTheOtherComponents) {
    SceneNode& a = engine.CreateNode("A", &Root());
    engine.CreateNode("B", &Root());
    SceneNode& c = engine.CreateNode("C", &a);
    SceneNode& d = engine.CreateNode("D", &a);
    // The path is read from the top: child 0 of Root is A, and child 1 of A is D.
    const int path[] = {0, 1};
    EXPECT_EQ(&TransformExtensions::GetChild(Root(), path), &d);
    EXPECT_EQ(&SceneNodeExtensions::GetChild(a, 0), &c);
    // An empty path takes no step and gives back the start node.
    EXPECT_EQ(&TransformExtensions::GetChild(Root(), {}), &Root());
    // The first step is valid; the second fails because A has only the children 0 and 1.
    const int outside[] = {0, 2};
    EXPECT_THROW(TransformExtensions::GetChild(Root(), outside), platform::IndexOutOfRangeError);

    Root().SetPosition({10.0f, 0.0f, 0.0f});
    d.SetLocalPosition({1.0f, 2.0f, 3.0f});
    // Root stands at x = 10, so a world x of 0 means a local x of -10. The local y and z must come
    // through unchanged.
    TransformExtensions::setPosX(d, 0.0f);
    EXPECT_EQ(d.LocalPosition(), (Vec3{-10.0f, 2.0f, 3.0f})) << "x set in world space";
    TransformExtensions::setPosLocZ(d, 5.0f);
    EXPECT_EQ(d.LocalPosition(), (Vec3{-10.0f, 2.0f, 5.0f}));
    // Setting x after y shows that the second call keeps the first angle. The checks allow a
    // tolerance because they read the angles back from the rotation.
    TransformExtensions::setRotLocY(d, 90.0f);
    TransformExtensions::setRotLocX(d, 30.0f);
    EXPECT_NEAR(d.LocalEulerAngles().x, 30.0f, 1e-3f);
    EXPECT_NEAR(d.LocalEulerAngles().y, 90.0f, 1e-3f);
    TransformExtensions::setScaleY(d, 2.0f);
    EXPECT_EQ(d.LocalScale(), (Vec3{1.0f, 2.0f, 1.0f}));
    TransformExtensions::ResetTransformation(d);
    // Since Root is still at x = 10, a world position of zero is not a local position of zero;
    // scale and rotation are reset locally.
    EXPECT_EQ(d.Position(), Vec3::Zero) << "the position is reset in world space";
    EXPECT_EQ(d.LocalScale(), Vec3::One);
    EXPECT_EQ(d.LocalRotation(), platform::Quat::Identity);
}

struct LayerCase {
    const char* name;
    int layer;
    bool contained;
};

class LayerMaskTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerMaskTest, TestsOneBitOfTheMask) {
    // The mask 1010 has bits 1 and 3 set. The layer is a bit index and not a mask, and layer 31
    // reaches the top bit of a 32-bit mask.
    EXPECT_EQ(LayerMaskExtensions::Contains(0b1010u, GetParam().layer), GetParam().contained);
}

INSTANTIATE_TEST_SUITE_P(Mask1010, LayerMaskTest,
                         ::testing::Values(LayerCase{"Layer0", 0, false},
                                           LayerCase{"Layer1", 1, true},
                                           LayerCase{"Layer2", 2, false},
                                           LayerCase{"Layer3", 3, true},
                                           LayerCase{"Layer31", 31, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(HelpersTest, EngineRandomHelpersFollowTheEnginesSeedAndDrawXYZInOrder) {
    engine.GetRandom().Seed(42);
    // The first argument does not shift the result: the expected ranges below stay centred on zero
    // although it is Vec3::One.
    const Vec3 v = VectorExtensions::RandomVector3(Vec3::One, 1.0f, 2.0f, 3.0f);
    std::vector<int> shuffled{1, 2, 3, 4, 5, 6};
    SequenceExtensions::Shuffle(shuffled);
    const int picked = SequenceExtensions::RandomElement(shuffled);

    // A second generator with the same seed must make the same draws in the same order: three
    // floats, six indices for the shuffle, one for the pick. An extra or missing draw in a helper
    // shifts all the later ones and fails the checks.
    platform::Random replay(42);
    EXPECT_EQ(v.x, replay.Range(-1.0f, 1.0f));
    EXPECT_EQ(v.y, replay.Range(-2.0f, 2.0f));
    EXPECT_EQ(v.z, replay.Range(-3.0f, 3.0f));
    std::vector<int> expected{1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i) {
        // The shuffle swaps each position with one drawn from the whole list, including positions
        // already passed. The upper bound of the integer range is excluded, so the draws are 0 to
        // 5. Narrowing the range in the helper would change the order a seed gives.
        std::swap(expected[static_cast<std::size_t>(i)],
                  expected[static_cast<std::size_t>(replay.Range(0, 6))]);
    }
    EXPECT_EQ(shuffled, expected);
    EXPECT_EQ(picked, expected[static_cast<std::size_t>(replay.Range(0, 6))]);
    EXPECT_THROW(SequenceExtensions::RandomElement(std::vector<int>{}), std::out_of_range);
}

TEST(FreshShuffles, KeepEveryItem) {
    std::vector<int> list(50);
    std::iota(list.begin(), list.end(), 0);
    std::vector<int> arr = list;
    ShuffleListExtensions::Shuffle(list);
    ShuffleListExtensions::Shuffle(std::span<int>(arr));
    // This overload reads a const span and returns a new vector, whereas the two calls above
    // shuffle in place.
    const std::vector<int> copy = Helpers::ArrayHelper::Shuffle(std::span<const int>(arr));
    // The order is random, so only the contents can be checked. After sorting, item i must equal
    // i, which catches a lost item as well as a doubled one. The loop variable is a copy, so
    // sorting does not touch the lists.
    for (std::vector<int> items : {list, arr, copy}) {
        std::sort(items.begin(), items.end());
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(items[static_cast<std::size_t>(i)], i);
        }
    }
}

} // namespace
} // namespace VexmorLibrary
