// The JSON form of data objects: round trips of every field kind, partial overwrites, refusals
// that leave the object as it was, and references through an id resolver.
#include "platform/serialization/json_form.h"
#include "test_types.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace platform::testing {
namespace {

// Lets floats be compared by bit pattern, because == calls 0.0 and -0.0 equal and NaN unequal to
// itself. Copying with memcpy reads the bits without breaking the aliasing rules.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

struct OneFloat {
    float m_Value = 0.0f;
    void VisitFields(FieldVisitor& v) { Field(v, "m_Value", m_Value); }
};

// Keeps both directions in step for objects registered by hand. It holds plain pointers, so the
// objects must stay alive while it is used. An unknown id gives null, which the reader reports as
// an error, while asking for the id of an unregistered object throws std::out_of_range from at().
// Whatever a written object refers to must therefore be added first.
class TableResolver final : public ObjectIdResolver {
public:
    void Add(std::int64_t id, EngineObject& object) {
        m_objects[id] = &object;
        m_ids[&object] = id;
    }
    std::int64_t IdOf(const EngineObject& object) override { return m_ids.at(&object); }
    EngineObject* ObjectOf(std::int64_t id) override {
        const auto it = m_objects.find(id);
        return it != m_objects.end() ? it->second : nullptr;
    }

private:
    std::map<std::int64_t, EngineObject*> m_objects;
    std::map<const EngineObject*, std::int64_t> m_ids;
};

class JsonForm : public ::testing::Test {
protected:
    // Relies on engine being declared before root: members are initialized in declaration order,
    // and CreateNode needs a finished engine.
    JsonForm() : root(engine.CreateNode("Root")) { engine.SetConsoleLogging(false); }

    // Gives the fields values that strain the format and differ from the defaults, so a field
    // dropped by the writer or reader shows up in a comparison. The script is attached to root,
    // and a second call would add another one.
    Everything& Filled() {
        Everything& e = root.AddScript<Everything>();
        e.m_Flag = true;
        // The smallest int, written as a subtraction because the literal 2147483648 does not fit
        // an int and the minus sign is applied after the literal is read.
        e.m_Count = -2147483647 - 1;
        e.m_Speed = 0.1f;
        e.m_Title = "say \"hi\" \\ back\nslash \t ü 🌱";
        e.m_Mood = Mood::Sleepy;
        e.m_Size = Size::Large;
        e.m_Aim = {1e-7f, -0.0f};
        e.m_Offset = {1.0f / 3.0f, 1e30f, -5.5f};
        e.m_Plane = {1, 2, 3, 4};
        e.m_Turn = {0.0f, 0.70710677f, 0.0f, 0.70710677f};
        e.m_Tint = {0.2f, 0.4f, 0.6f, 0.8f};
        e.m_Target = &root;
        e.m_Steps = {3, 0, -7};
        // Covers the largest and smallest positive floats, infinity, for which JSON has no number,
        // and 16777216, which is 2 to the power 24.
        e.m_Weights = {std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                       std::numeric_limits<float>::infinity(), 16777216.0f};
        // A std::vector<bool> hands out proxies instead of bool references, so its elements cannot
        // be reached by address like those of other lists.
        e.m_Switches = {true, false, true};
        // The explicit length of 10 keeps the embedded zero character; without it the string would
        // end after "nul".
        e.m_Names = {"", "ümlaut", std::string("nul\0inside", 10)};
        e.m_Labels = {{"first", 1, {1, 2}}, {"second", 2, {3, 4}}};
        e.m_Label = {"alone", 5, {0.5f, 0.25f}};
        e.m_Inventory.counts = {{"acorn", 3}, {"twig", 12}};
        e.m_Cache = 99;
        return e;
    }

    Engine engine;
    SceneNode& root;
};

TEST_F(JsonForm, RoundTripKeepsEveryFieldKind) {
    Everything& source = Filled();
    TableResolver resolver;
    resolver.Add(7, root);
    const std::string text = ToJson(source, &resolver);

    Everything& copy = root.AddScript<Everything>();
    const ReadResult read = OverwriteFromJson(copy, text, &resolver);
    ASSERT_TRUE(read) << read.error;

    EXPECT_EQ(copy.m_Flag, source.m_Flag);
    EXPECT_EQ(copy.m_Count, source.m_Count);
    EXPECT_EQ(Bits(copy.m_Speed), Bits(0.1f));
    EXPECT_EQ(copy.m_Title, source.m_Title);
    EXPECT_EQ(copy.m_Mood, Mood::Sleepy);
    EXPECT_EQ(copy.m_Size, Size::Large);
    EXPECT_EQ(Bits(copy.m_Aim.x), Bits(1e-7f));
    EXPECT_EQ(Bits(copy.m_Aim.y), Bits(-0.0f)) << "the sign of zero survives";
    EXPECT_EQ(copy.m_Offset, source.m_Offset);
    EXPECT_EQ(copy.m_Plane, source.m_Plane);
    EXPECT_EQ(copy.m_Turn, source.m_Turn);
    EXPECT_EQ(copy.m_Tint, source.m_Tint);
    EXPECT_EQ(copy.m_Target.Get(), &root);
    EXPECT_EQ(copy.m_Steps, source.m_Steps);
    ASSERT_EQ(copy.m_Weights.size(), source.m_Weights.size());
    for (std::size_t i = 0; i < copy.m_Weights.size(); ++i) {
        EXPECT_EQ(Bits(copy.m_Weights[i]), Bits(source.m_Weights[i])) << i;
    }
    EXPECT_EQ(copy.m_Switches, source.m_Switches);
    EXPECT_EQ(copy.m_Names, source.m_Names);
    EXPECT_EQ(copy.m_Labels, source.m_Labels);
    EXPECT_EQ(copy.m_Label, source.m_Label);
    EXPECT_EQ(copy.m_Inventory.counts, source.m_Inventory.counts);
    // Reading lets the inventory rebuild its table from the key and value lists, and does so once.
    EXPECT_EQ(copy.m_Inventory.restores, 1);
    EXPECT_EQ(copy.m_Cache, 0);
    EXPECT_EQ(ToJson(copy, &resolver), text) << "writing the copy gives the same text";
}

TEST_F(JsonForm, WritesStoredFieldsCompactlyInDeclaredOrder) {
    Flying& flying = root.AddScript<Flying>();
    flying.m_Speed = 0.1f;
    flying.m_Steps = {1, 2};
    flying.m_Cache = 5;
    // Shows several rules in one text: m_Cache is absent because it is transient, empty references
    // are written with id 0, and no spaces are put between the parts.
    EXPECT_EQ(ToJson(flying), R"({"m_Speed":0.1,"m_Target":{"instanceID":0},)"
                              R"("m_Leader":{"instanceID":0},"m_Steps":[1,2]})");

    Label label{"a\"b", 2, {1.5f, -2.0f}};
    EXPECT_EQ(ToJson(label), R"({"m_Text":"a\"b","m_Count":2,"m_Size":{"x":1.5,"y":-2.0}})");

    Everything& e = Filled();
    const std::string text = ToJson(e);
    // Enums are written as numbers, not names: Sleepy is 7 and Large is 1.
    EXPECT_NE(text.find(R"("m_Mood":7,"m_Size":1,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("m_Turn":{"x":0.0,"y":0.70710677,"z":0.0,"w":0.70710677})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("m_Tint":{"r":0.2,"g":0.4,"b":0.6,"a":0.8})"), std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("m_Inventory":{"m_Keys":["acorn","twig"],"m_Values":[3,12]})"),
              std::string::npos)
        << "the keyed table fills its lists before it is stored: " << text;
}

TEST_F(JsonForm, FloatsAreWrittenInTheShortestTextThatReadsBackExactly) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},
        {1e-7f, "1e-07"},
        {1.0f, "1.0"},
        {-0.0f, "-0.0"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216.0"},
        {123456.79f, "123456.79"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::infinity(), "\"Infinity\""},
        {-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
        {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
    };
    // Takes each value both ways: the written text must match, and reading that text must give the
    // same bits back. The text is put into the object as it is, so the strings for infinity and
    // NaN bring their own quotes.
    for (const auto& c : cases) {
        EXPECT_EQ(WriteFloat(c.value).dump(), c.text);
        OneFloat read;
        const ReadResult result =
            OverwriteFromJson(read, std::string(R"({"m_Value":)") + c.text + "}");
        ASSERT_TRUE(result) << c.text << ": " << result.error;
        // NaN has many bit patterns and the text does not tell them apart, so the check is just
        // that the result is a NaN.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(read.m_Value));
        } else {
            EXPECT_EQ(Bits(read.m_Value), Bits(c.value)) << c.text;
        }
    }
}

TEST_F(JsonForm, AbsentFieldsAreLeftAsTheyWereAndUnknownKeysIgnored) {
    Everything& e = Filled();
    // The unknown key holds a list of mixed kinds, which no list field here would accept; its
    // whole value is skipped.
    const ReadResult read = OverwriteFromJson(
        e, R"({"m_Count":5,"m_Unknown":[1,"x"],"m_Label":{"m_Count":3},"m_Mood":"Busy"})");
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(e.m_Count, 5);
    EXPECT_EQ(e.m_Mood, Mood::Busy) << "an enum reads from its name too";
    EXPECT_EQ(e.m_Label.m_Count, 3);
    EXPECT_EQ(e.m_Label.m_Text, "alone") << "absent fields of a nested object stay";
    EXPECT_EQ(e.m_Speed, 0.1f);
    EXPECT_EQ(e.m_Steps, (std::vector<int>{3, 0, -7}));
    EXPECT_EQ(e.m_Inventory.counts.size(), 2u);
}

TEST_F(JsonForm, ListsTakeTheLengthOfTheArray) {
    Everything& e = Filled();
    ASSERT_TRUE(OverwriteFromJson(e, R"({"m_Labels":[{"m_Count":9}],"m_Switches":[false]})"));
    ASSERT_EQ(e.m_Labels.size(), 1u);
    EXPECT_EQ(e.m_Labels[0].m_Count, 9);
    EXPECT_EQ(e.m_Labels[0].m_Text, "first") << "an element that existed keeps its absent fields";
    EXPECT_EQ(e.m_Switches, std::vector<bool>{false});

    // Growing again makes a new second element from defaults: its count is 0, not the 2 of the
    // label cut off before. The empty object leaves the first element alone.
    ASSERT_TRUE(OverwriteFromJson(e, R"({"m_Labels":[{},{"m_Text":"new"}]})"));
    ASSERT_EQ(e.m_Labels.size(), 2u);
    EXPECT_EQ(e.m_Labels[1], (Label{"new", 0, {}}));
}

TEST_F(JsonForm, WrongKindsAreRefusedWithTheFieldPathAndNothingChanges) {
    // Paths lead to the innermost bad value, with list positions counted from 0. The range cases
    // lie past a limit: 256 is one above the largest Size, 1e39 exceeds the float maximum of about
    // 3.4e38, and 4294967296 is 2 to the power 32. The m_Target case shows that a reference is
    // checked for its shape even without a resolver.
    const struct {
        const char* fields;
        const char* error;
    } cases[] = {
        {R"("m_Steps":[1,2,"x"])", "m_Steps[2]: expected an int"},
        {R"("m_Count":1.5)", "m_Count: expected an int"},
        {R"("m_Count":4294967296)", "m_Count: 4294967296 is outside the int range"},
        {R"("m_Flag":1)", "m_Flag: expected a bool"},
        {R"("m_Speed":"fast")", "m_Speed: expected a float"},
        {R"("m_Speed":1e39)", "m_Speed: 1e+39 is outside the float range"},
        {R"("m_Title":["a"])", "m_Title: expected a string"},
        {R"("m_Mood":"Angry")", "m_Mood: expected an int or one of Calm, Busy, Sleepy (Mood)"},
        {R"("m_Size":256)", "m_Size: 256 is outside the range of Size"},
        {R"("m_Offset":[1,2,3])", "m_Offset: expected an object with x, y, z"},
        {R"("m_Offset":{"x":1,"y":"up"})", "m_Offset.y: expected a float"},
        {R"("m_Labels":[{},{"m_Text":false}])", "m_Labels[1].m_Text: expected a string"},
        {R"("m_Labels":[{"m_Size":{"x":null}}])", "m_Labels[0].m_Size.x: expected a float"},
        {R"("m_Label":[])", "m_Label: expected an object"},
        {R"("m_Inventory":{"m_Values":[1,true]})", "m_Inventory.m_Values[1]: expected an int"},
        {R"("m_Steps":{})", "m_Steps: expected a list"},
        {R"("m_Target":7)", R"(m_Target: expected a reference {"instanceID": id})"},
    };
    Everything& e = Filled();
    const std::string before = ToJson(e);
    for (const auto& c : cases) {
        // A valid change ahead of the bad value must not be applied either.
        const std::string text = std::string(R"({"m_Weights":[9.0],)") + c.fields + "}";
        // Were fields applied as they are met, the weights would already be [9.0] when the bad
        // value turns up, and the comparison below would fail.
        const ReadResult read = OverwriteFromJson(e, text);
        EXPECT_EQ(read.error, c.error) << text;
        EXPECT_EQ(ToJson(e), before) << text;
    }
    EXPECT_EQ(e.m_Inventory.restores, 0) << "a refused text restores nothing";

    EXPECT_EQ(OverwriteFromJson(e, "[1,2]").error, "expected an object");
    const ReadResult broken = OverwriteFromJson(e, R"({"m_Count":)");
    // Searching with rfind from position 0 tests for a prefix; the rest of the message is left
    // unchecked.
    EXPECT_EQ(broken.error.rfind("not valid JSON: ", 0), 0u) << broken.error;
    EXPECT_EQ(ToJson(e), before);
    // Well formed, but the number does not fit a double: refused the same way, never thrown.
    EXPECT_EQ(OverwriteFromJson(e, R"({"m_Count":1e999999})").error,
              "not valid JSON: a number is too large");
    EXPECT_EQ(ToJson(e), before);
}

TEST_F(JsonForm, TransientFieldsAreNeitherWrittenNorRead) {
    Flying& flying = root.AddScript<Flying>();
    flying.m_Cache = 5;
    EXPECT_EQ(ToJson(flying).find("m_Cache"), std::string::npos);
    // The transient key is skipped without an error, and the whole number 2 is accepted for a
    // float.
    ASSERT_TRUE(OverwriteFromJson(flying, R"({"m_Cache":42,"m_Speed":2})"));
    EXPECT_EQ(flying.m_Cache, 5);
    EXPECT_EQ(flying.m_Speed, 2.0f);
}

TEST_F(JsonForm, ReferencesTravelAsResolverIds) {
    Flying& leader = root.AddScript<Flying>();
    Flying& follower = root.AddScript<Flying>();
    follower.m_Target = &root;
    follower.m_Leader = &leader;
    TableResolver resolver;
    // Just the two objects that follower refers to are registered; follower itself needs no id.
    resolver.Add(1, root);
    resolver.Add(2, leader);
    const std::string text = ToJson(follower, &resolver);
    EXPECT_NE(text.find(R"("m_Target":{"instanceID":1},"m_Leader":{"instanceID":2})"),
              std::string::npos)
        << text;

    Flying& copy = root.AddScript<Flying>();
    ASSERT_TRUE(OverwriteFromJson(copy, text, &resolver));
    EXPECT_EQ(copy.m_Target.Get(), &root);
    EXPECT_EQ(copy.m_Leader.Get(), &leader);

    // An explicit id 0 clears the reference, whereas the absent m_Target is left alone.
    ASSERT_TRUE(OverwriteFromJson(copy, R"({"m_Leader":{"instanceID":0}})", &resolver));
    EXPECT_FALSE(copy.m_Leader) << "id 0 is none";
    EXPECT_EQ(copy.m_Target.Get(), &root);

    // Three ways to fail: id 9 is not in the table, id 1 is there but is a node where a Flying is
    // needed, and the last object lacks the instanceID key. The second message names the object
    // found, so a wrong id can be traced.
    const struct {
        const char* text;
        const char* error;
    } refused[] = {
        {R"({"m_Target":{"instanceID":9}})", "m_Target: reference 9 names nothing"},
        {R"({"m_Leader":{"instanceID":1}})",
         "m_Leader: reference 1 names Root (SceneNode), not a Flying"},
        {R"({"m_Target":{"id":1}})", R"(m_Target: expected a reference {"instanceID": id})"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(OverwriteFromJson(copy, c.text, &resolver).error, c.error);
        EXPECT_EQ(copy.m_Target.Get(), &root);
    }
}

TEST_F(JsonForm, WithoutAResolverReferencesAreWrittenAsNoneAndLeftAloneOnReading) {
    Flying& flying = root.AddScript<Flying>();
    flying.m_Target = &root;
    EXPECT_NE(ToJson(flying).find(R"("m_Target":{"instanceID":0})"), std::string::npos);
    // Without a resolver the id 4 cannot be turned into an object; the reference is skipped,
    // neither cleared nor refused, and the rest of the text still applies.
    ASSERT_TRUE(OverwriteFromJson(flying, R"({"m_Target":{"instanceID":4},"m_Speed":3})"));
    EXPECT_EQ(flying.m_Target.Get(), &root);
    EXPECT_EQ(flying.m_Speed, 3.0f);
}

} // namespace
} // namespace platform::testing
