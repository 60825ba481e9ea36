// Shader declarations and the per-engine name registry.
#include "platform/media/shader.h"

#include "platform/assets/asset_registry.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/engine_local.h"

namespace platform {

namespace {
EngineLocal<ShaderRegistry> s_registry;
} // namespace

void Shader::DeclareProperty(std::string name, MaterialValue defaultValue) {
    m_declared.insert_or_assign(std::move(name), std::move(defaultValue));
}

bool Shader::DeclaresProperty(std::string_view name) const {
    // The map's std::less<> lets it search by string_view without building a string.
    return m_declared.find(name) != m_declared.end();
}

const MaterialValue* Shader::DefaultOf(std::string_view name) const {
    const auto it = m_declared.find(name);
    // Points into the map, so it stays valid while other properties are declared. Declaring the
    // same name again changes the value it points to.
    return it != m_declared.end() ? &it->second : nullptr;
}

Handle<Shader> Shader::Find(std::string_view name) {
    return ShaderRegistry::Current().Find(name);
}

ShaderRegistry& ShaderRegistry::Current() {
    return s_registry.Get();
}

Shader& ShaderRegistry::Register(AssetRegistry& assets, std::string name) {
    // A name whose handle has gone empty counts as unregistered and gets a new shader. When a live
    // one is found, `assets` is not used, so the result may belong to another registry.
    if (const auto it = m_byName.find(name); it != m_byName.end() && it->second) {
        return *it->second;
    }
    // The name is copied here because the next line moves it into the map.
    Shader& shader = assets.Create<Shader>(name);
    m_byName.insert_or_assign(std::move(name), Handle<Shader>(&shader));
    return shader;
}

Shader& ShaderRegistry::Register(std::string name) {
    return Register(Engine::Current().Assets(), std::move(name));
}

Handle<Shader> ShaderRegistry::TryFind(std::string_view name) const {
    const auto it = m_byName.find(name);
    return it != m_byName.end() ? it->second : Handle<Shader>();
}

Handle<Shader> ShaderRegistry::Find(std::string_view name) const {
    Handle<Shader> found = TryFind(name);
    // Tests the handle rather than the map entry, so an unknown name and an entry with an empty
    // handle both warn.
    if (!found) {
        Log::Warning("Shader not found: '" + std::string(name) + "'");
    }
    return found;
}

} // namespace platform
