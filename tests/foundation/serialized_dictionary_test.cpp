/*
 * Checks the dictionary that keeps its entries in insertion order and is stored as two parallel
 * lists. OnBeforeStore writes the entries to keyData and valueData, and OnAfterRestore clears the
 * table and rebuilds it from them, pairing by index. The remaining tests cover missing keys and
 * keys that are handles to destroyed nodes.
 */
#include "foundation/serialized_dictionary.h"
#include "platform/scene/engine.h"

#include <gtest/gtest.h>

namespace foundation {
namespace {

enum class Key { A, B, C };
using Table = SerializedDictionary<Key, int>;

TEST(SerializedDictionary, StoresInEnumerationOrder) {
    Table table;
    table.Set(Key::B, 2);
    // B was set before A, so the stored order is B, A and not the order in which the enumerators
    // are declared.
    table.Set(Key::A, 1);
    table.Set(Key::B, 3); // overwrite keeps the place
    table.OnBeforeStore();
    EXPECT_EQ(table.keyData, (std::vector<Key>{Key::B, Key::A}));
    EXPECT_EQ(table.valueData, (std::vector<int>{3, 1}));
}

TEST(SerializedDictionary, RestoreCases) {
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    platform::LogCapture log;
    engine.GetLogger().AddSink(&log);
    const struct {
        const char* name;
        std::vector<Key> keys;
        std::vector<int> values;
        std::vector<std::pair<Key, int>> expected;
        std::size_t errors;
    } cases[] = {
        {"pairs in order", {Key::A, Key::B}, {1, 2}, {{Key::A, 1}, {Key::B, 2}}, 0},
        {"a repeated key keeps its last value", {Key::A, Key::A}, {1, 2}, {{Key::A, 2}}, 0},
        {"values beyond the keys are ignored", {Key::A}, {1, 2}, {{Key::A, 1}}, 0},
        {"keys beyond the values end with an error",
         {Key::A, Key::B, Key::C},
         {1},
         {{Key::A, 1}},
         1},
        {"empty", {}, {}, {}, 0},
    };
    for (const auto& c : cases) {
        log.Clear();
        Table table;
        table.Set(Key::C, 9); // cleared by the restore
        table.keyData = c.keys;
        table.valueData = c.values;
        table.OnAfterRestore();
        std::vector<std::pair<Key, int>> entries(table.begin(), table.end());
        EXPECT_EQ(entries, c.expected) << c.name;
        EXPECT_EQ(log.Count(platform::LogLevel::Error), c.errors) << c.name;
        // The shortage of values is logged and not thrown: with three keys and one value, A is
        // restored and the rebuild stops at B.
        EXPECT_EQ(log.Contains("IndexOutOfRangeError"), c.errors > 0) << c.name;
    }
}

TEST(SerializedDictionary, AMissingKeyIsTheEnginesMissingKeyError) {
    SerializedDictionary<int, std::string> table;
    table.Set(0, "zero");
    EXPECT_EQ(table.At(0), "zero");
    // At treats a missing key as an error; TryGetValue is for keys that may be absent and returns
    // null.
    EXPECT_THROW(table.At(1), platform::MissingKeyError);
    EXPECT_EQ(table.TryGetValue(1), nullptr);
}

TEST(SerializedDictionary, NodeKeysStayTheSameKeyAfterTheNodeIsDestroyed) {
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    platform::SceneNode& a = engine.CreateNode("a");
    platform::SceneNode& b = engine.CreateNode("b");
    SerializedDictionary<platform::Handle<platform::SceneNode>, int> table;
    table.Set(&a, 1);
    table.Set(&b, 2);
    // The handle now points to a dead node, yet it must keep its identity as a key, or the entry
    // could neither be found nor removed.
    engine.DestroyImmediate(a);
    EXPECT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.At(&b), 2);
    // Entries keep insertion order, so the first one is the destroyed a.
    EXPECT_TRUE(table.Remove(table.begin()->first)) << "the dead key is still found";
    EXPECT_EQ(table.Count(), 1u);
}

} // namespace
} // namespace foundation
