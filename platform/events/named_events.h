// Events that content names: a script type's events ("OnClick" of a button) and the scene's own
// (the game's static events, "GameManager.OnLevelComplete"), registered once by name with the
// script types, so that a script written for any event - a sound cue - can be pointed at one by
// a document: {"eventSource": {"ref": 12}, "eventName": "OnClick"}.
//
// A listener hears a raise without its arguments (EventListener::OnNamedEvent). It is added to
// and removed from the real event by identity like any handler (event.h), so listening costs a
// raise nothing beyond the call. Names are looked up when a listener starts and stops listening,
// never while raising. An event of a type is found for objects of that type and of types derived
// from it.
// Relies on event.h and EngineObject.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/events/event.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class EventListener {
public:
    // Called on every raise of an event the listener was added to.
    virtual void OnNamedEvent() = 0;

    // The handler added to an event of any signature.
    template <class... Args>
    void Hear(Args... /*ignored*/) {
        OnNamedEvent();
    }

protected:
    EventListener() = default;
    EventListener(const EventListener&) = default;
    EventListener& operator=(const EventListener&) = default;
    ~EventListener() = default;
};

class NamedEvents {
public:
    // The event `name` of every T: `event(t)` returns a reference to it.
    //     events.Add<PushButton>("OnClick", [](PushButton& b) -> auto& { return b.OnClick(); });
    template <class T, class Accessor>
    void Add(std::string name, Accessor event) {
        static_assert(std::is_base_of_v<EngineObject, T>, "events are named on engine objects");
        m_entries.push_back({std::move(name), false,
                             [event](EngineObject* owner, EventListener& listener, bool add) {
                                 T* typed = dynamic_cast<T*>(owner);
                                 if (typed == nullptr) {
                                     return false;
                                 }
                                 Link(event(*typed), listener, add);
                                 return true;
                             }});
    }

    // The scene-wide event `name`: `event()` returns a reference to it.
    template <class Accessor>
    void AddSceneEvent(std::string name, Accessor event) {
        m_entries.push_back({std::move(name), true,
                             [event](EngineObject* owner, EventListener& listener, bool add) {
                                 if (owner != nullptr) {
                                     return false;
                                 }
                                 Link(event(), listener, add);
                                 return true;
                             }});
    }

    // Adds `listener` to the event `name` of `owner` (nullptr: of the scene); false when there is
    // no such event.
    bool Listen(std::string_view name, EngineObject* owner, EventListener& listener) const {
        return Apply(name, owner, listener, true);
    }
    // Removes what Listen added; false when there is no such event.
    bool StopListening(std::string_view name, EngineObject* owner, EventListener& listener) const {
        return Apply(name, owner, listener, false);
    }

    // The names of the events of `owner` (nullptr: of the scene), in registration order, for
    // the message that refuses an unknown one.
    std::vector<std::string> NamesFor(EngineObject* owner) const {
        std::vector<std::string> names;
        for (const Entry& entry : m_entries) {
            if (entry.scene == (owner == nullptr) &&
                (owner == nullptr || entry.link(owner, Probe(), false))) {
                names.push_back(entry.name);
            }
        }
        return names;
    }

private:
    struct Entry {
        std::string name;
        bool scene;
        std::function<bool(EngineObject*, EventListener&, bool)> link;
    };

    template <class... Args>
    static void Link(Event<void(Args...)>& event, EventListener& listener, bool add) {
        if (add) {
            event.template Add<&EventListener::template Hear<Args...>>(&listener);
        } else {
            event.template Remove<&EventListener::template Hear<Args...>>(&listener);
        }
    }

    // A listener never added anywhere: removing it from an event tests the event's type and
    // changes nothing.
    static EventListener& Probe() {
        struct Nobody final : EventListener {
            void OnNamedEvent() override {}
        };
        static Nobody nobody;
        return nobody;
    }

    bool Apply(std::string_view name, EngineObject* owner, EventListener& listener,
               bool add) const {
        for (const Entry& entry : m_entries) {
            if (entry.name == name && entry.link(owner, listener, add)) {
                return true;
            }
        }
        return false;
    }

    std::vector<Entry> m_entries;
};

} // namespace platform
