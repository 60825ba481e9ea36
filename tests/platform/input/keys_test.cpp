// Key names read both ways.
#include "platform/input/keys.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace platform {
namespace {

TEST(KeyNames, EveryKeyHasOneDistinctNameThatReadsBack) {
    std::set<std::string> seen;
    // Casting the index walks the whole enum, which works because key values run from 0 to
    // kKeyCount - 1 without gaps.
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        const std::string_view name = KeyName(key);
        ASSERT_FALSE(name.empty()) << "key " << i;
        // The name is a string_view, which turns into a std::string only explicitly; emplace does
        // that, and its second result is false when the name was already there.
        EXPECT_TRUE(seen.emplace(name).second) << "duplicate name " << name;
        EXPECT_EQ(KeyFromName(name), key) << name;
    }
}

TEST(KeyNames, NamesAreTheOnesTimelinesUse) {
    const struct {
        const char* name;
        Key key;
    } cases[] = {
        {"A", Key::A},      {"X", Key::X},         {"Z", Key::Z},           {"0", Key::Digit0},
        {"9", Key::Digit9}, {"Space", Key::Space}, {"Left", Key::Left},     {"Right", Key::Right},
        {"Up", Key::Up},    {"Down", Key::Down},   {"Escape", Key::Escape}, {"Return", Key::Return},
        {"Tab", Key::Tab},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
        EXPECT_EQ(KeyName(c.key), c.name);
    }
}

TEST(KeyNames, UnknownOrDifferentlyCasedNamesAreNotKeys) {
    // "10" and "A " start with valid names, so a match has to cover the whole string, with no
    // prefix matching or trimming.
    for (const char* name : {"", "x", "space", "Enter", "Foo", "10", "A "}) {
        EXPECT_EQ(KeyFromName(name), std::nullopt) << '"' << name << '"';
    }
}

} // namespace
} // namespace platform
