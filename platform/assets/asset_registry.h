// The engine's asset registry: it owns every asset, those loaded from content (by path) and those
// made at run time.
//
// Assets are shared: every holder of a handle sees the same object, so a change to a shared
// material shows everywhere it is used.
//
// Lifetimes: an asset loaded from content stays for the life of the engine (a later scene reads
// it again from memory); an asset made at run time for an owner (a mesh or material instance a
// node made for itself) goes once its owner is gone, so a long session that loads scene after
// scene keeps only what the current scenes made. An asset made with no owner stays until it is
// destroyed. Memory of destroyed assets is released by Collect(), which the engine calls between
// passes, when no plain pointer to an asset is held.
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
    // A new asset made at run time, owned here until destroyed.
    template <class T, class... Args>
    T& Create(Args&&... args) {
        return Keep(std::make_unique<T>(std::forward<Args>(args)...), Handle<EngineObject>());
    }

    // A new asset made at run time for `owner` alone: destroyed by the first Collect() after
    // `owner` is.
    template <class T, class... Args>
    T& CreateFor(EngineObject& owner, Args&&... args) {
        return Keep(std::make_unique<T>(std::forward<Args>(args)...), Handle<EngineObject>(&owner));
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
        for (const Entry& entry : m_entries) {
            if (auto* t = dynamic_cast<T*>(entry.asset.get());
                t != nullptr && entry.asset->IsAlive()) {
                found.push_back(t);
            }
        }
        return found;
    }

    // Destroys the asset: handles to it read as none at once. Its memory is released by the next
    // Collect().
    void Destroy(Asset& asset);

    // Destroys every asset whose owner is gone, then releases the memory of every destroyed
    // asset. Returns how many assets it released. Only where nothing holds a plain pointer to an
    // asset: the engine calls it when a pass that destroyed something (a node, a script, a scene,
    // an asset) ends.
    std::size_t Collect();
    // Whether an asset was destroyed since the last Collect().
    bool HasDestroyed() const { return m_destroyedSinceCollect; }

    // Assets held, destroyed ones whose memory is not released yet included.
    std::size_t Count() const { return m_entries.size(); }
    // Assets alive (not destroyed).
    std::size_t LiveCount() const;

private:
    struct Entry {
        std::unique_ptr<Asset> asset;
        // Set for assets made for an owner; none once the owner is gone.
        Handle<EngineObject> owner;
        bool hasOwner = false;
    };

    template <class T>
    T& Keep(std::unique_ptr<T> asset, Handle<EngineObject> owner) {
        T& ref = *asset;
        const bool hasOwner = static_cast<bool>(owner);
        m_entries.push_back({std::move(asset), std::move(owner), hasOwner});
        return ref;
    }

    std::vector<Entry> m_entries;
    std::map<std::string, Asset*, std::less<>> m_byPath;
    bool m_destroyedSinceCollect = false;
};

} // namespace platform
