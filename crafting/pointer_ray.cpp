/*
 * Turns pointer positions into world rays: PointerRay reads the input snapshot and passes the
 * position to ScreenRay, which makes the only camera conversion, so both agree for the same pixel;
 * RequireMainCamera finds the camera to pass in, or throws.
 */
#include "crafting/pointer_ray.h"

#include "platform/core/errors.h"

#include <string>

namespace crafting {

platform::Ray PointerRay(const platform::Camera& camera, const platform::InputState& input) {
    const platform::ScreenPoint pointer = input.PointerPosition();
    return ScreenRay(camera, {pointer.x, pointer.y});
}

platform::Ray ScreenRay(const platform::Camera& camera, platform::Vec2 screen) {
    return camera.ScreenPointToRay(platform::Vec3(screen.x, screen.y, 0.0f));
}

platform::Camera& RequireMainCamera(std::string_view user) {
    platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        throw platform::MissingReferenceError(std::string(user) +
                                              " needs a camera tagged \"MainCamera\"");
    }
    return *camera;
}

} // namespace crafting
