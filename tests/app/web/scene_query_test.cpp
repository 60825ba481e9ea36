/*
 * Runs RequestedScene over a table of page queries against a build list of six scenes, so the
 * indices that open are 0 to 5. A row with std::nullopt expects no scene. Its name becomes the
 * test's name, so it has to be unique and made of letters and digits.
 */
#include "app/web/scene_query.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tuft::web {
namespace {

struct QueryCase {
    const char* name;
    const char* search;
    std::optional<int> scene;
};

class SceneQuery : public ::testing::TestWithParam<QueryCase> {};

TEST_P(SceneQuery, OpensOnlyAWholeNumberInsideTheBuildList) {
    EXPECT_EQ(RequestedScene(GetParam().search, 6), GetParam().scene);
}

// 6 is the first index past the list, and the twenty-digit number does not fit an int: neither may
// come back clamped or wrapped.
INSTANTIATE_TEST_SUITE_P(
    Addresses, SceneQuery,
    ::testing::Values(QueryCase{"None", "", std::nullopt}, QueryCase{"Plain", "?scene=3", 3},
                      QueryCase{"WithoutMark", "scene=2", 2},
                      QueryCase{"AmongOthers", "?debug=1&scene=5&x=y", 5},
                      QueryCase{"Boot", "?scene=0", 0},
                      QueryCase{"PastTheList", "?scene=6", std::nullopt},
                      QueryCase{"Negative", "?scene=-1", std::nullopt},
                      QueryCase{"Signed", "?scene=+2", std::nullopt},
                      QueryCase{"Trailing", "?scene=2x", std::nullopt},
                      QueryCase{"Empty", "?scene=", std::nullopt},
                      QueryCase{"Huge", "?scene=99999999999999999999", std::nullopt},
                      QueryCase{"OtherKey", "?scenes=2", std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace tuft::web
