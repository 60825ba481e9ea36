// The browser's prefs backend over a storage area of the test's own: what a reload reads back,
// the item texts, sharing the area with the rest of the site, damaged items and refused writes.
#include "platform/log/log.h"
#include "platform/storage/local_storage_prefs_backend.h"
#include "platform/storage/prefs_store.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <memory>

namespace platform {
namespace {

// A page's local storage: items survive the backend (a reload builds a new one over the same
// items), and writes can be made to fail as a full storage does.
struct PageItems {
    // The transparent comparator lets find take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> items;
    // While this is not empty, writes fail and return it as their reason; reads and removals still
    // work.
    std::string refuseWith;
    bool persistent = true;
};

class FakeStorageArea final : public StorageArea {
public:
    // Keeps a reference, so the page must outlive the area. This is also what lets several areas,
    // one after another, see the same items.
    explicit FakeStorageArea(PageItems& page) : m_page(page) {}

    std::vector<std::string> Names() const override {
        std::vector<std::string> names;
        for (const auto& [name, value] : m_page.items) {
            names.push_back(name);
        }
        return names;
    }
    std::optional<std::string> Get(std::string_view name) const override {
        const auto it = m_page.items.find(name);
        return it != m_page.items.end() ? std::optional<std::string>(it->second) : std::nullopt;
    }
    // Returns an empty string on success and the reason on failure. A refused write leaves an
    // older item of the same name untouched.
    std::string Set(std::string_view name, std::string_view value) override {
        if (!m_page.refuseWith.empty()) {
            return m_page.refuseWith;
        }
        m_page.items.insert_or_assign(std::string(name), std::string(value));
        return {};
    }
    void Remove(std::string_view name) override {
        // Finds the item first because erasing from a map by a string_view key needs C++23; an
        // absent name is simply ignored.
        if (const auto it = m_page.items.find(name); it != m_page.items.end()) {
            m_page.items.erase(it);
        }
    }
    bool IsPersistent() const override { return m_page.persistent; }

private:
    PageItems& m_page;
};

class LocalStoragePrefsTest : public ::testing::Test {
protected:
    LocalStoragePrefsTest() { m_logger.AddSink(&m_log); }

    // A store as the page builds it on each load.
    PrefsStore Load() {
        // Each call builds a new backend and area over the same m_page, so what a second store
        // knows can only have come from the items.
        return PrefsStore(
            std::make_unique<LocalStoragePrefsBackend>(std::make_unique<FakeStorageArea>(m_page)));
    }

    PageItems m_page;
    LogCapture m_log;
    Logger m_logger;
    // Makes m_logger the current logger while the test runs, so that errors logged by the storage
    // code reach m_log. It is declared last and so is undone first, before the logger and its sink
    // are destroyed.
    ScopedCurrentLogger m_useLogger{m_logger};
};

TEST_F(LocalStoragePrefsTest, EveryValueReadsBackExactlyAfterAReload) {
    // Picks values at the edges of each type: both int limits, the smallest and largest positive
    // float, infinity, and strings with quotes, a colon, a line break or non-ASCII bytes. The
    // string with a nul is given its length of 3, as it would otherwise end after "a". NaN is
    // absent, since it does not equal itself and its text is refused.
    const std::pair<std::string, PrefsValue> values[] = {
        {"level", PrefsValue(7)},
        {"lowest", PrefsValue(std::numeric_limits<std::int32_t>::min())},
        {"highest", PrefsValue(std::numeric_limits<std::int32_t>::max())},
        {"volume", PrefsValue(0.1f)},
        {"tiny", PrefsValue(std::numeric_limits<float>::denorm_min())},
        {"huge", PrefsValue(std::numeric_limits<float>::max())},
        {"negative", PrefsValue(-2.5e-7f)},
        {"endless", PrefsValue(std::numeric_limits<float>::infinity())},
        {"name", PrefsValue(std::string("Ada: \"the\" felter\nline two"))},
        {"empty", PrefsValue(std::string())},
        {"with nul", PrefsValue(std::string("a\0b", 3))},
        {"wool \xC3\xA9t\xC3\xA9", PrefsValue(std::string("\xE2\x9C\x82 trim"))},
        {"", PrefsValue(std::string("the empty key"))},
    };
    {
        // The block ends the first store's life before the second is built, as a reload would.
        PrefsStore store = Load();
        for (const auto& [key, value] : values) {
            EXPECT_TRUE(store.Set(key, value)) << key;
        }
        EXPECT_TRUE(store.IsPersistent());
    }
    const PrefsStore reloaded = Load();
    for (const auto& [key, value] : values) {
        EXPECT_EQ(reloaded.Find(key), value) << key;
    }
    // Equal counts rule out extra entries and keys that collapsed into one another, such as the
    // empty key.
    EXPECT_EQ(reloaded.Entries().size(), std::size(values));
    EXPECT_EQ(m_log.Entries().size(), 0u);
}

TEST_F(LocalStoragePrefsTest, EachEntryIsOnePrefixedItemWithItsTypeInTheText) {
    PrefsStore store = Load();
    store.SetInt("CurrentLevel", 1);
    store.SetFloat("volume", 0.75f);
    store.SetString("name", "Ada");
    // Uses the same comparator type as the page's map, without which the two could not be
    // compared.
    const std::map<std::string, std::string, std::less<>> expected{
        {"tuft.prefs.CurrentLevel", "int:1"},
        {"tuft.prefs.name", "string:Ada"},
        {"tuft.prefs.volume", "float:0.75"},
    };
    EXPECT_EQ(m_page.items, expected);

    // Replacing a value with one of another type replaces the item, and deleting removes it.
    store.SetString("CurrentLevel", "one");
    // The type is part of the text, not of the name, so the old int item is overwritten instead of
    // staying beside the new one.
    EXPECT_EQ(m_page.items["tuft.prefs.CurrentLevel"], "string:one");
    EXPECT_TRUE(store.DeleteKey("volume"));
    EXPECT_FALSE(m_page.items.contains("tuft.prefs.volume"));
}

TEST_F(LocalStoragePrefsTest, ItemTextsThatAreNotSavedValuesAreRefused) {
    // The whole text after the colon must be a number: spaces, a plus sign, trailing characters
    // and a fraction for an int are refused. 2147483648 is one more than a 32-bit int can hold.
    // Type names are case-sensitive, and a text without a colon is no item.
    for (const char* text : {"", "int:", "int:12x", "int: 12", "int:+3", "int:2147483648",
                             "int:1.5", "float:", "float:abc", "float:nan", "float:-nan",
                             "float: 1", "float:1.5 ", "bool:1", "Int:1", "string", "7"}) {
        EXPECT_EQ(DecodePrefsItem(text), std::nullopt) << '"' << text << '"';
    }
    EXPECT_EQ(DecodePrefsItem("int:-12"), PrefsValue(-12));
    EXPECT_EQ(DecodePrefsItem("float:-inf"), PrefsValue(-std::numeric_limits<float>::infinity()));
    EXPECT_EQ(DecodePrefsItem("string:"), PrefsValue(std::string()));
    // Only the first colon separates the type, so a string may itself look like an item.
    EXPECT_EQ(DecodePrefsItem("string:int:1"), PrefsValue(std::string("int:1")));
}

TEST_F(LocalStoragePrefsTest, TheRestOfTheSitesItemsAreNeverReadNorErased) {
    // The second name lacks the dot after "prefs". A backend that matched on "tuft.prefs" alone
    // would take it for an entry and erase it in DeleteAll.
    m_page.items = {{"theme", "dark"}, {"tuft.prefsCurrentLevel", "int:9"}, {"tuft.other", "x"}};
    PrefsStore store = Load();
    EXPECT_TRUE(store.Entries().empty());
    store.SetInt("CurrentLevel", 2);
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_TRUE(Load().Entries().empty());
    const std::map<std::string, std::string, std::less<>> untouched{
        {"theme", "dark"}, {"tuft.prefsCurrentLevel", "int:9"}, {"tuft.other", "x"}};
    EXPECT_EQ(m_page.items, untouched);
}

TEST_F(LocalStoragePrefsTest, ADamagedItemReadsAsAbsentIsLoggedOnceAndIsLeftAsItIs) {
    // One damaged item beside a good one shows that the damage costs only its own key.
    m_page.items = {{"tuft.prefs.CurrentLevel", "int:three"}, {"tuft.prefs.coins", "int:40"}};
    const PrefsStore store = Load();
    EXPECT_FALSE(store.HasKey("CurrentLevel"));
    EXPECT_EQ(store.GetInt("CurrentLevel", -1), -1);
    EXPECT_EQ(store.GetInt("coins"), 40);
    // The key has been asked for twice by now, through HasKey and GetInt, yet there is a single
    // error.
    ASSERT_EQ(m_log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(m_log.Contains("'tuft.prefs.CurrentLevel' does not hold a saved value"));
    EXPECT_EQ(m_page.items["tuft.prefs.CurrentLevel"], "int:three");
}

TEST_F(LocalStoragePrefsTest, ARefusedWriteSaysSoAndTheValueStillHoldsForTheRun) {
    PrefsStore store = Load();
    // Set after the store is built, so loading succeeds and only the write that follows is
    // refused.
    m_page.refuseWith = "QuotaExceededError: the quota has been exceeded";
    EXPECT_FALSE(store.SetInt("CurrentLevel", 3));
    // The store answers from its own memory although nothing reached the page; a newly loaded
    // store, checked at the end, no longer has the key.
    EXPECT_EQ(store.GetInt("CurrentLevel"), 3);
    ASSERT_EQ(m_log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(m_log.Contains("local storage refused 'CurrentLevel' (QuotaExceededError"));
    EXPECT_TRUE(m_page.items.empty());
    EXPECT_FALSE(Load().HasKey("CurrentLevel"));
}

TEST_F(LocalStoragePrefsTest, PersistenceIsTheAreas) {
    m_page.persistent = false;
    EXPECT_FALSE(Load().IsPersistent());
    // A backend cannot exist without an area: the constructor throws on null.
    EXPECT_THROW(LocalStoragePrefsBackend(nullptr), std::invalid_argument);
}

} // namespace
} // namespace platform
