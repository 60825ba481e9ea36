/*
 * The entries own the assets, while the path map holds plain pointers for lookup. Removal takes
 * two steps: Destroy() marks an asset dead and frees its path, and Collect() later drops the entry
 * and its memory.
 */
#include "platform/assets/asset_registry.h"

#include <algorithm>

namespace platform {

Asset* AssetRegistry::Add(std::string path, std::unique_ptr<Asset> asset) {
    if (!asset || m_byPath.find(path) != m_byPath.end()) {
        return nullptr;
    }
    asset->m_path = path;
    Asset* raw = asset.get();
    m_byPath.emplace(std::move(path), raw);
    m_entries.push_back({std::move(asset), Handle<EngineObject>(), false});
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
    m_destroyedSinceCollect = true;
}

std::size_t AssetRegistry::Collect() {
    const std::size_t before = m_entries.size();
    const auto released = std::remove_if(m_entries.begin(), m_entries.end(), [&](Entry& entry) {
        // hasOwner tells an owner that is gone from one that never existed, as the handle is empty
        // in both cases. Destroy() leaves m_entries alone, so the sweep's iterators stay valid.
        if (entry.hasOwner && !entry.owner && entry.asset->IsAlive()) {
            Destroy(*entry.asset);
        }
        return !entry.asset->IsAlive();
    });
    m_entries.erase(released, m_entries.end());
    // Cleared after the sweep, since Destroy() may have set it again there.
    m_destroyedSinceCollect = false;
    return before - m_entries.size();
}

std::size_t AssetRegistry::LiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.asset->IsAlive(); }));
}

} // namespace platform
