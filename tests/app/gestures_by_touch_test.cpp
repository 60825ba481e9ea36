// The gestures a player's hand finds in the real game, played through the scripted pointer:
// a piece dragged straight from its disc drops onto the creature, a finger resting on the letter
// felts a visible share of it within a few seconds, and sweeping the wool that shows as untrimmed
// completes the trim. Time passes by stepping the engine's clock one frame at a time.
#include "crafting/bf_mowing_manager.h"
#include "crafting/deformat.h"
#include "crafting/object_spawner.h"
#include "crafting/trim_mask.h"
#include "gameflow/game_manager.h"
#include "gameflow/game_states.h"
#include "platform/camera/camera.h"
#include "platform/media/material.h"
#include "platform/media/texture.h"
#include "tests/app/game_by_touch_fixture.h"
#include "tests/app/level_by_touch.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/storage/temp_folder.h"
#include "ui/horizontal_scroller.h"
#include "ui/scroll_item.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tuft {
namespace {

using platform::Vec2;
using platform::Vec3;
using testing_support::LevelByTouch;

class GesturesByTouch : public testing_support::GameByTouchFixture {
protected:
    // The level started and its colour chosen, the camera left to settle on the pad.
    void ChooseTheColour() {
        ASSERT_TRUE(play->Until(
            [&] {
                return play->Step() == LevelByTouch::kFeltStep &&
                       play->Game().GameState() == gameflow::GameStates::Playing;
            },
            3.0));
        std::string why;
        ASSERT_TRUE(
            play->Choose(play->Row(play->Game().ColorSelector), play->Level().CorrectColor, why))
            << why;
        play->Seconds(1.5);
    }
};

TEST_F(GesturesByTouch, AFingerRestingOnTheLetterFeltsAVisibleShareWithinSeconds) {
    ChooseTheColour();
    const crafting::Deformat* felt = engine().FindScript<crafting::Deformat>();
    ASSERT_NE(felt, nullptr);
    // The letter's middle: the listed vertex nearest the centroid of the listed ones.
    const std::vector<int>& listed = play->Game().CurrentLevel->VerticesToModifyIndex();
    ASSERT_FALSE(listed.empty());
    Vec3 centroid;
    for (const int i : listed) {
        centroid = centroid + felt->displacedVertices.at(static_cast<std::size_t>(i));
    }
    centroid = centroid * (1.0f / static_cast<float>(listed.size()));
    Vec3 rest = felt->displacedVertices.at(static_cast<std::size_t>(listed.front()));
    for (const int i : listed) {
        const Vec3 v = felt->displacedVertices.at(static_cast<std::size_t>(i));
        if ((v - centroid).SqrMagnitude() < (rest - centroid).SqrMagnitude()) {
            rest = v;
        }
    }
    const Vec2 at = LevelByTouch::ScreenOf(felt->Node().TransformPoint(rest));
    input.PressPointer(at.x, at.y);
    play->Seconds(3.0);
    // A tenth of the letter is plainly visible on the progress bar, and in the shaped tufts.
    EXPECT_GE(felt->ratio, 0.1f) << "after 3 s of resting on the letter's middle";
    EXPECT_LT(felt->ratio, 1.0f) << "resting alone does not finish the letter";
    input.ReleasePointer(at.x, at.y);
}

// The trim step shows long wool exactly where the score still counts some - on the creature, not
// on the bare pad around it - and sweeping the finger over that wool alone, band by band, fills
// the trim bar and passes the step.
TEST_F(GesturesByTouch, SweepingTheWoolThatShowsUntrimmedCompletesTheTrim) {
    ChooseTheColour();
    std::string why;
    ASSERT_TRUE(play->Felt(why)) << why;
    ASSERT_TRUE(play->Until([&] { return play->Step() == LevelByTouch::kTrimStep; }, 3.0));
    play->Seconds(1.5);
    const crafting::TrimMask* look = engine().FindScript<crafting::TrimMask>();
    const crafting::BF_MowingManager* grass = engine().FindScript<crafting::BF_MowingManager>();
    ASSERT_NE(look, nullptr);
    ASSERT_NE(grass, nullptr);
    ASSERT_GT(grass->totalMarker, 0);
    const platform::Texture2D& mask = *look->Mask();
    const platform::Vec4 st =
        look->m_Renderer->SharedMaterial()->GetVector(crafting::TrimMask::kMaskPlacement);
    const int side = mask.Width();
    const auto texelOf = [&](const Vec3& world) {
        return std::pair<int, int>{
            std::clamp(static_cast<int>((world.x * st.x + st.z) * static_cast<float>(side)), 0,
                       side - 1),
            std::clamp(static_cast<int>((world.z * st.y + st.w) * static_cast<float>(side)), 0,
                       side - 1)};
    };
    const auto untrimmed = [&](int u, int v) { return mask.GetPixel(u, v).r < 0.5f; };

    // The pad's corners are bare and look it; every marker lies on wool that looks untrimmed.
    for (const auto& [u, v] : {std::pair{0, 0}, std::pair{side - 1, 0}, std::pair{0, side - 1},
                               std::pair{side - 1, side - 1}}) {
        EXPECT_FALSE(untrimmed(u, v)) << "the pad's corner texel " << u << ", " << v;
    }
    float height = 0.0f;
    for (const Vec3& marker : grass->markersPos) {
        const auto [u, v] = texelOf(marker);
        ASSERT_TRUE(untrimmed(u, v))
            << "a marker at " << marker.x << ", " << marker.z << " under wool that looks trimmed";
        height += marker.y / static_cast<float>(grass->markersPos.size());
    }

    // Bands of the mask a little less than the tool's reach across; in each, the runs of columns
    // with untrimmed wool, swept left to right with the finger down.
    const float toWorldZ = 1.0f / (st.y * static_cast<float>(side));
    const auto worldOf = [&](float u, float v) {
        return Vec3((u / static_cast<float>(side) - st.z) / st.x, height,
                    (v / static_cast<float>(side) - st.w) / st.y);
    };
    const int band = std::max(1, static_cast<int>(0.45f / toWorldZ));
    constexpr float kGlide = 4.0f / 60.0f; // world units a frame
    const auto glide = [&](Vec3 a, Vec3 b) {
        const int steps = std::max(1, static_cast<int>((b - a).Magnitude() / kGlide));
        for (int i = 1; i <= steps; ++i) {
            const Vec2 p = LevelByTouch::ScreenOf(
                a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
            input.MovePointer(p.x, p.y);
            play->Frame();
        }
    };
    int sweeps = 0;
    for (int v0 = 0; v0 < side && play->Step() == LevelByTouch::kTrimStep; v0 += band) {
        std::vector<bool> columns(static_cast<std::size_t>(side), false);
        for (int v = v0; v < std::min(side, v0 + band); ++v) {
            for (int u = 0; u < side; ++u) {
                if (untrimmed(u, v)) {
                    columns[static_cast<std::size_t>(u)] = true;
                }
            }
        }
        const float vMid = static_cast<float>(v0) + 0.5f * static_cast<float>(band);
        for (int u = 0; u < side; ++u) {
            if (!columns[static_cast<std::size_t>(u)]) {
                continue;
            }
            int end = u;
            while (end + 1 < side && columns[static_cast<std::size_t>(end + 1)]) {
                ++end;
            }
            const Vec3 a = worldOf(static_cast<float>(u), vMid);
            const Vec3 b = worldOf(static_cast<float>(end + 1), vMid);
            const Vec2 start = LevelByTouch::ScreenOf(a);
            input.PressPointer(start.x, start.y);
            play->Seconds(0.1);
            glide(a, b);
            const Vec2 last = LevelByTouch::ScreenOf(b);
            input.ReleasePointer(last.x, last.y);
            play->Frame();
            ++sweeps;
            u = end;
        }
    }
    EXPECT_GT(sweeps, 0);
    EXPECT_TRUE(play->Until([&] { return play->Step() != LevelByTouch::kTrimStep; }, 3.0))
        << "the trim step did not pass after " << sweeps << " sweeps over the untrimmed wool; "
        << grass->markersPos.size() << " of " << grass->totalMarker << " markers left";
}

// Pieces dragged from their discs: released over the creature the piece drops; released back on
// the row it does not, and stays picked for another try.
TEST_F(GesturesByTouch, APieceDraggedFromItsDiscDropsOntoTheCreature) {
    std::string why;
    ASSERT_TRUE(play->PlayToDecorate(why)) << why;
    gameflow::GameManager& game = play->Game();
    ui::HorizontalScroller& row = play->Row(game.ObjectSpawner);
    const auto* spawner = dynamic_cast<const crafting::ObjectSpawner*>(game.m_ObjectSpawner.Get());
    ASSERT_NE(spawner, nullptr);
    struct Case {
        const char* what;
        int piece;
        bool ontoCreature;
        Vec3 spot;
    };
    const Case cases[] = {
        {"the eyes let go back on the row", 0, false, {}},
        {"the eyes let go over the creature", 0, true, LevelByTouch::EyesSpot()},
        {"the mouth let go over the creature", 1, true, LevelByTouch::MouthSpot()},
    };
    for (const Case& c : cases) {
        ui::ScrollItem& item = *row.items.at(static_cast<std::size_t>(c.piece));
        ASSERT_TRUE(play->Until([&] { return item.Node().ActiveInHierarchy(); }, 5.0)) << c.what;
        play->Frame();
        const Vec2 from = LevelByTouch::CentreOf(item.Node());
        const Vec2 to = c.ontoCreature ? LevelByTouch::ScreenOf(c.spot) : from;
        input.PressPointer(from.x, from.y);
        play->Frame();
        // Out to the creature and, for the row's case, back again.
        const Vec2 turn = c.ontoCreature ? to : LevelByTouch::ScreenOf(LevelByTouch::EyesSpot());
        for (int i = 1; i <= 20; ++i) {
            const Vec2 p = from + (turn - from) * (static_cast<float>(i) / 20.0f);
            input.MovePointer(p.x, p.y);
            play->Frame();
        }
        if (!c.ontoCreature) {
            for (int i = 1; i <= 20; ++i) {
                const Vec2 p = turn + (to - turn) * (static_cast<float>(i) / 20.0f);
                input.MovePointer(p.x, p.y);
                play->Frame();
            }
        }
        input.ReleasePointer(to.x, to.y);
        play->Frame();
        play->Frame();
        EXPECT_EQ(!item.Node().ActiveSelf(), c.ontoCreature) << c.what;
        EXPECT_EQ(spawner->m_CorrectPlaceVFX.at(static_cast<std::size_t>(c.piece))->ActiveSelf(),
                  c.ontoCreature)
            << c.what;
        if (c.ontoCreature) {
            const Vec3 at = spawner->m_Objects.at(static_cast<std::size_t>(c.piece))->Position();
            EXPECT_NEAR(at.x, c.spot.x, 0.05f) << c.what;
            EXPECT_NEAR(at.z, c.spot.z, 0.05f) << c.what;
        } else {
            EXPECT_EQ(spawner->index, c.piece) << c.what << ": the piece stays picked";
            EXPECT_TRUE(spawner->newSelected) << c.what;
        }
    }
    EXPECT_TRUE(spawner->Winning->ActiveSelf()) << "the level's own choices match";
    EXPECT_TRUE(
        play->Until([&] { return game.GameState() == gameflow::GameStates::GameComplete; }, 3.0));
}

} // namespace
} // namespace tuft
