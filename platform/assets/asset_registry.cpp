#include "platform/assets/asset_registry.h"

namespace platform {

Asset* AssetRegistry::Add(std::string path, std::unique_ptr<Asset> asset) {
    if (!asset || m_byPath.find(path) != m_byPath.end()) {
        return nullptr;
    }
    asset->m_path = path;
    Asset* raw = asset.get();
    m_byPath.emplace(std::move(path), raw);
    m_owned.push_back(std::move(asset));
    return raw;
}

void AssetRegistry::Destroy(Asset& asset) {
    if (!asset.IsAlive()) {
        return;
    }
    // Keep the memory (a pass may still hold a plain pointer this frame); the handles go none.
    asset.Destroy();
    if (!asset.Path().empty()) {
        m_byPath.erase(asset.Path());
    }
}

} // namespace platform
