// Projecting a world point for a hint; see hint_path.h.
#include "gameflow/hint_path.h"

#include "platform/camera/camera.h"

#include <cmath>

namespace gameflow {

std::optional<platform::Vec2> HintPath::ScreenOfWorld(const platform::Vec3& world) {
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const platform::Vec3 p = camera->WorldToScreenPoint(world);
    if (!(p.z > 0.0f) || !std::isfinite(p.x) || !std::isfinite(p.y)) {
        return std::nullopt;
    }
    return platform::Vec2{p.x, p.y};
}

} // namespace gameflow
