// CameraData: one framing of the camera rig, the value type of the rig's framing table. The hand
// node eases to Position and the rotator node to Rotation (Euler degrees), both over
// TweenDuration seconds. A plain serializable record; relies only on the math types.
#pragma once

#include "platform/math/vec3.h"
#include "platform/serialization/field_visitor.h"

namespace gameflow {

struct CameraData {
    platform::Vec3 Position{0.0f, 0.0f, 0.0f};
    platform::Vec3 Rotation{0.0f, 0.0f, 0.0f};
    float TweenDuration = 1.0f;

    void VisitFields(platform::FieldVisitor& visitor) {
        platform::Field(visitor, "Position", Position);
        platform::Field(visitor, "Rotation", Rotation);
        platform::Field(visitor, "TweenDuration", TweenDuration);
    }
};

} // namespace gameflow
