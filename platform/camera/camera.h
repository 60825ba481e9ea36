// `Camera`: the component a node looks through - perspective or orthographic - and the
// conversions between screen pixels, rays and world points that every pointer tool relies on.
//
// The camera sits at its node's world position and looks along its node's +z, in the engine's
// left-handed, y-up space; its scale is ignored. Screen points are pixels from the bottom-left
// corner, y up, on the screen of the engine's input state, whose size also gives the aspect. The
// field of view is vertical, in degrees; the orthographic size is half the view's height in world
// units. A screen point's z is a distance along the camera's forward axis from the camera (the
// view depth); negative depths are behind it. Projection and view come from Mat4::Perspective /
// Orthographic / View, so what is converted here matches what is drawn. Relies on the scene,
// the engine math and the physics module's Ray.
#pragma once

#include "platform/math/mat4.h"
#include "platform/math/vec3.h"
#include "platform/physics/ray.h"
#include "platform/scene/node_script.h"

#include <string_view>

namespace platform {

class Camera final : public NodeScript {
    TUFT_SCRIPT(Camera)
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    // The enabled camera on an active node tagged "MainCamera", the first in scene order; nullptr
    // when there is none.
    static Camera* Main();

    bool Orthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float halfHeight) { m_orthographicSize = halfHeight; }
    float NearClipPlane() const { return m_near; }
    void SetNearClipPlane(float distance) { m_near = distance; }
    float FarClipPlane() const { return m_far; }
    void SetFarClipPlane(float distance) { m_far = distance; }

    // The screen the camera draws to, in pixels, and its width over its height.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Mat4 ProjectionMatrix() const;
    Mat4 WorldToCameraMatrix() const;

    // The ray from the near plane through a screen pixel (z is ignored), with a unit direction:
    // from the camera outwards (perspective), or along the camera's forward (orthographic).
    Ray ScreenPointToRay(const Vec3& screenPixel) const;
    // The world point under screen pixel (x, y) at view depth z.
    Vec3 ScreenToWorldPoint(const Vec3& screenPoint) const;
    // The screen pixel (x, y) of a world point and its view depth z. A point in the camera's own
    // plane has no perspective projection and comes out infinite.
    Vec3 WorldToScreenPoint(const Vec3& worldPoint) const;

    void OnEnabled() override;
    void OnDisabled() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    // The camera-space point at depth `depth` that projects to normalised device x, y.
    Vec3 ViewPointAt(float ndcX, float ndcY, float depth) const;

    bool m_orthographic = false;
    float m_fieldOfView = 60.0f;
    float m_orthographicSize = 5.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
};

} // namespace platform
