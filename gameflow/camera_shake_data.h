// CameraShakeData: the parameters of the camera rig's timed shake (camera_manager.h). The
// amplitude of each frame is EaseCurve(fraction of shake time remaining) times the magnitude, so
// the curve runs from the start of the shake at 1 to its end at 0. A plain serializable record.
//
// EaseCurve is authored; left unauthored it is the straight line from (0, 0) to (1, 1), so an
// unauthored shake fades out linearly instead of never moving (an empty curve reads 0).
#pragma once

#include "platform/math/vec3.h"
#include "platform/media/curve.h"
#include "platform/serialization/field_visitor.h"

namespace gameflow {

struct CameraShakeData {
    float Delay = 0.0f;
    float PositionMagnitude = 0.1f;
    float RotationMagnitude = 5.0f;
    float Durration = 0.2f; // spelled so
    bool ShakeRotation = false;
    bool ShakePosition = true;
    platform::Vec3 PositionAxis{1.0f, 1.0f, 0.0f};
    platform::Vec3 RotationAxis{1.0f, 1.0f, 1.0f};
    platform::Curve EaseCurve = platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void VisitFields(platform::FieldVisitor& visitor) {
        platform::Field(visitor, "Delay", Delay);
        platform::Field(visitor, "PositionMagnitude", PositionMagnitude);
        platform::Field(visitor, "RotationMagnitude", RotationMagnitude);
        platform::Field(visitor, "Durration", Durration);
        platform::Field(visitor, "ShakeRotation", ShakeRotation);
        platform::Field(visitor, "ShakePosition", ShakePosition);
        platform::Field(visitor, "PositionAxis", PositionAxis);
        platform::Field(visitor, "RotationAxis", RotationAxis);
        platform::Field(visitor, "EaseCurve", EaseCurve);
    }
};

} // namespace gameflow
