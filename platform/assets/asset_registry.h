// The engine's asset registry: it owns every asset, those loaded from content (by path) and those
// made at run time, for the whole life of the engine or until an asset is destroyed.
//
// Assets are shared: every holder of a handle sees the same object, so a change to a shared
// material shows everywhere it is used.
#pragma once

#include "platform/assets/asset.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AssetRegistry {
public:
    // A new asset made at run time, owned here.
    template <class T, class... Args>
    T& Create(Args&&... args) {
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *asset;
        m_owned.push_back(std::move(asset));
        return ref;
    }

    // Takes ownership of an asset loaded from content under `path`; replaces nothing: a second
    // asset under a path already taken is refused (returns nullptr) and dropped.
    Asset* Add(std::string path, std::unique_ptr<Asset> asset);

    // The asset loaded under `path` if it is a T, else nullptr.
    template <class T>
    T* Find(std::string_view path) const {
        const auto it = m_byPath.find(path);
        return it != m_byPath.end() ? dynamic_cast<T*>(it->second) : nullptr;
    }

    // Every live asset of type T, in the order they were added.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> found;
        for (const auto& asset : m_owned) {
            if (auto* t = dynamic_cast<T*>(asset.get()); t != nullptr && asset->IsAlive()) {
                found.push_back(t);
            }
        }
        return found;
    }

    // Destroys the asset: handles to it read as none at once. Its memory is released when the
    // registry is.
    void Destroy(Asset& asset);

    std::size_t Count() const { return m_owned.size(); }

private:
    std::vector<std::unique_ptr<Asset>> m_owned;
    std::map<std::string, Asset*, std::less<>> m_byPath;
};

} // namespace platform
