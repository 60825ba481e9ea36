// SingletonScriptableObject<T>: a data asset type with one instance, reached through a static
// accessor. The instance is the single loaded asset of type T, or, when none is loaded, the first
// one found in the content's resources folder. Once found it stays cached for the whole run; the
// cache lives per engine (EngineLocal), and a destroyed asset counts as none.
// Relies on DataAsset, the engine's asset registry and loading by type from resources/.
#pragma once

#include "platform/content/data_asset.h"
#include "platform/content/resources.h"
#include "platform/core/type_name.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/engine_local.h"

#include <string>
#include <vector>

namespace foundation {

template <class T>
class SingletonScriptableObject : public platform::DataAsset {
public:
    // The cached live asset; else the first loaded T (the resources folder is searched only when
    // none is loaded). Several: an error line and the first. None: an error line on every read
    // and a none handle, which fails with the engine's missing-reference error when used.
    static platform::Handle<T> Instance() {
        platform::Handle<T>& cached = *s_Instance;
        if (cached) {
            return cached;
        }
        std::vector<T*> found = platform::Engine::Current().Assets().All<T>();
        if (found.empty()) {
            found = platform::LoadAll<T>();
        }
        if (found.empty()) {
            platform::Log::Error(
                "[SingletonScriptableObject] Something is wrong. Can't find the object - " +
                platform::DemangledName<T>() + ". Make sure it's on the Resources folder.");
            return {};
        }
        if (found.front()->IsAlive()) {
            cached.Reset(found.front());
        }
        if (found.size() > 1) {
            platform::Log::Error(
                "[SingletonScriptableObject] You have more than 1 object of type - " +
                platform::DemangledName<T>() + ". Choosing first.");
        }
        return platform::Handle<T>(found.front());
    }

private:
    static inline platform::EngineLocal<platform::Handle<T>> s_Instance;
};

} // namespace foundation
