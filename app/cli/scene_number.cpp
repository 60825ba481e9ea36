// Whether a --scene number names a scene of the build list.
#include "app/cli/scene_number.h"

#include "platform/scene/engine.h"

namespace tuft::cli {

std::string CheckSceneNumber(std::string_view command, const platform::Engine& engine, int scene) {
    const std::string name(command);
    const std::size_t scenes = engine.SceneCountInBuildList();
    // Checked first because the count is unsigned: with no scenes, scenes - 1 in the message below
    // would wrap to a huge upper limit.
    if (scenes == 0) {
        return name + ": the build list holds no scenes";
    }
    // With 3 scenes, 0 to 2 pass, while 3 and -1 both get "--scene takes 0 to 2".
    if (scene < 0 || static_cast<std::size_t>(scene) >= scenes) {
        return name + ": --scene takes 0 to " + std::to_string(scenes - 1) +
               " (the build list holds " + std::to_string(scenes) + " scenes), not " +
               std::to_string(scene);
    }
    return {};
}

} // namespace tuft::cli
