// GameConfig: the game's configuration data asset (one, in resources/), holding the game settings
// record. Nothing in the game reads it yet; it is where tuning shared by every level belongs.
// Relies on SingletonScriptableObject (foundation).
#pragma once

#include "foundation/singleton_scriptable_object.h"
#include "platform/serialization/field_visitor.h"

namespace gameflow {

// The settings shared by every level; no settings are defined yet.
struct GameSettings {
    void VisitFields(platform::FieldVisitor& /*visitor*/) {}
};

class GameConfig : public foundation::SingletonScriptableObject<GameConfig> {
    TUFT_DATA_ASSET(GameConfig)
public:
    gameflow::GameSettings GameSettings;

    void VisitFields(platform::FieldVisitor& visitor) override {
        DataAsset::VisitFields(visitor);
        platform::Field(visitor, "GameSettings", GameSettings);
    }
};

} // namespace gameflow
