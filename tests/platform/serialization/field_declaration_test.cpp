// Field declarations as consumers see them: the walk order, the type descriptions, and component
// copying through the same declaration.
#include "platform/serialization/field_copy.h"
#include "platform/serialization/field_list.h"
#include "test_types.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

class FieldDeclaration : public ::testing::Test {
protected:
    FieldDeclaration() { engine.SetConsoleLogging(false); }
    Engine engine;
};

TEST_F(FieldDeclaration, ListsBaseFieldsFirstWithTheirKindsAndStorage) {
    FastFlying script;
    // The expected order is the declaration order with the base class first, so m_Boost of the
    // derived class comes last. m_Cache is listed too, but marked as not stored.
    const struct {
        std::string_view name;
        TypeKind kind;
        bool stored;
    } expected[] = {
        {"m_Speed", TypeKind::Float, true},      {"m_Target", TypeKind::Reference, true},
        {"m_Leader", TypeKind::Reference, true}, {"m_Steps", TypeKind::List, true},
        {"m_Cache", TypeKind::Int, false},       {"m_Boost", TypeKind::Float, true},
    };
    const std::vector<FieldSlot> slots = ListFields(RefTo(script));
    // Asserted, not just expected, since the loop and the checks on slots 0 and 5 index by
    // position.
    ASSERT_EQ(slots.size(), std::size(expected));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].name, expected[i].name) << i;
        EXPECT_EQ(slots[i].type->kind, expected[i].kind) << expected[i].name;
        EXPECT_EQ(slots[i].IsStored(), expected[i].stored) << expected[i].name;
    }
    // A slot points at the member itself, not at a copy of its value.
    EXPECT_EQ(slots[0].value, &script.m_Speed);
    EXPECT_EQ(slots[5].value, &script.m_Boost);
}

TEST_F(FieldDeclaration, TypesDescribeThemselvesByName) {
    const struct {
        const TypeDesc& type;
        std::string_view name;
    } cases[] = {
        {DescribeType<int>(), "int"},
        {DescribeType<std::string>(), "string"},
        {DescribeType<Vec3>(), "Vec3"},
        {DescribeType<Mood>(), "Mood"},
        {DescribeType<std::vector<std::vector<float>>>(), "list of list of float"},
        {DescribeType<std::vector<Label>>(), "list of Label"},
        {DescribeType<Handle<SceneNode>>(), "reference to SceneNode"},
        {DescribeType<Handle<Flying>>(), "reference to Flying"},
        {DescribeType<Flying>(), "Flying"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.type.name, c.name);
    }
    // Compares addresses: the list description points at the same object that DescribeType returns
    // for Label.
    EXPECT_EQ(DescribeType<std::vector<Label>>().list.element, &DescribeType<Label>())
        << "a list shares the one description of its element type";
}

TEST_F(FieldDeclaration, ReferenceTypesAcceptOnlyTheirTargetKind) {
    SceneNode& node = engine.CreateNode("Root");
    Flying& flying = node.AddScript<Flying>();
    FastFlying& fast = node.AddScript<FastFlying>();
    const ReferenceOps& toFlying = DescribeType<Handle<Flying>>().reference;
    const ReferenceOps& toNode = DescribeType<Handle<SceneNode>>().reference;

    EXPECT_TRUE(toFlying.accepts(flying));
    EXPECT_TRUE(toFlying.accepts(fast)) << "a derived script is still a Flying";
    EXPECT_FALSE(toFlying.accepts(node));
    EXPECT_TRUE(toNode.accepts(node));
    EXPECT_FALSE(toNode.accepts(flying));

    Handle<Flying> handle;
    // The set and get operations are type-erased: they take the address of the handle and work
    // with EngineObject pointers, hence the cast in the comparison. Passing null clears the
    // handle.
    toFlying.set(&handle, &fast);
    EXPECT_EQ(handle.Get(), &fast);
    EXPECT_EQ(toFlying.get(&handle), static_cast<EngineObject*>(&fast));
    toFlying.set(&handle, nullptr);
    EXPECT_FALSE(handle);
}

TEST_F(FieldDeclaration, EnumTypesCarryTheirNamesAndRange) {
    // The third name has the value 7, so a name's position in the list says nothing about its
    // value.
    const EnumOps& mood = DescribeType<Mood>().enumeration;
    ASSERT_EQ(mood.names.size(), 3u);
    EXPECT_EQ(mood.names[2].name, "Sleepy");
    EXPECT_EQ(mood.names[2].value, 7);
    // An enum without names still carries its numeric range; 0 to 255 matches the JSON tests,
    // where 256 is refused for a Size field.
    const EnumOps& size = DescribeType<Size>().enumeration;
    EXPECT_TRUE(size.names.empty());
    EXPECT_EQ(size.min, 0);
    EXPECT_EQ(size.max, 255);
    Size value = Size::Small;
    // Writes the plain number into the enum through its address; 1 is the value of Large.
    size.set(&value, 1);
    EXPECT_EQ(value, Size::Large);
}

TEST_F(FieldDeclaration, CopyingTakesStoredFieldsOnly) {
    SceneNode& node = engine.CreateNode("Root");
    Flying& source = node.AddScript<Flying>();
    Flying& target = node.AddScript<Flying>();
    source.m_Speed = 4.5f;
    source.m_Target = &node;
    // After the copy the target refers to itself: the reference is taken over as it stands.
    source.m_Leader = &target;
    source.m_Steps = {3, 1};
    source.m_Cache = 11;

    ASSERT_TRUE(CopyStoredFields(source, target));
    EXPECT_EQ(target.m_Speed, 4.5f);
    EXPECT_EQ(target.m_Target.Get(), &node);
    EXPECT_EQ(target.m_Leader.Get(), &target);
    EXPECT_EQ(target.m_Steps, (std::vector<int>{3, 1}));
    EXPECT_EQ(target.m_Cache, 0) << "transient fields are not copied";
}

TEST_F(FieldDeclaration, CopyingRefusesScriptsOfAnotherType) {
    SceneNode& node = engine.CreateNode("Root");
    Flying& source = node.AddScript<Flying>();
    // Even a type derived from the source's type is refused, though it has the same m_Speed field,
    // which keeps its default of 1.0.
    FastFlying& target = node.AddScript<FastFlying>();
    source.m_Speed = 9.0f;
    EXPECT_FALSE(CopyStoredFields(source, target));
    EXPECT_EQ(target.m_Speed, 1.0f);
}

TEST_F(FieldDeclaration, CopyingADataObjectRunsItsStoreCallbacks) {
    // The counts table travels through stored key and value lists. The source fills its lists
    // before they are copied, and the target rebuilds its table from them afterwards, once, which
    // is what the restores count shows.
    Inventory source;
    source.counts = {{"acorn", 3}, {"twig", 12}};
    Inventory target;
    ASSERT_TRUE(CopyStoredFields(source, target));
    EXPECT_EQ(target.counts, source.counts);
    EXPECT_EQ(target.restores, 1);
}

} // namespace
} // namespace platform::testing
