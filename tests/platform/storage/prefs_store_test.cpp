// PrefsStore as the scripts use it: defaults, strict types, keys of any text, listing, deleting.
#include "platform/log/log.h"
#include "platform/storage/memory_prefs_backend.h"
#include "platform/storage/prefs_store.h"
#include "tests/platform/storage/temp_folder.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace platform {
namespace {

using testing_support::TempFolder;

// A store on a real folder, with the log captured: none of these cases may log anything unless
// the test says so.
class PrefsStoreTest : public ::testing::Test {
protected:
    PrefsStoreTest() { m_logger.AddSink(&m_log); }
    // Runs after the test body, so messages from closing its stores count too. Entries()[0] is
    // evaluated only when the expectation fails, and then there is at least one entry.
    void TearDown() override { EXPECT_TRUE(m_log.Entries().empty()) << m_log.Entries()[0].text; }

    // Each call makes a new store on the same folder, so calling it again after the previous store
    // has closed shows what really reached the disk.
    PrefsStore Open() const { return PrefsStore(m_folder.Path()); }

    TempFolder m_folder;
    LogCapture m_log;
    Logger m_logger;
    ScopedCurrentLogger m_useLogger{m_logger};
};

TEST_F(PrefsStoreTest, MissingKeysReadAsTheCallersDefault) {
    const PrefsStore store = Open();
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", -7), -7);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "wool"), "wool");
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_FALSE(store.Find("missing").has_value());
    EXPECT_TRUE(store.Entries().empty());
}

// Each value is read back exactly, by its own type only, in this store and in a new one.
TEST_F(PrefsStoreTest, ValuesRoundTripByTheirOwnTypeOnly) {
    // The edges of each type: both int limits, negative zero, the smallest denormal, infinity, and
    // empty text. The last string passes its length, 8, because the constructor without one would
    // stop at the nul and leave just "with".
    const PrefsValue values[] = {
        std::int32_t{42},
        std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max(),
        0.1f,
        -0.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::infinity(),
        std::string("Tuftling \"Ada\" 🧶"),
        std::string(),
        std::string("with\0nul", 8),
    };
    // None of these equals a value in the list, so getting one back means the read was refused for
    // its type.
    const std::int32_t intDefault = -1;
    const float floatDefault = -1.5f;
    const std::string stringDefault = "default";
    // The first pass writes and reads through one store; the second only reads, through a new one.
    // The store lives inside the loop, so the first is closed before the second opens.
    for (int reopen = 0; reopen < 2; ++reopen) {
        PrefsStore store = Open();
        for (std::size_t i = 0; i < std::size(values); ++i) {
            const std::string key = "key" + std::to_string(i);
            const PrefsValue& value = values[i];
            SCOPED_TRACE(key + (reopen ? " after reopening" : ""));
            if (reopen == 0) {
                ASSERT_TRUE(store.Set(key, value));
            }
            ASSERT_TRUE(store.Find(key).has_value());
            EXPECT_EQ(TypeOf(*store.Find(key)), TypeOf(value));
            // Just one of these three pointers is non-null. For int 42, GetInt must give 42 while
            // GetString gives "default" and GetFloat gives -1.5.
            const std::int32_t* i32 = std::get_if<std::int32_t>(&value);
            const float* f = std::get_if<float>(&value);
            const std::string* s = std::get_if<std::string>(&value);
            EXPECT_EQ(store.GetInt(key, intDefault), i32 ? *i32 : intDefault);
            EXPECT_EQ(store.GetString(key, stringDefault), s ? *s : stringDefault);
            if (f != nullptr) {
                // Bitwise, so that -0.0 stays negative.
                const float got = store.GetFloat(key, floatDefault);
                EXPECT_EQ(std::signbit(got), std::signbit(*f));
                EXPECT_EQ(got, *f);
            } else {
                EXPECT_EQ(store.GetFloat(key, floatDefault), floatDefault);
            }
        }
    }
}

TEST_F(PrefsStoreTest, SettingAnotherTypeReplacesTypeAndValue) {
    {
        PrefsStore store = Open();
        ASSERT_TRUE(store.SetInt("level", 3));
        ASSERT_TRUE(store.SetString("level", "three"));
        ASSERT_TRUE(store.SetFloat("level", 3.5f));
    }
    const PrefsStore store = Open();
    EXPECT_EQ(store.GetInt("level", -1), -1);
    EXPECT_EQ(store.GetString("level", "none"), "none");
    EXPECT_EQ(store.GetFloat("level"), 3.5f);
    // One entry and not three: a key has a single value whatever its type, and the last write
    // decides both.
    EXPECT_EQ(store.Entries(), (std::vector<PrefsEntry>{{"level", 3.5f}}));
}

TEST_F(PrefsStoreTest, KeysAreTakenLiterallyWhateverTheyHold) {
    // Quotes, semicolons, wildcards and parameter marks would change a statement if keys were
    // pasted into SQL or matched as patterns. The empty string is a valid key as well.
    const std::string keys[] = {
        "it's",      "say \"hi\"",  "x'); DROP TABLE prefs; --",
        "a;b",       "with space",  "",
        "%_*?",      "back\\slash", "tab\there",
        "new\nline", "ключ",        "毛糸",
        "?1 ?2",     "prefs",
    };
    {
        PrefsStore store = Open();
        for (std::size_t i = 0; i < std::size(keys); ++i) {
            // Every key stores its own index, so two keys taken for one another show up as a wrong
            // number and not only as a wrong count.
            ASSERT_TRUE(store.SetInt(keys[i], static_cast<std::int32_t>(i))) << keys[i];
        }
    }
    const PrefsStore store = Open();
    EXPECT_EQ(store.Entries().size(), std::size(keys));
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        // The default -1 is no index, so a missing key cannot pass for the one stored with 0.
        EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<std::int32_t>(i)) << keys[i];
    }
}

TEST_F(PrefsStoreTest, EntriesAreSortedByKeyBytes) {
    {
        PrefsStore store = Open();
        store.SetString("b", "2");
        store.SetInt("é", 5);
        store.SetFloat("a", 0.5f);
        store.SetInt("B", 1);
        store.SetInt("ab", 4);
    }
    // Order by UTF-8 bytes, not by alphabet: "B" is 0x42 and comes before "a" at 0x61, "a" comes
    // before the longer "ab", and "é" starts with 0xC3 and so comes last. The entries were written
    // in another order.
    const std::vector<PrefsEntry> expected{
        {"B", 1}, {"a", 0.5f}, {"ab", 4}, {"b", std::string("2")}, {"é", 5}};
    EXPECT_EQ(Open().Entries(), expected);
}

TEST_F(PrefsStoreTest, DeletionsLastAcrossStores) {
    {
        PrefsStore store = Open();
        store.SetInt("keep", 1);
        store.SetInt("drop", 2);
        EXPECT_TRUE(store.DeleteKey("drop"));
        // Deleting an absent key succeeds, since the key is gone afterwards either way; false is
        // for a deletion that could not be persisted.
        EXPECT_TRUE(store.DeleteKey("never there"));
        EXPECT_FALSE(store.HasKey("drop"));
    }
    {
        PrefsStore store = Open();
        EXPECT_EQ(store.Entries(), (std::vector<PrefsEntry>{{"keep", 1}}));
        EXPECT_TRUE(store.DeleteAll());
        EXPECT_TRUE(store.Entries().empty());
    }
    // Opened once more because the check above sees only the store that did the deleting.
    EXPECT_TRUE(Open().Entries().empty());
}

TEST_F(PrefsStoreTest, NanIsRefusedAndTheKeyKept) {
    PrefsStore store = Open();
    store.SetFloat("speed", 1.5f);
    // A refused value returns false and logs an error, but unlike a write that fails in the
    // backend it does not change what the store holds.
    EXPECT_FALSE(store.SetFloat("speed", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(store.GetFloat("speed"), 1.5f);
    EXPECT_EQ(m_log.Count(LogLevel::Error), 1u);
    // The expected error has been counted; left in the log, it would fail TearDown.
    m_log.Clear();
    // A second store opened beside the first reads the file, so the old value is shown to survive
    // on disk too.
    EXPECT_EQ(Open().GetFloat("speed"), 1.5f);
}

// Writes that cannot be persisted still hold for the run, and say so by returning false.
class RefusingBackend final : public PrefsBackend {
public:
    // Gives the store one entry to start from, so that a deletion has something to remove.
    std::vector<PrefsEntry> LoadAll() override { return {{"old", 1}}; }
    bool Write(std::string_view, const PrefsValue&) override { return false; }
    bool Erase(std::string_view) override { return false; }
    bool EraseAll() override { return false; }
    bool Flush() override { return false; }
    // Claims persistence while every write fails, which keeps this case apart from a store that is
    // in memory by design and returns true.
    bool IsPersistent() const override { return true; }
};

TEST(PrefsStore, FailedWritesReportFalseButHoldForTheRun) {
    PrefsStore store(std::make_unique<RefusingBackend>());
    EXPECT_EQ(store.GetInt("old"), 1);
    EXPECT_FALSE(store.SetInt("new", 2));
    // The backend kept nothing, so this value comes from the store's own copy, which changes even
    // though the write returned false.
    EXPECT_EQ(store.GetInt("new"), 2);
    EXPECT_FALSE(store.DeleteKey("old"));
    // LoadAll would still return "old", so its absence shows that the store does not go back to
    // the backend after a failed deletion.
    EXPECT_FALSE(store.HasKey("old"));
    EXPECT_FALSE(store.Save());
}

TEST(PrefsStore, MemoryBackendStartsFromItsEntriesAndIsNotPersistent) {
    auto backend = std::make_unique<MemoryPrefsBackend>(std::vector<PrefsEntry>{{"seen", 1}});
    // Taken before the move empties the unique_ptr. The store then owns the backend, so this
    // pointer may be used only while the store lives.
    MemoryPrefsBackend* memory = backend.get();
    PrefsStore store(std::move(backend));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("seen"), 1);
    store.SetString("name", "Ada");
    // Looks into the backend itself to show that the write was passed on and not just kept by the
    // store; at() throws if the key never arrived.
    EXPECT_EQ(memory->Entries().at("name"), PrefsValue(std::string("Ada")));
    // A store needs a backend, so a null one is rejected at construction and not at the first read
    // or write.
    EXPECT_THROW(PrefsStore(std::unique_ptr<PrefsBackend>()), std::invalid_argument);
}

} // namespace
} // namespace platform
