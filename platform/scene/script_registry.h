// Creates scripts by their registered type name, as content documents name them.
//
// The game registers its script types once at start-up (each subsystem has a registration
// function); the registry belongs to the engine, so nothing here is global.
#pragma once

#include "platform/events/named_events.h"
#include "platform/scene/node_script.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ScriptRegistry {
public:
    using Factory = std::unique_ptr<NodeScript> (*)();

    template <class T>
    void Register() {
        Add(ScriptTypeInfo::Of<T>(), [] {
            std::unique_ptr<NodeScript> script = std::make_unique<T>();
            return script;
        });
    }

    // A new script of the named type, not yet attached; nullptr for an unknown name.
    std::unique_ptr<NodeScript> Create(std::string_view typeName) const;
    bool Contains(std::string_view typeName) const;
    std::vector<std::string_view> Names() const;

    // The events content may name, of the registered types and of the scene.
    NamedEvents& Events() { return m_events; }
    const NamedEvents& Events() const { return m_events; }

private:
    struct Entry {
        const ScriptTypeInfo* type;
        Factory factory;
    };
    void Add(const ScriptTypeInfo& type, Factory factory);
    std::map<std::string, Entry, std::less<>> m_entries;
    NamedEvents m_events;
};

} // namespace platform
