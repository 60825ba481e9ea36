// MeshLevel: the authored data of one level (one letter-shaped creature): the start and target
// shapes of the tufted surface, the letter's outline, the reference picture, the item indices the
// level counts as correct, and the surface vertices the shaping works on. One record per level,
// in the step manager's level table (MeshLevelDict, keyed by level number).
// Relies on the mesh and sprite assets and the field declarations.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/media/sprite.h"
#include "platform/mesh/mesh.h"
#include "platform/serialization/field_visitor.h"

#include <vector>

namespace gameflow {

struct MeshLevel {
    // Target shape of the tufted surface (the shaped letter).
    platform::Handle<platform::Mesh> GrassAndPushed;
    // Starting shape of the tufted surface.
    platform::Handle<platform::Mesh> Grass;
    platform::Handle<platform::Sprite> OutlineLetter;
    // The picture the player must match.
    platform::Handle<platform::Sprite> ReferenceImage;
    int CorrectColor = 0;
    int CorrectEye = 0;
    int CorrectMouth = 0;
    // Indices of the surface vertices whose target differs from the start.
    std::vector<int> m_VerticesToModifyIndex;

    void VisitFields(platform::FieldVisitor& visitor) {
        platform::Field(visitor, "GrassAndPushed", GrassAndPushed);
        platform::Field(visitor, "Grass", Grass);
        platform::Field(visitor, "OutlineLetter", OutlineLetter);
        platform::Field(visitor, "ReferenceImage", ReferenceImage);
        platform::Field(visitor, "CorrectColor", CorrectColor);
        platform::Field(visitor, "CorrectEye", CorrectEye);
        platform::Field(visitor, "CorrectMouth", CorrectMouth);
        platform::Field(visitor, "m_VerticesToModifyIndex", m_VerticesToModifyIndex);
    }
};

} // namespace gameflow
