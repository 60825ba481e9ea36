// `DataAsset`: the base of serialized data objects that live as assets rather than on nodes (game
// configuration, level tables). Each type names itself with TUFT_DATA_ASSET(Type) and declares its
// stored fields once, in VisitFields, like a script:
//
//     class GameConfig : public platform::DataAsset {
//         TUFT_DATA_ASSET(GameConfig)
//     public:
//         void VisitFields(platform::FieldVisitor& v) override {
//             DataAsset::VisitFields(v);
//             Field(v, "GameSettings", GameSettings);
//         }
//         GameSettingsRecord GameSettings;
//     };
//
// In content, a data asset is one JSON file under resources/ naming its type and its fields:
//     { "type": "GameConfig", "fields": { "GameSettings": { } } }
// (vectors as arrays, references as {"asset": path}, unknown fields refused). Types are created by
// name through the DataAssetRegistry of the content library.
// Relies on the asset base and the field declarations.
#pragma once

#include "platform/assets/asset.h"
#include "platform/serialization/field_visitor.h"

#include <concepts>
#include <string_view>
#include <type_traits>

namespace platform {

class DataAsset : public Asset {
public:
    // The registered type name, e.g. "GameConfig".
    virtual std::string_view TypeName() const = 0;
    std::string_view KindName() const override { return TypeName(); }

    // Stored fields, declared once per type; derived types call their base's first.
    virtual void VisitFields(FieldVisitor& /*visitor*/) {}
};

// Declares a data asset type's registered name inside its class body.
#define TUFT_DATA_ASSET(Type)                                                                      \
public:                                                                                            \
    static constexpr std::string_view kDataAssetName = #Type;                                      \
    std::string_view TypeName() const override {                                                   \
        return kDataAssetName;                                                                     \
    }                                                                                              \
                                                                                                   \
private:

template <class T>
concept DataAssetType = std::is_base_of_v<DataAsset, T> && requires {
    { T::kDataAssetName } -> std::convertible_to<std::string_view>;
};

} // namespace platform
