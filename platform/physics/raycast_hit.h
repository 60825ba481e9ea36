// `RaycastHit`: what a ray cast through the physics world reports about the closest hit.
// Relies on the engine math and handles; the collider and node are weak references.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace platform {

class Collider;
class SceneNode;

struct RaycastHit {
    // Where the ray met the surface, in world space.
    Vec3 point;
    // The unit surface normal at the point, in world space, on the side the ray came from.
    Vec3 normal;
    // World distance from the ray origin to the point.
    float distance = 0.0f;
    Handle<Collider> collider;
    Handle<SceneNode> node;
    // The hit triangle's number in the collision mesh's triangle list; -1 for boxes and spheres.
    int triangleIndex = -1;
    // The hit's weights of the triangle's three corners (mesh colliders; zero otherwise).
    Vec3 barycentricCoordinate;
    // The mesh's first texture coordinates interpolated at the hit; (0, 0) when the mesh has none
    // or the collider is no mesh.
    Vec2 textureCoord;
};

} // namespace platform
