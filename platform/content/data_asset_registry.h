// Creates data assets by their registered type name, as the files under resources/ name them: the
// data-asset counterpart of the script registry. The game registers its types once at start-up;
// the registry belongs to the engine's content library, so nothing here is global.
// Relies on data_asset.h.
#pragma once

#include "platform/content/data_asset.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DataAssetRegistry {
public:
    using Factory = std::unique_ptr<DataAsset> (*)();

    // Registering a name again replaces its type.
    template <DataAssetType T>
    void Register() {
        Add(T::kDataAssetName, [] {
            std::unique_ptr<DataAsset> asset = std::make_unique<T>();
            return asset;
        });
    }

    // A new data asset of the named type with its default field values; nullptr for an unknown
    // name.
    std::unique_ptr<DataAsset> Create(std::string_view typeName) const;
    bool Contains(std::string_view typeName) const;
    std::vector<std::string_view> Names() const;

private:
    void Add(std::string_view name, Factory factory);
    std::map<std::string, Factory, std::less<>> m_factories;
};

} // namespace platform
