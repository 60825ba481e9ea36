// The choosing and decorating steps as a player sees them on a phone-sized portrait window, drawn
// through a real GLES 3 context (Xvfb and Mesa's software GL in CI, through
// scripts/with-display.sh): level 0 played by touch, a picture at the eyes step - the row, the
// chosen eyes on the creature, the validate button - and two at the win - the decorated creature
// with the match celebrated, then the win screen. Each picture is checked against the same view
// with the thing in question hidden, so the test holds whatever the shading looks like. Set
// TUFT_SCREENSHOT_DIR to keep the pictures. Skips with the reason where no window can be opened.
#include "crafting/object_spawner.h"
#include "gameflow/game_states.h"
#include "platform/media/renderer.h"
#include "platform/render/frame_capture.h"
#include "platform/render/scene_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/desktop_window.h"
#include "tests/app/level_by_touch.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/render/window_expected.h"
#include "tests/platform/storage/temp_folder.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace platform::render {
namespace {

using tuft::testing_support::LevelByTouch;

int Distance(Rgba8 a, Rgba8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The share of pixels inside `rect` that differ between the captures.
double ChangedShare(const FrameCapture& a, const FrameCapture& b, const Rect& rect) {
    int changed = 0;
    int count = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
            if (x >= 0 && y >= 0 && x < a.width && y < a.height) {
                changed += Distance(a.At(x, y), b.At(x, y)) > 30 ? 1 : 0;
                ++count;
            }
        }
    }
    return count > 0 ? static_cast<double>(changed) / count : 0.0;
}

class LevelScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        session = tuft::testing_support::OpenTestGameSession(folder.Path(), error);
        ASSERT_TRUE(session) << error;
        engine().SetConsoleLogging(false);
        window = DesktopWindow::Open(engine(), WindowOptions{}, error);
        if (!window) {
            if (testing_support::WindowExpected()) {
                FAIL() << "no window: " << error;
            }
            GTEST_SKIP() << "no window: " << error;
        }
        renderer.emplace(engine());
        ASSERT_EQ(renderer->Initialise(), "");
        // The content brings no font; the window draws text with the system's, as `tuft play`.
        std::ifstream font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        renderer->SetFallbackFont(
            {std::istreambuf_iterator<char>(font), std::istreambuf_iterator<char>()});
        size = window->FramebufferSize();
        input.SetScreen(ScreenInfo::Whole(size));
        engine().GetInput().AttachSource(&input);
        ASSERT_TRUE(engine().LoadSceneNow(1));
        play.emplace(engine(), input);
    }

    Engine& engine() { return *session->engine; }

    // The frame as it is now, drawn again.
    FrameCapture Capture() {
        play->Frame();
        return CaptureFramebuffer(size.width, size.height);
    }
    // The frame with what `node` and its children draw left out; nothing else changes (the
    // node stays active, so no script of the game sees it go and come back).
    FrameCapture CaptureWithout(SceneNode& node) {
        std::vector<NodeScript*> drawn;
        CollectDrawn(node, drawn);
        for (NodeScript* script : drawn) {
            script->SetEnabled(false);
        }
        const FrameCapture without = Capture();
        for (NodeScript* script : drawn) {
            script->SetEnabled(true);
        }
        return without;
    }
    static void CollectDrawn(SceneNode& node, std::vector<NodeScript*>& drawn) {
        for (NodeScript* script : node.GetScripts<NodeScript>()) {
            if (script->Enabled() && (dynamic_cast<Graphic*>(script) != nullptr ||
                                      dynamic_cast<Renderer*>(script) != nullptr)) {
                drawn.push_back(script);
            }
        }
        for (std::size_t i = 0; i < node.ChildCount(); ++i) {
            CollectDrawn(node.Child(i), drawn);
        }
    }
    void Keep(const FrameCapture& capture, const char* name) {
        if (const char* dir = std::getenv("TUFT_SCREENSHOT_DIR")) {
            EXPECT_EQ(WritePng(capture, std::string(dir) + "/" + name), "");
        }
    }
    // A square around where the camera shows `world`, a tenth of the screen's width across.
    Rect Around(const Vec3& world) const {
        const Vec2 at = LevelByTouch::ScreenOf(world);
        const float half = static_cast<float>(size.width) * 0.05f;
        return {at.x - half, at.y - half, 2.0f * half, 2.0f * half};
    }
    static Rect ScreenRectOf(const SceneNode& node) {
        return node.GetScript<RectTransform>()->ScreenRect();
    }

    platform::testing_support::TempFolder folder;
    std::optional<tuft::cli::GameSession> session;
    std::unique_ptr<DesktopWindow> window;
    std::optional<SceneRenderer> renderer;
    ScreenSize size;
    ScriptedSource input;
    std::optional<LevelByTouch> play;
};

TEST_F(LevelScreenshot, TheEyesStepAndTheDecoratedCreatureAtTheWin) {
    std::string why;
    bool eyesSeen = false;
    ASSERT_TRUE(play->PlayToDecorate(
        why,
        [&] {
            SceneNode& preview = play->Node("Level/Eyes/EyesPreview");
            SceneNode& row = play->Node("Level/Eyes/EyesUI/EyesRow");
            SceneNode& validate = play->Node("Level/Eyes/EyesUI/ValidateEyes");
            const FrameCapture eyes = Capture();
            Keep(eyes, "eyes-step.png");
            // The chosen eyes on the creature: where the preview stands, and there only.
            const FrameCapture noPreview = CaptureWithout(preview);
            EXPECT_GT(ChangedShare(eyes, noPreview, Around(preview.Position())), 0.2)
                << "the eyes do not show on the creature";
            EXPECT_LT(ChangedShare(eyes, noPreview, ScreenRectOf(row)), 0.01)
                << "the preview reaches into the row";
            // The row and the validate button, drawn where they take taps.
            const FrameCapture noRow = CaptureWithout(row);
            EXPECT_GT(ChangedShare(eyes, noRow, ScreenRectOf(row)), 0.3) << "the row is not drawn";
            const FrameCapture noButton = CaptureWithout(validate);
            EXPECT_GT(ChangedShare(eyes, noButton, ScreenRectOf(validate)), 0.8)
                << "the validate button is not drawn";
            eyesSeen = true;
        },
        [&] { Keep(Capture(), "mouth-step.png"); }))
        << why;
    ASSERT_TRUE(eyesSeen);

    ASSERT_TRUE(play->Decorate(why)) << why;
    const auto& spawner =
        dynamic_cast<const crafting::ObjectSpawner&>(*play->Game().m_ObjectSpawner);
    ASSERT_TRUE(spawner.Winning->ActiveSelf());
    play->Seconds(0.5);
    const FrameCapture match = Capture();
    Keep(match, "win-match.png");
    // The pieces lie on the creature where they were let go.
    for (std::size_t i = 0; i < spawner.m_Objects.size(); ++i) {
        SceneNode& piece = *spawner.m_Objects[i];
        const FrameCapture without = CaptureWithout(piece);
        EXPECT_GT(ChangedShare(match, without, Around(piece.Position())), 0.1)
            << "piece " << i << " is not drawn";
    }
    SceneNode& celebration = play->Node("Level/Decorate/Winning/WinningUI/MatchLabel");
    const FrameCapture noLabel = CaptureWithout(celebration);
    EXPECT_GT(ChangedShare(match, noLabel, ScreenRectOf(celebration)), 0.05)
        << "the match is not celebrated";

    ASSERT_TRUE(play->Until(
        [&] { return play->Game().GameState() == gameflow::GameStates::GameComplete; }, 3.0));
    SceneNode& next = play->Node("Screens/WinScreen/NextButton");
    ASSERT_TRUE(play->Until([&] { return next.ActiveInHierarchy(); }, 3.0));
    play->Seconds(1.5); // the camera's win framing
    const FrameCapture won = Capture();
    Keep(won, "win-screen.png");
    const FrameCapture noNext = CaptureWithout(next);
    EXPECT_GT(ChangedShare(won, noNext, ScreenRectOf(next)), 0.8) << "no next button";
}

} // namespace
} // namespace platform::render
