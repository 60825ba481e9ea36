// MonoSingleton: the instance registers itself when its node is created; the accessor never
// searches or creates, and logs an error while nothing is registered. A later instance of the
// same type replaces the earlier one (which is not destroyed). The registration lives per engine.
#pragma once

#include "platform/log/log.h"
#include "platform/scene/engine.h"

#include <string>

namespace VexmorLibrary::Core {

template <class T>
class MonoSingleton : public platform::NodeScript {
public:
    // The registered instance; while none (never registered, or its node destroyed), logs
    // "<Type> is NULL" on every such read and returns none. A handle, so that a caller using a
    // none result fails with the engine's missing-reference error instead of a crash.
    static platform::Handle<T> Instance() {
        const platform::Handle<T>& instance = *_instance;
        if (!instance) {
            platform::Log::Error(std::string(T::kScriptName) + " is NULL");
        }
        return instance;
    }

    // True while nothing is registered; neither logs nor creates (the Singleton accessor's
    // counterpart), for code that also runs where no instance belongs, such as a menu scene
    // without a level.
    static bool IsInstanceNull() { return !*_instance; }

    // Not to be overridden: derived classes extend creation through Init.
    void OnCreate() final {
        _instance->Reset(static_cast<T*>(this));
        Init();
    }

protected:
    virtual void Init() {}

private:
    static inline platform::EngineLocal<platform::Handle<T>> _instance;
};

} // namespace VexmorLibrary::Core
