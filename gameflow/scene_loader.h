// SceneLoader: the boot scene's loader. Its node survives scene loads; before its first frame it
// replaces the boot scene (0) with the game scene (1).
#pragma once

#include "platform/scene/engine.h"

namespace gameflow {

class SceneLoader : public platform::NodeScript {
    TUFT_SCRIPT(SceneLoader)
public:
    static constexpr int kGameScene = 1;

    void OnCreate() override { Node().MarkSurviveSceneLoads(); }
    void OnBeforeFirstFrame() override { GetEngine().LoadScene(kGameScene); }
};

} // namespace gameflow
