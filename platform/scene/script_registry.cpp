/*
 * Keeps a map from script type names to a type description and a factory, and builds scripts from
 * it by name. An unknown name yields null, so the caller decides whether that is an error.
 */
#include "platform/scene/script_registry.h"

namespace platform {

// Adding a name again replaces its entry. The address of `type` is kept, so it must outlive the
// registry.
void ScriptRegistry::Add(const ScriptTypeInfo& type, Factory factory) {
    m_entries[std::string(type.name)] = Entry{&type, factory};
}

std::unique_ptr<NodeScript> ScriptRegistry::Create(std::string_view typeName) const {
    const auto it = m_entries.find(typeName);
    if (it == m_entries.end()) {
        return nullptr;
    }
    std::unique_ptr<NodeScript> script = it->second.factory();
    // Set after construction, so the script's constructor cannot rely on it.
    script->m_type = it->second.type;
    return script;
}

bool ScriptRegistry::Contains(std::string_view typeName) const {
    return m_entries.find(typeName) != m_entries.end();
}

std::vector<std::string_view> ScriptRegistry::Names() const {
    std::vector<std::string_view> names;
    names.reserve(m_entries.size());
    for (const auto& [name, entry] : m_entries) {
        names.push_back(name);
    }
    return names;
}

} // namespace platform
