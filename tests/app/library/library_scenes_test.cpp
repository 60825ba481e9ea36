// The library's demo scenes played as a person plays them: the real content in a game session,
// buttons pressed and released by pointer at the places their layout gives them, and taps on the
// world. Scenes are found in the build list by name.
#include "app/cli/build_list.h"
#include "app/cli/options.h"
#include "crafting/mesh_generators/generator_gallery.h"
#include "foundation/pooling/simple_pooling.h"
#include "gameflow/library_demos/save_panel.h"
#include "platform/camera/camera.h"
#include "platform/input/scripted_source.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/reporting/reporting.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/storage/temp_folder.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/progress_circle.h"
#include "ui/widgets/progress_dots.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace tuft {
namespace {

using platform::SceneNode;

// Each test opens a game session on its own temporary folder, turns a scene name into its build
// index here, loads that scene and then acts through a scripted pointer. Taps advance the engine
// by whole frames, and the results are read back from scripts on nodes looked up by name, from a
// label's text or from files in the folder. A log capture listens from the opening of the session
// until teardown, which fails the test if an error was logged. So Open has to come first in a
// test, before anything touches the engine.
int SceneIndex(const std::string& name) {
    std::string error;
    const auto documents =
        cli::ReadBuildListDocuments(std::string(cli::DefaultContentDir()), error);
    EXPECT_TRUE(documents) << error;
    // The expectation above does not stop the function, so the loop tests `documents` again before
    // using it. A failed read then falls through to -1.
    for (std::size_t i = 0; documents && i < documents->size(); ++i) {
        if ((*documents)[i].name == name) {
            return static_cast<int>(i);
        }
    }
    ADD_FAILURE() << "no scene " << name << " in the build list";
    return -1;
}

class LibraryScenes : public ::testing::Test {
protected:
    void Open(const std::string& scene) {
        std::string error;
        session = testing_support::OpenTestGameSession(folder.Path(), error);
        ASSERT_TRUE(session) << error;
        Engine().SetConsoleLogging(false);
        Engine().GetLogger().AddSink(&log);
        Engine().GetInput().AttachSource(&input);
        ASSERT_TRUE(Engine().LoadSceneNow(SceneIndex(scene)));
        Frames(2);
    }
    platform::Engine& Engine() { return *session->engine; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine().Step(1.0 / 60.0);
        }
    }
    SceneNode& Named(const char* name) {
        SceneNode* node = Engine().FindNode(name);
        EXPECT_NE(node, nullptr) << name;
        return *node;
    }
    // Press and release fall in separate frames, so a tap always costs two frames. Checks on
    // values that change by themselves must count those in.
    void TapAt(float x, float y) {
        input.PressPointer(x, y);
        Frames(1);
        input.ReleasePointer(x, y);
        Frames(1);
    }
    // A press and release in the middle of the element's laid-out rectangle.
    void Tap(const char* name) {
        // The rectangle is read at the moment of the tap, so a moved element is still hit. With x
        // 100 and width 200 the tap lands at x 200.
        const platform::Rect rect = Named(name).GetScript<platform::RectTransform>()->ScreenRect();
        TapAt(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
    }
    std::string Text(const char* name) {
        return Named(name).GetScript<platform::TextLabel>()->Text();
    }

    void TearDown() override {
        if (session) {
            // `log` is declared after `session` and so is destroyed before it. Without this
            // removal the logger would keep a pointer to a dead sink while the session shuts down.
            Engine().GetLogger().RemoveSink(&log);
        }
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
    }

    // Declared before the session, so it is destroyed after it: the session's data folder outlasts
    // the session.
    platform::testing_support::TempFolder folder;
    std::optional<cli::GameSession> session;
    platform::ScriptedSource input;
    platform::LogCapture log;
};

TEST_F(LibraryScenes, TheWidgetButtonsDriveEveryWidget) {
    Open("Widgets");
    auto& bar = *Named("ProgressBar").GetScript<ui::ProgressBar>();
    auto& reverse = *Named("ReverseBar").GetScript<ui::ProgressBar>();
    auto& circle = *Named("ProgressCircle").GetScript<ui::ProgressCircle>();
    auto& dots = *Named("ProgressDots").GetScript<ui::ProgressDots>();
    const float before = bar.fillValue();
    Tap("StepButton");
    // The bar also fills by itself, 0.001 a frame: from 0 it would stand at 0.102 after the tap.
    // The reverse bar has no such drift, hence its tighter tolerance.
    EXPECT_NEAR(bar.fillValue(), before + 0.1f + 0.002f, 1e-4f) << "a step and two frames";
    EXPECT_NEAR(reverse.fillValue(), 0.9f, 1e-6f);
    EXPECT_EQ(reverse.Units()->Text(), "0.90");
    EXPECT_GT(circle.FillImage()->FillAmount(), 0.1f);
    Tap("NextButton");
    Tap("NextButton");
    Tap("PreviousButton");
    // Two forward and one back from dot 0: 1, 2, 1.
    EXPECT_EQ(dots.CurrentDot(), 1);
    for (int i = 0; i < 5; ++i) {
        Tap("NextButton");
    }
    EXPECT_TRUE(dots.IsCompleted());
    Tap("ResetButton");
    EXPECT_EQ(dots.CurrentDot(), 0);
    // Ten steps of 0.1 cover the whole range of 1.0, so they suffice wherever the bar stood.
    for (int i = 0; i < 10; ++i) {
        Tap("StepButton");
    }
    EXPECT_TRUE(reverse.IsCompleted()) << "ten steps drain the reverse bar";
    // The safe area of the canvas fills the whole headless screen.
    const platform::Rect safe =
        Named("SafeArea").GetScript<platform::RectTransform>()->ScreenRect();
    EXPECT_EQ(safe.width, 1080.0f);
    EXPECT_EQ(safe.height, 1920.0f);
}

TEST_F(LibraryScenes, TheGalleryShowsEveryGeneratorAndItsButtonsRunThem) {
    Open("Generators");
    auto& gallery = *Engine().FindScript<crafting::GeneratorGallery>();
    // Fetches the mesh anew on each call, so a mesh replaced by a button press is the one counted.
    const auto vertices = [](const SceneNode& node) {
        return node.GetScript<platform::MeshHolder>()->SharedMesh()->VertexCount();
    };
    // The exact counts depend on both the generators and the settings in the scene; changing
    // either means changing them here.
    EXPECT_EQ(vertices(*gallery.planet->planet), 642u);
    EXPECT_EQ(vertices(Named("Sphere")), 33u);
    EXPECT_EQ(vertices(Named("Cube")), 98u);
    EXPECT_EQ(vertices(Named("GridMesh")), 35u);
    EXPECT_GT(vertices(Named("Spherified")), 0u);
    // A copy, not a reference, so that it keeps the old rotation while the frames run.
    const platform::Quat turned = Named("RoundedCube").LocalRotation();
    Frames(10);
    EXPECT_NE(Named("RoundedCube").LocalRotation(), turned) << "the exhibits spin";

    Tap("SphereButton");
    EXPECT_EQ(vertices(Named("Sphere")), 45u) << "asked for 200: 15 rings of 3";
    Tap("PlanetButton");
    EXPECT_EQ(gallery.PlacedPlanets(), 2u);
    // Taken from the mesh itself and not through the node's transform, so a turning node adds
    // nothing to the distance measured below.
    const platform::Vec3 before =
        Named("Pushed").GetScript<platform::MeshHolder>()->SharedMesh()->Vertices()[0];
    Tap("PushButton");
    const platform::Vec3 after =
        Named("Pushed").GetScript<platform::MeshHolder>()->SharedMesh()->Vertices()[0];
    EXPECT_NEAR((after - before).Magnitude(), 0.12f, 1e-4f);
}

TEST_F(LibraryScenes, TapsTakePiecesFromThePoolAndGiveThemBack) {
    Open("PoolsAndSaves");
    auto& pool = *Engine().FindScript<ManagerPooling::SimplePooling>();
    // Stops the test here if the pool is not filled, because `Pool[0]` is read further down.
    ASSERT_EQ(pool.Pool.size(), 100u);
    EXPECT_EQ(Text("Count"), "Out: 0  Pool: 100");
    TapAt(300.0f, 1200.0f);
    TapAt(800.0f, 1400.0f);
    // The pool figure counts the pieces that are out as well, so it stays at 100 while two are
    // taken.
    EXPECT_EQ(Text("Count"), "Out: 2  Pool: 100");
    // The first tap took piece 0. Its world position is projected back to the screen and must
    // match that tap within a pixel.
    const platform::Vec3 first = pool.Pool[0]->Position();
    const platform::Vec3 screen = platform::Camera::Main()->WorldToScreenPoint(first);
    EXPECT_NEAR(screen.x, 300.0f, 1.0f) << "the piece lands under the pointer";
    EXPECT_NEAR(screen.y, 1200.0f, 1.0f);
    // Five pixels off the first tap in each direction, which still hits piece 0 instead of
    // bringing out a third.
    TapAt(305.0f, 1195.0f);
    EXPECT_FALSE(pool.Pool[0]->ActiveSelf()) << "a tap on a piece gives it back";
    EXPECT_EQ(Text("Count"), "Out: 1  Pool: 100");
    // Piece 1 is still out and piece 0 is free again, so piece 0 is the first free one. This
    // brings the count back to 2, which the coin button must leave alone.
    TapAt(500.0f, 1000.0f);
    EXPECT_TRUE(pool.Pool[0]->ActiveSelf()) << "the first free piece comes out next";
    Tap("CoinButton");
    EXPECT_EQ(Text("Count"), "Out: 2  Pool: 100") << "a tap on the UI takes no piece";
}

TEST_F(LibraryScenes, TheSavePanelSavesLoadsAndDeletesItsRecord) {
    Open("PoolsAndSaves");
    const std::filesystem::path file = folder.Path() / "Scriptables" / "panel";
    Tap("LoadButton");
    EXPECT_EQ(Text("Status"), "Nothing to load");
    Tap("CoinButton");
    Tap("CoinButton");
    Tap("ColorButton");
    Tap("SaveButton");
    EXPECT_EQ(Text("Status"), "Saved");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(Text("Record"), "Tuft: 2 coins");
    // Makes the shown record differ from the saved one, so that the load has something to undo: 3
    // coins back to 2.
    Tap("CoinButton");
    EXPECT_EQ(Text("Record"), "Tuft: 3 coins");
    Tap("LoadButton");
    EXPECT_EQ(Text("Status"), "Loaded");
    EXPECT_EQ(Text("Record"), "Tuft: 2 coins");
    // The colour button was pressed once before the save, so entry 1 must show after the load.
    EXPECT_EQ(Named("Swatch").GetScript<platform::Image>()->Color(),
              gameflow::SavePanel::ColorOf(1));
    Tap("DeleteButton");
    EXPECT_EQ(Text("Status"), "Deleted");
    EXPECT_FALSE(std::filesystem::exists(file));
    Tap("DeleteButton");
    EXPECT_EQ(Text("Status"), "Nothing to delete");
    // Teardown accepts no errors, so this message has to be logged at another level.
    EXPECT_EQ(log.CountText("Le nom de sauvegarde n'existe pas"), 2u)
        << "the load and the second delete found no file";
}

TEST_F(LibraryScenes, TheAnalyticsPanelsButtonsSendTheirReports) {
    Open("AnalyticsDemo");
    EXPECT_EQ(Text("LevelText"), "Level 1");
    Tap("StartButton");
    Tap("WinButton");
    EXPECT_EQ(Text("LevelText"), "Level 2");
    Tap("StartButton");
    Tap("FailButton");
    EXPECT_EQ(Text("LevelText"), "Level 2");
    std::ifstream in(folder.Path() / platform::kSdkEventsFileName);
    std::stringstream lines;
    // If the file cannot be opened the string stays empty, each count is 0 and the expectations
    // fail.
    lines << in.rdbuf();
    const std::string events = lines.str();
    const auto count = [&](const std::string& fragment) {
        std::size_t n = 0;
        for (std::size_t at = events.find(fragment); at != std::string::npos;
             at = events.find(fragment, at + 1)) {
            ++n;
        }
        return n;
    };
    // The closing quote ties the match to level 1 alone. The next fragment stops before the number
    // and so finds both starts, level 1 and level 2.
    EXPECT_EQ(count("\"level_start :1\""), 1u) << events;
    EXPECT_EQ(count("\"level_start :"), 2u) << events;
    EXPECT_EQ(count("\"level_finished :"), 2u) << events;
    EXPECT_EQ(count("\"result\": \"win\""), 1u) << events;
    EXPECT_EQ(count("\"result\": \"lose\""), 1u) << events;
}

} // namespace
} // namespace tuft
