// Camera projections, the screen conversions, and the registry Camera::Main() reads.
#include "platform/camera/camera.h"

#include "platform/scene/engine.h"
#include "platform/scene/engine_local.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// The cameras enabled on active nodes, in the order they were enabled.
struct CameraRegistry {
    // Held as handles, so a camera destroyed while listed reads as null instead of leaving a
    // dangling pointer.
    static inline EngineLocal<std::vector<Handle<Camera>>> s_cameras;
};

} // namespace

// Looks through the enabled cameras first and walks the scene only when several carry the tag.
// Gives nullptr when there is no engine or no tagged camera.
Camera* Camera::Main() {
    if (!Engine::HasCurrent()) {
        return nullptr;
    }
    Camera* first = nullptr;
    int tagged = 0;
    for (const Handle<Camera>& handle : *CameraRegistry::s_cameras) {
        Camera* camera = handle.Get();
        if (camera != nullptr && camera->IsActiveAndEnabled() &&
            camera->Node().CompareTag(kMainCameraTag)) {
            first = first == nullptr ? camera : first;
            ++tagged;
        }
    }
    // With a single candidate the order of enabling cannot matter, so the registry's answer
    // stands.
    if (tagged <= 1) {
        return first;
    }
    // Several candidates (rare): scene order decides, which only a walk of the scene knows.
    for (Camera* camera : Engine::Current().FindScripts<Camera>()) {
        if (camera->Node().CompareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return first;
}

void Camera::OnEnabled() {
    auto& cameras = *CameraRegistry::s_cameras;
    // Keeps each camera listed once; a second entry would raise the count in Main() and cause a
    // needless scene walk.
    if (std::find(cameras.begin(), cameras.end(), Handle<Camera>(this)) == cameras.end()) {
        cameras.emplace_back(this);
    }
}

void Camera::OnDisabled() {
    auto& cameras = *CameraRegistry::s_cameras;
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                 [&](const Handle<Camera>& h) {
                                     // Entries whose camera is gone are cleared out on the same
                                     // pass.
                                     return h.Get() == nullptr || h.Get() == this;
                                 }),
                  cameras.end());
}

int Camera::PixelWidth() const {
    return GetEngine().InputNow().Screen().size.width;
}

int Camera::PixelHeight() const {
    return GetEngine().InputNow().Screen().size.height;
}

float Camera::Aspect() const {
    const int height = PixelHeight();
    // A screen without height gives a square aspect instead of a division by zero.
    return height > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(height) : 1.0f;
}

Mat4 Camera::ProjectionMatrix() const {
    if (m_orthographic) {
        // The orthographic size is half the view's height: size 5 at aspect 2 spans -10 to 10
        // across and -5 to 5 up.
        const float halfWidth = m_orthographicSize * Aspect();
        return Mat4::Orthographic(-halfWidth, halfWidth, -m_orthographicSize, m_orthographicSize,
                                  m_near, m_far);
    }
    return Mat4::Perspective(m_fieldOfView, Aspect(), m_near, m_far);
}

// Built from position and rotation alone, so the node's own scale does not stretch the view.
// ScreenToWorldPoint undoes the same two.
Mat4 Camera::WorldToCameraMatrix() const {
    const SceneNode& node = Node();
    return Mat4::View(node.Position(), node.Rotation());
}

Vec3 Camera::ViewPointAt(float ndcX, float ndcY, float depth) const {
    // Inverts clip = P (x, y, depth, 1), ndc = clip.xy / clip.w, for either projection.
    const Mat4 p = ProjectionMatrix();
    // w depends on depth alone, so it is known before x and y. Each row is then solved by itself:
    // ndcX * w = p(0, 0) * x + p(0, 2) * depth + p(0, 3). This relies on the projection not mixing
    // x and y.
    const float w = p(3, 2) * depth + p(3, 3);
    return {(ndcX * w - p(0, 2) * depth - p(0, 3)) / p(0, 0),
            (ndcY * w - p(1, 2) * depth - p(1, 3)) / p(1, 1), depth};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screenPoint) const {
    // Pixels map to -1..1: on a screen 800 wide, x = 0 gives -1, 400 gives 0 and 800 gives 1.
    const float ndcX = 2.0f * screenPoint.x / static_cast<float>(PixelWidth()) - 1.0f;
    const float ndcY = 2.0f * screenPoint.y / static_cast<float>(PixelHeight()) - 1.0f;
    const SceneNode& node = Node();
    return node.Position() + node.Rotation() * ViewPointAt(ndcX, ndcY, screenPoint.z);
}

Ray Camera::ScreenPointToRay(const Vec3& screenPixel) const {
    // The ray starts on the near plane, not at the camera, so nothing closer than that plane lies
    // on it.
    const Vec3 onNear = ScreenToWorldPoint(Vec3(screenPixel.x, screenPixel.y, m_near));
    if (m_orthographic) {
        return Ray{onNear, Node().Forward()};
    }
    const Vec3 direction = (onNear - Node().Position()).Normalized();
    // A zero direction would make a useless ray, so the camera's forward stands in for it.
    return Ray{onNear, direction == Vec3::Zero ? Node().Forward() : direction};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& worldPoint) const {
    const Vec3 view = WorldToCameraMatrix().MultiplyPoint3x4(worldPoint);
    const Vec4 clip = ProjectionMatrix() * Vec4(view, 1.0f);
    const float ndcX = clip.x / clip.w;
    const float ndcY = clip.y / clip.w;
    // z is the depth in view space, not the projected one, so the result can be passed to
    // ScreenToWorldPoint to get the point back.
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(PixelWidth()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(PixelHeight()), view.z};
}

// A visitor sees the quoted names, which differ from the members' own: m_near goes by
// "nearClipPlane".
void Camera::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "orthographic", m_orthographic);
    Field(visitor, "fieldOfView", m_fieldOfView);
    Field(visitor, "orthographicSize", m_orthographicSize);
    Field(visitor, "nearClipPlane", m_near);
    Field(visitor, "farClipPlane", m_far);
}

} // namespace platform
