// LevelSetter: a data asset (one, in resources/) mapping each kind of track block to its node
// template. Nothing in the game reads it yet.
// Relies on SingletonScriptableObject (foundation) and the BlockReferences table.
#pragma once

#include "foundation/singleton_scriptable_object.h"
#include "gameflow/block_references.h"
#include "platform/serialization/field_visitor.h"

namespace gameflow {

class LevelSetter : public foundation::SingletonScriptableObject<LevelSetter> {
    TUFT_DATA_ASSET(LevelSetter)
public:
    gameflow::BlockReferences BlockReferences;

    void VisitFields(platform::FieldVisitor& visitor) override {
        DataAsset::VisitFields(visitor);
        platform::Field(visitor, "BlockReferences", BlockReferences);
    }
};

} // namespace gameflow
