// Multicast events: `Event<void(Args...)>` calls every handler added to it, in the order added.
//
// Handlers are delegates (delegate.h) added and removed by identity:
//     OnStepUpdate.Add<&Screen::OnStepUpdate>(this);     // in OnEnable
//     OnStepUpdate.Remove<&Screen::OnStepUpdate>(this);  // in OnDisable
//     OnQuit.Add<&SaveAll>();
// The semantics are those the game's scripts were written for: adding a handler that is already
// there adds it again (it is then called twice per raise), removing takes out the last occurrence,
// and removing a handler that is not there does nothing.
//
// A raise visits the handlers present when it began. A handler added meanwhile waits for the next
// raise; a handler removed meanwhile, and not reached yet, is not called, because it is usually
// removed by an object that is going away. Handlers may remove themselves or others, add others,
// and raise the same event again. To keep raising free of allocation, removals during a raise
// leave a tombstone that the outermost raise sweeps away when it ends.
//
// An exception thrown by a handler is logged by the delegate's boundary and the raise goes on with
// the next handler. Events belong to the main thread; nothing here is synchronised. An event must
// outlive its raises: destroying or moving it from one of its own handlers is not supported.
#pragma once

#include "platform/core/errors.h"
#include "platform/events/delegate.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform {

// Selects the constructor of an event that holds one empty handler from the start, the form of the
// game's static events, which are never empty: `Event<void(int)> OnStepUpdate{WithEmptyHandler};`
struct WithEmptyHandlerTag {
    explicit constexpr WithEmptyHandlerTag() = default;
};
inline constexpr WithEmptyHandlerTag WithEmptyHandler{};

template <class Signature>
class Event {
    static_assert(events_detail::DependentFalse<Signature>,
                  "Event takes a signature of the form void(Args...)");
};

template <class... Args>
class Event<void(Args...)> {
public:
    using Handler = Delegate<void(Args...)>;
    template <auto Method>
    using ObjectPointer = typename Handler::template ObjectPointer<Method>;

    Event() = default;
    // The empty handler counts in Count() and stays through Remove and Clear; raising it does
    // nothing.
    explicit Event(WithEmptyHandlerTag) : m_hasEmptyHandler(true) {}

    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&& other) noexcept { TakeFrom(other); }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            TakeFrom(other);
        }
        return *this;
    }
    ~Event() = default;

    // Appends `Method` of `object`; a null object is refused with a MissingReferenceError.
    template <auto Method>
    requires std::is_member_function_pointer_v<decltype(Method)>
    void Add(ObjectPointer<Method> object) { Add(Handler::template Bind<Method>(object)); }
    // Appends the free (or static member) function `Function`.
    template <auto Function>
    requires events_detail::IsFreeFunction<Function>
    void Add() { Add(Handler::template Bind<Function>()); }
    // Appends a bound delegate; an unbound one is refused with a MissingReferenceError.
    void Add(Handler handler) {
        if (!handler) {
            throw MissingReferenceError("an unbound handler was added to an event");
        }
        m_handlers.push_back(handler);
        ++m_liveCount;
    }

    // Removes the last occurrence of the handler; returns whether there was one.
    template <auto Method>
    requires std::is_member_function_pointer_v<decltype(Method)>
    bool Remove(ObjectPointer<Method> object) {
        return Remove(Handler::template Bind<Method>(object));
    }
    template <auto Function>
    requires events_detail::IsFreeFunction<Function>
    bool Remove() { return Remove(Handler::template Bind<Function>()); }
    bool Remove(Handler handler) {
        if (!handler) {
            return false; // an unbound handler is never added; it must not match a tombstone
        }
        for (std::size_t i = m_handlers.size(); i-- > 0;) {
            if (m_handlers[i] == handler) {
                EraseAt(i);
                return true;
            }
        }
        return false;
    }

    // Removes every added handler (an event created with the empty handler keeps it).
    void Clear() {
        if (m_raiseDepth == 0) {
            m_handlers.clear();
        } else {
            std::fill(m_handlers.begin(), m_handlers.end(), Handler());
            m_hasTombstones = true;
        }
        m_liveCount = 0;
    }

    // Calls each handler present now, in the order added.
    void Raise(events_detail::HandlerParameter<Args>... args) {
        const std::size_t snapshot = m_handlers.size();
        if (snapshot == 0) {
            return;
        }
        RaiseScope scope(*this);
        // Entries appended during the raise lie beyond the snapshot. The size is checked too, so
        // that the raise of an event a handler moved from stops rather than reads past the end.
        for (std::size_t i = 0; i < snapshot && i < m_handlers.size(); ++i) {
            // A copy: a handler that adds may reallocate the storage under the reference.
            const Handler handler = m_handlers[i];
            if (handler) {
                handler(args...);
            }
        }
    }

    std::size_t Count() const { return m_liveCount + (m_hasEmptyHandler ? 1 : 0); }
    bool Empty() const { return Count() == 0; }

private:
    // Counts nested raises and sweeps the tombstones when the outermost one ends, even if a
    // logging failure unwinds through it.
    class RaiseScope {
    public:
        explicit RaiseScope(Event& event) : m_event(event) { ++m_event.m_raiseDepth; }
        ~RaiseScope() {
            if (--m_event.m_raiseDepth == 0 && m_event.m_hasTombstones) {
                m_event.SweepTombstones();
            }
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;

    private:
        Event& m_event;
    };

    void EraseAt(std::size_t index) {
        if (m_raiseDepth == 0) {
            m_handlers.erase(m_handlers.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            // Erasing would shift entries under the running raise's index.
            m_handlers[index] = Handler();
            m_hasTombstones = true;
        }
        --m_liveCount;
    }

    void SweepTombstones() {
        m_handlers.erase(std::remove(m_handlers.begin(), m_handlers.end(), Handler()),
                         m_handlers.end());
        m_hasTombstones = false;
    }

    // The raise depth stays with each object: it counts the raises running on that object.
    void TakeFrom(Event& other) {
        m_handlers = std::move(other.m_handlers);
        other.m_handlers.clear();
        m_liveCount = other.m_liveCount;
        m_hasTombstones = other.m_hasTombstones;
        m_hasEmptyHandler = other.m_hasEmptyHandler;
        other.m_liveCount = 0;
        other.m_hasTombstones = false;
        if (m_hasTombstones) {
            SweepTombstones();
        }
    }

    std::vector<Handler> m_handlers; // in the order added; unbound entries are tombstones
    std::size_t m_liveCount = 0;     // entries that are not tombstones
    unsigned m_raiseDepth = 0;
    bool m_hasTombstones = false;
    bool m_hasEmptyHandler = false;
};

} // namespace platform
