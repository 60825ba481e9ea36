// The pointer-hold shake: pulses that grow to their cap while the pointer is held, none once the
// shaping is finished, and the node back home on release.
#include "gameflow/camera_shake.h"
#include "gameflow/game_screen_custom.h"
#include "gameflow/progress_bar_custom.h"
#include "gameflow/screen_manager.h"
#include "platform/ui/image.h"
#include "view_fixture.h"

#include <cmath>
#include <vector>

namespace gameflow::testing {
namespace {

using platform::SceneNode;
using platform::Vec3;

// Different and non-zero on each axis, so a return to the world origin or a mix-up of axes would
// not pass for a return home.
const Vec3 kHome{1.0f, 2.0f, 3.0f};

class CameraShakeTest : public ViewFixture {
protected:
    // Without the playing screen the screen manager still exists but holds no screen, and image
    // stays null, so such a test must not touch the fill.
    void Build(bool withPlayingScreen = true) {
        Load([&](platform::Engine& e, platform::Scene& s) {
            ScreenManager& screens = e.CreateNode("Screens", s).AddScript<ScreenManager>();
            if (withPlayingScreen) {
                SceneNode& playing = e.CreateNode("Playing", s);
                auto& screen = playing.AddScript<GameScreenCustom>();
                screen.ScreenState = GameStates::Playing;
                SceneNode& barNode = e.CreateNode("Bar", s, &playing);
                image = &barNode.AddScript<platform::Image>();
                auto& bar = barNode.AddScript<ProgressBarCustom>();
                // This link and the next ones form the chain from the screen manager's list
                // through screen, module and bar to the image, whose fill a test sets to make the
                // shaping count as finished.
                bar.imageFill = image;
                auto& module = playing.AddScript<ProgressModule>();
                module.progressBar = &bar;
                screen.m_ProgressModel = &module;
                screens.m_Screens.emplace_back(&screen);
            }
            SceneNode& node = e.CreateNode("Shaker", s);
            node.SetPosition(kHome);
            shaker = &node.AddScript<CameraShake>();
        });
        // The playing screen opens, and its bar with it, empty.
        Game().SetGameState(GameStates::Playing);
        Frames(2);
    }

    Vec3 Position() const { return shaker->Node().Position(); }

    CameraShake* shaker = nullptr;
    platform::Image* image = nullptr;
};

TEST_F(CameraShakeTest, HoldingPulsesEveryTenthOfASecondRisingByATenthToTheCap) {
    Build();
    input.PressPointer(100.0f, 100.0f);
    std::vector<float> strengths;
    std::vector<double> times;
    float last = 0.0f;
    float widest = 0.0f;
    bool movedLate = false;
    // 150 frames of 0.01 s are 1.5 s of holding. The rises take about 0.9 s, so the frames from
    // 120 on lie well inside the time at the cap.
    for (int frame = 0; frame < 150; ++frame) {
        Frames(1);
        // Only changes are recorded. Pulses at the cap leave the strength at 1 and add no entry,
        // which gives the nine values 0.2 to 1.0.
        if (std::fabs(shaker->currentShakeIntensity - last) > 1e-4f) {
            last = shaker->currentShakeIntensity;
            strengths.push_back(last);
            times.push_back(engine.Time().GameTime());
        }
        EXPECT_FLOAT_EQ(Position().y, kHome.y) << "x and z only";
        widest = std::fmax(widest, std::fabs(Position().x - kHome.x));
        movedLate = movedLate || (frame >= 120 && Position() != kHome);
    }
    // Each pulse raises the strength for the next one: 0.2 after the first (0.1) ... 1 at the cap.
    ASSERT_EQ(strengths.size(), 9u);
    for (std::size_t i = 0; i < strengths.size(); ++i) {
        EXPECT_NEAR(strengths[i], 0.2f + 0.1f * static_cast<float>(i), 1e-5f) << i;
        if (i > 0) {
            // The tolerance is one frame of 0.01 s plus a little for rounding, since a pulse can
            // only land on a frame.
            EXPECT_NEAR(times[i] - times[i - 1], 0.1, 0.011) << i;
        }
    }
    EXPECT_LE(widest, 1.0f + 1e-5f);
    EXPECT_TRUE(movedLate) << "pulses go on at the cap while the pointer is held";

    input.ReleasePointer();
    Frames(1);
    EXPECT_EQ(Position(), kHome);
    EXPECT_EQ(shaker->currentShakeIntensity, 0.0f);
    // 0.3 s spans three pulse intervals, so a pulse still pending after the release would show up.
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        EXPECT_EQ(Position(), kHome) << "no pulse after the release";
    }
}

TEST_F(CameraShakeTest, APressOnceTheBarIsFullStartsNoPulse) {
    Build();
    // Filled before the press, because the test is about a hold that begins once the shaping is
    // over.
    image->SetFillAmount(1.0f);
    input.PressPointer(100.0f, 100.0f);
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        EXPECT_EQ(Position(), kHome);
    }
    EXPECT_EQ(shaker->currentShakeIntensity, 0.0f);
}

TEST_F(CameraShakeTest, WithoutAPlayingScreenEveryHoldShakes) {
    Build(false);
    EXPECT_FALSE(shaker->gs);
    EXPECT_TRUE(log.Contains("no playing screen with a progress bar"));
    input.PressPointer(100.0f, 100.0f);
    // Five frames are 0.05 s, half a pulse interval: the first pulse comes soon after the press,
    // not a full interval later.
    Frames(5);
    EXPECT_NE(Position(), kHome);
    input.ReleasePointer();
    Frames(1);
    EXPECT_EQ(Position(), kHome);
}

} // namespace
} // namespace gameflow::testing
