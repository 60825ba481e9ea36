/*
 * Sets single axes of a node's transform, resets it and walks down its children. Every axis setter
 * passes a small lambda to one of the Change templates, which reads the whole vector from the
 * node, lets the lambda alter one component and writes the whole vector back. The templates differ
 * only in the getter and setter they pair, and these must name the same space, or the untouched
 * axes would change too.
 */
#include "foundation/helpers/transform_extensions.h"

#include "platform/core/errors.h"

#include <string>

namespace VexmorLibrary {

namespace {

using platform::SceneNode;
using platform::Vec3;

// The change edits the vector in place through its reference; anything it returned would be
// ignored. For a node at (1, 2, 3), setPosX with 5 writes back (5, 2, 3).
template <class Change>
void ChangeWorldPosition(SceneNode& node, Change change) {
    Vec3 p = node.Position();
    change(p);
    node.SetPosition(p);
}
template <class Change>
void ChangeLocalPosition(SceneNode& node, Change change) {
    Vec3 p = node.LocalPosition();
    change(p);
    node.SetLocalPosition(p);
}
// Setting several axes in turn makes each call start from the angles the node reports at that
// moment, not from the values passed to earlier calls.
template <class Change>
void ChangeWorldAngles(SceneNode& node, Change change) {
    Vec3 e = node.EulerAngles();
    change(e);
    node.SetEulerAngles(e);
}
template <class Change>
void ChangeLocalAngles(SceneNode& node, Change change) {
    Vec3 e = node.LocalEulerAngles();
    change(e);
    node.SetLocalEulerAngles(e);
}
template <class Change>
void ChangeScale(SceneNode& node, Change change) {
    Vec3 s = node.LocalScale();
    change(s);
    node.SetLocalScale(s);
}

} // namespace

void TransformExtensions::setPosX(SceneNode& t, float x) {
    ChangeWorldPosition(t, [x](Vec3& v) { v.x = x; });
}
void TransformExtensions::setPosY(SceneNode& t, float y) {
    ChangeWorldPosition(t, [y](Vec3& v) { v.y = y; });
}
void TransformExtensions::setPosZ(SceneNode& t, float z) {
    ChangeWorldPosition(t, [z](Vec3& v) { v.z = z; });
}
void TransformExtensions::setPosLocX(SceneNode& t, float x) {
    ChangeLocalPosition(t, [x](Vec3& v) { v.x = x; });
}
void TransformExtensions::setPosLocY(SceneNode& t, float y) {
    ChangeLocalPosition(t, [y](Vec3& v) { v.y = y; });
}
void TransformExtensions::setPosLocZ(SceneNode& t, float z) {
    ChangeLocalPosition(t, [z](Vec3& v) { v.z = z; });
}
void TransformExtensions::setRotX(SceneNode& t, float x) {
    ChangeWorldAngles(t, [x](Vec3& v) { v.x = x; });
}
void TransformExtensions::setRotY(SceneNode& t, float y) {
    ChangeWorldAngles(t, [y](Vec3& v) { v.y = y; });
}
void TransformExtensions::setRotZ(SceneNode& t, float z) {
    ChangeWorldAngles(t, [z](Vec3& v) { v.z = z; });
}
void TransformExtensions::setRotLocX(SceneNode& t, float x) {
    ChangeLocalAngles(t, [x](Vec3& v) { v.x = x; });
}
void TransformExtensions::setRotLocY(SceneNode& t, float y) {
    ChangeLocalAngles(t, [y](Vec3& v) { v.y = y; });
}
void TransformExtensions::setRotLocZ(SceneNode& t, float z) {
    ChangeLocalAngles(t, [z](Vec3& v) { v.z = z; });
}
void TransformExtensions::setScaleX(SceneNode& t, float x) {
    ChangeScale(t, [x](Vec3& v) { v.x = x; });
}
void TransformExtensions::setScaleY(SceneNode& t, float y) {
    ChangeScale(t, [y](Vec3& v) { v.y = y; });
}
void TransformExtensions::setScaleZ(SceneNode& t, float z) {
    ChangeScale(t, [z](Vec3& v) { v.z = z; });
}

// The spaces are mixed: under an unrotated, unscaled parent at (10, 0, 0) the node ends at the
// world origin, so its local position becomes (-10, 0, 0), while its rotation and scale match the
// parent's.
void TransformExtensions::ResetTransformation(SceneNode& target) {
    target.SetPosition(Vec3::Zero);
    target.SetLocalRotation(platform::Quat::Identity);
    target.SetLocalScale(Vec3::One);
}

SceneNode& TransformExtensions::GetChild(SceneNode& trans, std::span<const int> childrenIndex) {
    SceneNode* current = &trans;
    for (const int index : childrenIndex) {
        // Checked before the cast, since -1 as an unsigned size would turn into a huge index. The
        // message names the node reached so far, not the start node.
        if (index < 0) {
            throw platform::IndexOutOfRangeError("child index " + std::to_string(index) + " of " +
                                                 current->Path());
        }
        // Each step goes one level down: the path {2, 0} leads to the third child, then to that
        // child's first child.
        current = &current->Child(static_cast<std::size_t>(index));
    }
    return *current;
}

} // namespace VexmorLibrary
