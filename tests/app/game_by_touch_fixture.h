// The fixture of the tests that play the real game scene by touch: a fresh data folder, a game
// session on a phone-sized screen, a scripted finger attached to the engine's input, scene 1
// loaded and one frame played, with LevelByTouch to drive it. A test that needs a sound device of
// its own installs it in BeforeSceneLoad(), which runs once the session is open and before the
// scene loads. Relies on test_game_session.h, level_by_touch.h and the storage tests' temp folder.
#pragma once

#include "tests/app/level_by_touch.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/storage/temp_folder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tuft::testing_support {

class GameByTouchFixture : public ::testing::Test {
protected:
    static constexpr platform::ScreenSize kPhone{1080, 1920};

    void SetUp() override {
        std::string error;
        session = OpenTestGameSession(folder.Path(), error);
        ASSERT_TRUE(session) << error;
        engine().SetConsoleLogging(false);
        BeforeSceneLoad();
        if (HasFatalFailure()) {
            return;
        }
        input.SetScreen(platform::ScreenInfo::Whole(kPhone));
        engine().GetInput().AttachSource(&input);
        ASSERT_TRUE(engine().LoadSceneNow(1));
        play.emplace(engine(), input);
        play->Frame();
    }
    // The finger goes before the session does: the engine must not keep a source that is gone.
    void TearDown() override {
        if (session) {
            engine().GetInput().AttachSource(nullptr);
        }
    }

    virtual void BeforeSceneLoad() {}

    platform::Engine& engine() { return *session->engine; }

    platform::testing_support::TempFolder folder;
    std::optional<cli::GameSession> session;
    platform::ScriptedSource input;
    std::optional<LevelByTouch> play;
};

} // namespace tuft::testing_support
