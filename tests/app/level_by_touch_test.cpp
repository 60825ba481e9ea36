// The game scene's level as authored: its rows match the item catalogue, and a player finishes it
// by touch alone - the colour recolours the wool, the eyes and mouth show on the creature, the
// pieces drop onto it and the match is celebrated - with every tappable element big enough and
// clear of the creature on a phone-sized portrait screen, and each step's hint gone at the first
// press.
#include "app/cli/options.h"
#include "crafting/object_spawner.h"
#include "gameflow/game_states.h"
#include "gameflow/gesture_hint.h"
#include "gameflow/storage_manager.h"
#include "platform/media/material.h"
#include "platform/media/renderer.h"
#include "platform/media/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/push_button.h"
#include "tests/app/game_by_touch_fixture.h"
#include "tests/app/level_by_touch.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/storage/temp_folder.h"
#include "ui/progress_manager.h"
#include "ui/ui_button.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tuft {
namespace {

using platform::Rect;
using platform::Rgba;
using platform::SceneNode;
using platform::Vec2;
using testing_support::LevelByTouch;

// The smallest side a tappable element may have, as a share of the screen's width: about 48
// points on a phone 360 points wide.
constexpr float kMinTapShare = 0.13f;

// Parses the file anew on each call. A missing, empty or malformed file makes the parse throw, so
// the calling test fails there instead of comparing against an empty catalogue.
nlohmann::json Catalogue() {
    std::ifstream in(std::filesystem::path(cli::DefaultContentDir()) / "items/catalogue.json");
    return nlohmann::json::parse(in);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a
// spanning x 0 to 10 and b starting at x 10, 10 < 10 is false. A rectangle of zero size still
// counts when it lies strictly inside the other.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Gives position, then size, for failure messages. The casts drop the fraction, so 12.9 prints as
// 12 and two rectangles that miss by less than a pixel can look as if they touch.
std::string Describe(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " +
           std::to_string(static_cast<int>(r.y)) + ", " +
           std::to_string(static_cast<int>(r.width)) + " x " +
           std::to_string(static_cast<int>(r.height)) + ")";
}

class LevelByTouchTest : public testing_support::GameByTouchFixture {
protected:
    // The creature on screen: the pad's corners as the camera shows them.
    Rect PadOnScreen() {
        const SceneNode& pad = play->Node("Level/Pad");
        // The bounds start inverted, so the first corner replaces both whatever its value.
        Vec2 lo{1e9f, 1e9f};
        Vec2 hi{-1e9f, -1e9f};
        for (const float x : {-2.0f, 2.0f}) {
            for (const float y : {-2.0f, 2.0f}) {
                // Corners are in the pad's own space and go through its transform before the
                // camera projects them. The result is the upright box around the four projected
                // points, so a pad seen at an angle gets a box somewhat larger than its outline,
                // and the overlap checks err on the strict side.
                const Vec2 p = LevelByTouch::ScreenOf(pad.TransformPoint({x, y, 0.0f}));
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
        }
        return Rect::MinMax(lo, hi);
    }

    // Every element of the shown step that takes a tap (a button or an item), with its rectangle.
    std::vector<std::pair<std::string, Rect>> Tappables() {
        // Nothing here filters by visibility: what counts as shown is what FindScripts returns.
        // Each button's node needs a RectTransform, since its rectangle is read directly.
        std::vector<std::pair<std::string, Rect>> found;
        for (ui::UIButton* b : engine().FindScripts<ui::UIButton>()) {
            found.emplace_back(b->Node().Name(),
                               b->Node().GetScript<platform::RectTransform>()->ScreenRect());
        }
        // The second kind of button is gathered separately, so a node carrying both scripts is
        // listed twice, which only repeats its checks.
        for (platform::PushButton* b : engine().FindScripts<platform::PushButton>()) {
            found.emplace_back(b->Node().Name(),
                               b->Node().GetScript<platform::RectTransform>()->ScreenRect());
        }
        return found;
    }

    // The shown step's tappable elements lie on screen, clear of the creature, big enough.
    void ExpectTouchLayout(const char* step) {
        // Everything below uses EXPECT, so one run reports every misplaced element of the step,
        // each message led by the step's name.
        const Rect pad = PadOnScreen();
        const Rect screen{0.0f, 0.0f, static_cast<float>(kPhone.width),
                          static_cast<float>(kPhone.height)};
        // Scales with the screen: a width of 1000 pixels would ask for sides of at least 130.
        const float minSide = kMinTapShare * static_cast<float>(kPhone.width);
        const auto tappables = Tappables();
        // Without this an empty list would skip the loop and the layout would pass with nothing
        // checked.
        EXPECT_FALSE(tappables.empty()) << step;
        for (const auto& [name, rect] : tappables) {
            EXPECT_FALSE(Overlap(rect, pad)) << step << ": " << name << " " << Describe(rect)
                                             << " covers the creature " << Describe(pad);
            // The low corner must be inside the screen, while the high corner may equal its width
            // or height, so an element flush with the far edges still passes.
            EXPECT_TRUE(screen.Contains(rect.Min()) && rect.Max().x <= screen.width &&
                        rect.Max().y <= screen.height)
                << step << ": " << name << " " << Describe(rect) << " leaves the screen";
            EXPECT_GE(std::min(rect.width, rect.height), minSide)
                << step << ": " << name << " " << Describe(rect) << " is too small to tap";
        }
        // The picture is looked up by path and held only to staying clear of the creature, not to
        // the size or screen limits of the loop above.
        const SceneNode& reference = play->Node("Level/ReferenceCanvas/ReferenceImage");
        EXPECT_FALSE(Overlap(reference.GetScript<platform::RectTransform>()->ScreenRect(), pad))
            << step << ": the reference picture covers the creature";
    }

    // The hints of the shown step that have their hand out.
    std::vector<std::string> ShownHints() {
        std::vector<std::string> shown;
        for (gameflow::GestureHint* h : engine().FindScripts<gameflow::GestureHint>()) {
            // Both conditions matter: a hint may report itself as showing while its hand is
            // hidden, by itself or through an inactive parent.
            if (h->Showing() && h->m_Hand->Node().ActiveInHierarchy()) {
                shown.push_back(h->Node().Name());
            }
        }
        return shown;
    }

    // Index of the single active child that has a renderer, -1 when there is none, -2 when there
    // are several. Children without a renderer are passed over but still counted: an active plain
    // node, a hidden model and an active model give 2. Only the child's own flag is read, so a
    // hidden group does not change the answer.
    static int ShownChild(const SceneNode& group) {
        int shown = -1;
        for (std::size_t i = 0; i < group.ChildCount(); ++i) {
            if (group.Child(i).ActiveSelf() && group.Child(i).GetScript<platform::Renderer>()) {
                if (shown >= 0) {
                    return -2; // more than one
                }
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }
};

TEST_F(LevelByTouchTest, TheRowsAndTheUnlockProgressionAreTheCatalogues) {
    // The catalogue is const, so indexing it with an absent key is undefined instead of yielding
    // null: each key read below must exist in the file.
    const nlohmann::json catalogue = Catalogue();
    gameflow::GameManager& game = play->Game();

    const ui::HorizontalScroller& colours = play->Row(game.ColorSelector);
    std::vector<Rgba> expected;
    for (const auto& c : catalogue["colours"]) {
        expected.push_back({c["rgba"][0], c["rgba"][1], c["rgba"][2], c["rgba"][3]});
    }
    // Compares the whole list, so a changed order fails as well as a changed colour; the index of
    // a colour is what the rows and levels refer to.
    EXPECT_EQ(colours.m_Color, expected);
    EXPECT_EQ(colours.items.size(), expected.size());
    EXPECT_FALSE(colours.useProgressSystem) << "every colour is unlocked";
    EXPECT_TRUE(colours.isAutoSelect);
    EXPECT_EQ(colours.indexItemAutoSelect, 0);

    struct RowCase {
        const char* what;
        const ui::HorizontalScroller& row;
        ui::ProgressCategories category;
        std::size_t count;
    };
    const RowCase rows[] = {
        {"eyes", play->Row(game.EyesSelector), ui::ProgressCategories::foo1,
         catalogue["eyes"].size()},
        {"mouths", play->Row(game.MouthSelector), ui::ProgressCategories::foo2,
         catalogue["mouths"].size()},
    };
    for (const RowCase& r : rows) {
        EXPECT_EQ(r.row.items.size(), r.count) << r.what;
        EXPECT_TRUE(r.row.useProgressSystem) << r.what;
        EXPECT_EQ(r.row.progressCat, r.category) << r.what;
    }
    const ui::HorizontalScroller& mouths = play->Row(game.MouthSelector);
    // ASSERT, because the loop below is bounded by the row's list and a shorter one would leave
    // some mouths unchecked.
    ASSERT_EQ(mouths.m_Textures.size(), catalogue["mouths"].size());
    for (std::size_t i = 0; i < mouths.m_Textures.size(); ++i) {
        const std::string path = "textures/faces/mouth_" + std::to_string(i) + ".png";
        // Pointer comparison: the row must hold the very texture the asset store finds under that
        // path, so entry 2 has to be mouth_2.png.
        EXPECT_EQ(mouths.m_Textures[i].Get(), engine().Assets().Find<platform::Texture>(path))
            << path;
    }
    EXPECT_EQ(play->Row(game.ObjectSpawner).items.size(), 2u) << "the eyes and the mouth";

    const ui::ProgressManager* progress = engine().FindScript<ui::ProgressManager>();
    ASSERT_NE(progress, nullptr);
    const auto& order = catalogue["unlocks"]["order"];
    ASSERT_EQ(progress->progressItems.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Each name in the order leads to a category, whose "row" names the catalogue list it
        // unlocks. The range therefore runs from the count open at the start to the length of that
        // list, and adding an item to the catalogue raises the expected upper end.
        const auto& category = catalogue["unlocks"]["categories"][order[i].get<std::string>()];
        const ui::ProgressItem& item = progress->progressItems[i];
        EXPECT_EQ(ui::ProgressCategoryName(item.category), order[i].get<std::string>());
        EXPECT_EQ(item.playerPrefKey, category["playerPrefKey"].get<std::string>());
        EXPECT_EQ(item.minMaxLevel.x, category["freshCount"].get<int>());
        EXPECT_EQ(item.minMaxLevel.y,
                  static_cast<int>(catalogue[category["row"].get<std::string>()].size()));
    }

    // The pad is drawn with the shared wool the colour row sets, not a copy of it.
    const auto* pad = play->Node("Level/Pad").GetScript<platform::Renderer>();
    ASSERT_NE(pad, nullptr);
    // Identity, not equal looks: a recolouring of Step1Material reaches the creature only if the
    // pad draws with that same object.
    EXPECT_EQ(pad->SharedMaterial().Get(), game.Step1Material.Get());
    EXPECT_NE(game.Step2Material.Get(), nullptr);
    EXPECT_NE(game.Step4Material.Get(), nullptr);
}

TEST_F(LevelByTouchTest, ATappedColourRecoloursBothWools) {
    const nlohmann::json catalogue = Catalogue();
    gameflow::GameManager& game = play->Game();
    std::string why;
    // Neither index is 0, the row's automatic choice, so the starting colour cannot stand in for a
    // tap. The second pass shows that a later choice replaces an earlier one.
    for (const int k : {3, 6}) {
        ASSERT_TRUE(play->Choose(play->Row(game.ColorSelector), k, why)) << why;
        const auto& c = catalogue["colours"][k]["rgba"];
        const Rgba expected{c[0], c[1], c[2], c[3]};
        EXPECT_EQ(game.Step1Material->MainColor(), expected) << "colour " << k;
        EXPECT_EQ(game.Step2Material->MainColor(), expected) << "colour " << k;
        EXPECT_EQ(game.SelectedColor(), k);
    }
}

TEST_F(LevelByTouchTest, APlayerFinishesTheLevelByTouchAndTheMatchIsCelebrated) {
    gameflow::GameManager& game = play->Game();
    const gameflow::MeshLevel& level = play->Level();
    std::string why;

    // Felt step: the hand shows the felting gesture; the colour row is clear of the creature.
    ASSERT_TRUE(
        play->Until([&] { return play->Node("Level/Felt/FeltUI").ActiveInHierarchy(); }, 2.0));
    play->Frame();
    EXPECT_EQ(ShownHints(), std::vector<std::string>{"FeltHint"});
    ExpectTouchLayout("felt");

    // The callback runs after the eye is tapped and before its validate button, the moment when
    // the eyes step is still on screen with a choice made. It uses EXPECT because an ASSERT would
    // leave only the lambda and the play would go on.
    ASSERT_TRUE(play->PlayToDecorate(why, [&] {
        EXPECT_TRUE(ShownHints().empty()) << "the tap on an eye ends the eyes hint";
        ExpectTouchLayout("eyes");
        EXPECT_EQ(ShownChild(play->Node("Level/Eyes/EyesPreview")), level.CorrectEye)
            << "the preview shows the chosen eyes";
    })) << why;
    // The last validation only waits for the mouth step to be left, so this pins down which step
    // came next.
    ASSERT_EQ(play->Step(), LevelByTouch::kDecorateStep);
    EXPECT_EQ(game.Step4Material->GetTexture(platform::Material::kMainTexture).Get(),
              play->Row(game.MouthSelector).m_Textures.at(level.CorrectMouth).Get())
        << "the face takes the chosen mouth";
    EXPECT_FALSE(play->Node("Level/FaceGuide").ActiveInHierarchy())
        << "the pieces dropped in this step are the face: the guide would show a second mouth";

    // Decorate: the pieces show the choices, in the row and as the models that are dragged.
    ASSERT_TRUE(play->Until([&] { return play->Node("Level/Decorate/Pieces").ActiveSelf(); }, 2.0));
    play->Frame();
    ExpectTouchLayout("decorate");
    EXPECT_EQ(ShownHints(), std::vector<std::string>{"DragHint"})
        << "one hint: the drag from the disc onto the creature";
    // The manager's m_ObjectSpawner is cast to the concrete script to reach its models and
    // effects; the game's ObjectSpawner used with Row is the row of pieces. A different script
    // type gives null and stops the test here.
    const auto* spawner = dynamic_cast<const crafting::ObjectSpawner*>(game.m_ObjectSpawner.Get());
    ASSERT_NE(spawner, nullptr);
    EXPECT_TRUE(spawner->m_EyesUIBG.at(level.CorrectEye)->ActiveSelf());
    EXPECT_TRUE(spawner->m_MouthUIBG.at(level.CorrectMouth)->ActiveSelf());
    // Piece 0 is the eyes and piece 1 the mouth, the same order Decorate drops them in. A match
    // also proves that no second model is active, since that would return -2.
    EXPECT_EQ(ShownChild(*spawner->m_Objects.at(0)), level.CorrectEye);
    EXPECT_EQ(ShownChild(*spawner->m_Objects.at(1)), level.CorrectMouth);

    // Success here means only that both pieces left the row; whether they count as a correct match
    // is checked by the lines after it.
    ASSERT_TRUE(play->Decorate(why)) << why;
    EXPECT_TRUE(spawner->Winning->ActiveSelf()) << "the level's own choices match";
    EXPECT_TRUE(spawner->m_CorrectPlaceVFX.at(0)->ActiveSelf());
    EXPECT_TRUE(spawner->m_CorrectPlaceVFX.at(1)->ActiveSelf());
    // Each piece lies where it was let go, on the creature's face.
    const platform::Vec3 eyes = spawner->m_Objects.at(0)->Position();
    // Allows 0.05 either way, so z may lie from 0.40 to 0.50. Height is not compared.
    EXPECT_NEAR(eyes.x, LevelByTouch::EyesSpot().x, 0.05f);
    EXPECT_NEAR(eyes.z, LevelByTouch::EyesSpot().z, 0.05f);

    // Completion follows the match over later frames, so the saved progress is read only after
    // this wait.
    ASSERT_TRUE(
        play->Until([&] { return game.GameState() == gameflow::GameStates::GameComplete; }, 3.0));
    EXPECT_EQ(gameflow::StorageManager::Instance()->CurrentLevel(), 1);
    // The default of 0 differs from the expected 2, so a key that was never written fails the
    // check.
    EXPECT_EQ(engine().Prefs().GetInt("UNLOCK_EYES", 0), 2) << "a completed level unlocks an eye";
}

} // namespace
} // namespace tuft
