// The window tests that play the game scene: WindowedGameTest with a scripted finger driving the
// level (LevelByTouch, set up by the test once its scene is loaded), and captures of the frame as
// it is, or with one node's drawing left out, to tell what that node puts on screen. Relies on
// windowed_game_test.h and level_by_touch.h.
#pragma once

#include "platform/media/renderer.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"
#include "platform/ui/graphic.h"
#include "tests/app/level_by_touch.h"
#include "tests/platform/render/windowed_game_test.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace platform::render::testing_support {

class LevelWindowTest : public WindowedGameTest {
protected:
    // The frame as it is now, drawn again.
    FrameCapture Capture() {
        play->Frame();
        return CaptureWindow();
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

    std::optional<tuft::testing_support::LevelByTouch> play;

private:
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
};

} // namespace platform::render::testing_support
