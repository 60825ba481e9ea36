// Reading the item catalogue: the game's own file reads with every drawing the catalogue names,
// and malformed catalogues are refused with the place of the fault.
#include "tests/tools/item_baker/item_fixture.h"
#include "tools/item_baker/item_art.h"

#include <gmock/gmock.h>

namespace tuft::tools::testing {
namespace {

// The name lists are compared whole, so the catalogue must hold the same names in the same order
// as the drawings; an extra, missing or swapped name fails. The sizes are asserted before the
// entries are indexed, because reading past the end of a vector is undefined.
TEST(ItemCatalogueTest, TheGamesCatalogueHasADrawingForEveryItem) {
    const ItemCatalogue& catalogue = GameCatalogue();
    ASSERT_EQ(catalogue.colours.size(), 8u);
    EXPECT_EQ(catalogue.colours[0].name, "sky");
    EXPECT_EQ(catalogue.colours[0].Bytes(), (Rgb8{140, 184, 245}));
    EXPECT_EQ(catalogue.eyes, EyeArtNames());
    EXPECT_EQ(catalogue.mouths, MouthArtNames());
    ASSERT_EQ(catalogue.unlockOrder.size(), 2u);
    EXPECT_EQ(catalogue.unlockOrder[0].row, "eyes");
    EXPECT_EQ(catalogue.unlockOrder[1].playerPrefKey, "UNLOCK_MOUTHS");
}

// Each case damages one place in a valid catalogue, so the refusal can only come from that place.
// The message may name another place than the damaged one: putting "foo3" in the unlock order is
// reported as a category missing from unlocks.categories.
TEST(ItemCatalogueTest, MalformedCataloguesAreRefusedWithThePlace) {
    const nlohmann::json good = nlohmann::json::parse(ReadWholeFile(CataloguePath()));
    const struct {
        const char* pointer;
        nlohmann::json value;
        const char* reason;
    } cases[] = {
        {"/colours/1/rgba", {1, 0, 0}, "colours[1].rgba: expected [r, g, b, a]"},
        {"/eyes/2", 7, "eyes[2]: expected a string"},
        {"/mouths", nlohmann::json::array(), "mouths: expected a non-empty list of names"},
        {"/unlocks/order/1", "foo3", "unlocks.categories: missing \"foo3\""},
        {"/unlocks/categories/foo1/row", "hats", "unlocks.categories.foo1.row: expected"},
        {"/unlocks/categories/foo2/freshCount", -1, "foo2.freshCount: expected a count"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one fault from hiding the next.
        nlohmann::json broken = good;
        broken[nlohmann::json::json_pointer(c.pointer)] = c.value;
        try {
            ParseItemCatalogue(broken);
            ADD_FAILURE() << "expected a refusal for " << c.pointer;
        } catch (const std::runtime_error& e) {
            // Only a part of the message is matched, so "foo2.freshCount" also fits a longer path
            // in front of it.
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.reason)) << c.pointer;
        }
    }
    EXPECT_THROW(ReadItemCatalogue(SourceDir() / "no-such-catalogue.json"), std::runtime_error);
}

} // namespace
} // namespace tuft::tools::testing
