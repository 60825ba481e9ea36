/*
 * Looks up factories by name in one ordered map that Add fills, so Create builds a new object on
 * each call and Names comes out sorted.
 */
#include "platform/content/data_asset_registry.h"

namespace platform {

std::unique_ptr<DataAsset> DataAssetRegistry::Create(std::string_view typeName) const {
    const auto it = m_factories.find(typeName);
    return it != m_factories.end() ? it->second() : nullptr;
}

bool DataAssetRegistry::Contains(std::string_view typeName) const {
    return m_factories.find(typeName) != m_factories.end();
}

// The views point into the map's own keys, so they must not outlive the registry.
std::vector<std::string_view> DataAssetRegistry::Names() const {
    std::vector<std::string_view> names;
    names.reserve(m_factories.size());
    for (const auto& entry : m_factories) {
        names.push_back(entry.first);
    }
    return names;
}

void DataAssetRegistry::Add(std::string_view name, Factory factory) {
    m_factories.insert_or_assign(std::string(name), factory);
}

} // namespace platform
