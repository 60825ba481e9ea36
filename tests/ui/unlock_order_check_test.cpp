// The unlock-order check on scenes built in code and never loaded, as the content checker builds
// them: nothing to check until the scene has a progression, a game manager with its level table and
// rows that lock by the progression; then one line per level asking for an item still locked.
#include "gameflow/game_manager.h"
#include "gameflow/step_manager.h"
#include "platform/media/sprite.h"
#include "platform/media/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "ui/horizontal_scroller.h"
#include "ui/progress_manager.h"
#include "ui/unlock_order_check.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ui::testing {
namespace {

using Cat = ProgressCategories;

struct Asked {
    int eye;
    int mouth;
};

struct SceneShape {
    bool progress = true;
    bool rows = true;
    bool rowsUseProgress = true;
    Cat eyesCategory = Cat::foo1;
    // The level records under keys 0, 1, ...
    std::vector<Asked> levels;
    // The reference picture's content path for each level; empty: a picture made at run time.
    std::vector<std::string> pictures;
};

// The catalogue's rule: what level L may ask for.
std::vector<Asked> InTime(int levels) {
    std::vector<Asked> asked;
    for (int level = 0; level < levels; ++level) {
        asked.push_back({std::min(5, (level + 1) / 2), std::min(5, level / 2)});
    }
    return asked;
}

class UnlockOrderCheckTest : public ::testing::Test {
protected:
    UnlockOrderCheckTest() { engine.SetConsoleLogging(false); }

    std::vector<std::string> Check(const SceneShape& shape) {
        platform::Scene scene(engine, "Game", 1);
        Build(scene, shape);
        return CheckUnlockOrder(scene, "scenes/game.json");
    }

    platform::Engine engine;

private:
    void Build(platform::Scene& scene, const SceneShape& shape) {
        if (shape.progress) {
            auto& progress = engine.CreateNode("Managers", scene).AddScript<ProgressManager>();
            progress.progressItems = {
                ProgressItem{Cat::foo1, "UNLOCK_EYES", {1, 6}},
                ProgressItem{Cat::foo2, "UNLOCK_MOUTHS", {1, 6}},
            };
        }
        auto& game = engine.CreateNode("GameManager", scene).AddScript<gameflow::GameManager>();
        auto& level = engine.CreateNode("Level", scene).AddScript<gameflow::StepManager>();
        game.CurrentLevel = &level;
        platform::Texture2D& texture = engine.Assets().Create<platform::Texture2D>(1, 1);
        for (std::size_t key = 0; key < shape.levels.size(); ++key) {
            gameflow::MeshLevel record;
            record.CorrectEye = shape.levels[key].eye;
            record.CorrectMouth = shape.levels[key].mouth;
            if (key < shape.pictures.size() && !shape.pictures[key].empty()) {
                record.ReferenceImage = static_cast<platform::Sprite*>(engine.Assets().Add(
                    shape.pictures[key], std::make_unique<platform::Sprite>(&texture, "picture")));
            }
            level.m_LevelsMesh.Set(static_cast<int>(key), record);
        }
        if (shape.rows) {
            platform::SceneNode& canvas = engine.CreateNode("Canvas", scene);
            auto& eyes = engine.CreateNode("Eyes", scene, &canvas).AddScript<HorizontalScroller>();
            auto& mouths =
                engine.CreateNode("Mouths", scene, &canvas).AddScript<HorizontalScroller>();
            eyes.useProgressSystem = shape.rowsUseProgress;
            eyes.progressCat = shape.eyesCategory;
            mouths.useProgressSystem = shape.rowsUseProgress;
            mouths.progressCat = Cat::foo2;
            game.EyesSelector = &eyes;
            game.MouthSelector = &mouths;
        }
    }
};

TEST_F(UnlockOrderCheckTest, OneLinePerLevelAskingForALockedItem) {
    const std::string where = "scenes/game.json: Level/StepManager: m_LevelsMesh: ";
    std::vector<Asked> early = InTime(10);
    early[3].eye = 4;   // unlocked at level 7
    early[6].mouth = 4; // unlocked at level 8
    std::vector<Asked> beyond = InTime(2);
    beyond[1].mouth = 6; // there are six mouths, 0 .. 5
    std::vector<Asked> crossed = InTime(3);
    crossed[1].eye = 1; // fine for eyes, but this row takes the mouths' category

    struct Case {
        const char* name;
        SceneShape shape;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"not wired yet: no progression, no rows", {false, false, true, Cat::foo1, early, {}}, {}},
        {"no progression", {false, true, true, Cat::foo1, early, {}}, {}},
        {"no rows", {true, false, true, Cat::foo1, early, {}}, {}},
        {"rows that do not lock", {true, true, false, Cat::foo1, early, {}}, {}},
        {"every item in time", {true, true, true, Cat::foo1, InTime(14), {}}, {}},
        {"asked too early",
         {true, true, true, Cat::foo1, early, {"", "", "", "sprites/letters/d_reference.png"}},
         {where + "level 3 (sprites/letters/d_reference.png) asks for eye 4, unlocked from level 7",
          where + "level 6 asks for mouth 4, unlocked from level 8"}},
        {"never unlocked",
         {true, true, true, Cat::foo1, beyond, {}},
         {where + "level 1 asks for mouth 6, not unlocked in the first 18 levels"}},
        {"the row's category decides",
         {true, true, true, Cat::foo2, crossed, {}},
         {where + "level 1 asks for eye 1, unlocked from level 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Check(c.shape), c.lines);
    }
}

} // namespace
} // namespace ui::testing
