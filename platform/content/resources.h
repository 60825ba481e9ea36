// Loading data assets by type from the content's resources folder, for game code:
//
//     std::vector<GameConfig*> configs = platform::LoadAll<GameConfig>();      // all of resources/
//     std::vector<LevelData*> levels = platform::LoadAll<LevelData>("levels"); // resources/levels/
//
// Each file is loaded once and cached in the engine's assets (engine.Assets().All<T>() lists what
// is loaded); files holding other types are not loaded. A file that fails is reported once in the
// log and left out. Works on the current engine's content library.
// Relies on content_library.h.
#pragma once

#include "platform/content/content_library.h"

#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

// Every data asset of type T (or derived from it) under resources/`path`: a folder, searched
// through, or one file with or without ".json"; empty for the whole resources folder. In path
// order.
template <class T>
std::vector<T*> LoadAll(std::string_view path = "") {
    std::vector<T*> found;
    const std::vector<DataAsset*> assets =
        ContentLibrary::Current().LoadDataAssets(path, [](const DataAsset& asset) {
            if constexpr (std::is_same_v<T, DataAsset>) {
                return true;
            } else {
                return dynamic_cast<const T*>(&asset) != nullptr;
            }
        });
    found.reserve(assets.size());
    for (DataAsset* asset : assets) {
        found.push_back(dynamic_cast<T*>(asset));
    }
    return found;
}

} // namespace platform
