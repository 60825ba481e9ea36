// The page's ?scene=N: a build index opens, anything else is refused with the reason.
#include "app/web/scene_choice.h"

#include <gtest/gtest.h>

namespace tuft::web {
namespace {

TEST(SceneFromPage, TakesABuildIndexAndTheBootSceneWithout) {
    std::string error;
    EXPECT_EQ(SceneFromPage("", 3, error), 0);
    EXPECT_EQ(SceneFromPage("2", 3, error), 2);
    EXPECT_EQ(SceneFromPage("0", 3, error), 0);
    EXPECT_TRUE(error.empty());
}

TEST(SceneFromPage, RefusesWhatIsNoIndexOfTheBuildList) {
    for (const char* text : {"3", "-1", "1x", "x", " 1", "99999999999"}) {
        std::string error;
        EXPECT_FALSE(SceneFromPage(text, 3, error)) << text;
        EXPECT_EQ(error, "scene \"" + std::string(text) + "\" is not in the build list (0 to 2)");
    }
    std::string error;
    EXPECT_FALSE(SceneFromPage("0", 0, error));
    EXPECT_EQ(error, "scene \"0\" is not in the build list (it is empty)");
}

} // namespace
} // namespace tuft::web
