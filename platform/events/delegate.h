// The handler an event calls: an object pointer and a stub, two words compared as a pair.
//
// The stub is a function generated for one member function of one class (or for one free
// function), given as a template argument: `Delegate<void(int)>::Bind<&Screen::OnStep>(screen)`.
// Two delegates are the same handler exactly when they hold the same object and the same stub,
// which is how an event removes precisely what was added: the same method on two objects, or two
// methods on one object, are different handlers.
//
// Calling a delegate calls game code, so the stub calls through the engine's boundary
// (platform/core/game_code_boundary.h): an exception is logged as one "event handler" error line
// and swallowed. The stub also knows, from its class, how to name the handler in that line: the
// script's own description when the class is a `GameCodeTarget`, otherwise its demangled type
// name, or the function's name for a free function. Nothing of that is paid until something throws.
//
// The identity of a stub is its address. A linker that folds functions with identical code could
// merge the stubs of two member functions with identical bodies; those handlers then compare
// equal, which changes nothing observable since they do the same thing to the same object.
#pragma once

#include "platform/core/errors.h"
#include "platform/core/game_code_boundary.h"
#include "platform/core/type_name.h"
#include "platform/events/function_name.h"

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

namespace events_detail {

// Scalars travel to the handlers by value; anything else by reference, so that raising an event
// copies no argument and each handler taking one by value gets its own copy.
template <class T>
using HandlerParameter = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

template <class Member>
struct MemberFunctionClass {};

template <class Function, class Class>
struct MemberFunctionClass<Function Class::*> {
    using Type = Class;
};

// False, but only once instantiated: lets a primary template refuse its arguments with a message.
template <class>
inline constexpr bool DependentFalse = false;

template <auto Function>
inline constexpr bool IsFreeFunction = std::is_pointer_v<decltype(Function)>&&
    std::is_function_v<std::remove_pointer_t<decltype(Function)>>;

} // namespace events_detail

// The `what` of the error line logged when a handler throws.
inline constexpr std::string_view EventHandlerCallName = "event handler";

template <class Signature>
class Delegate {
    static_assert(events_detail::DependentFalse<Signature>,
                  "Delegate takes a signature of the form void(Args...)");
};

template <class... Args>
class Delegate<void(Args...)> {
    static_assert((!std::is_rvalue_reference_v<Args> && ...),
                  "a multicast argument cannot be moved into every handler: take it by value or "
                  "by reference");

public:
    using Stub = void (*)(const void* object, events_detail::HandlerParameter<Args>... args);

    // The pointer a member-function handler is bound to: to const when the member function can be
    // called on a const object, so that const member functions bind to const objects.
    template <auto Method>
    using ObjectPointer = std::conditional_t<
        std::is_invocable_v<
            decltype(Method),
            const typename events_detail::MemberFunctionClass<decltype(Method)>::Type*,
            events_detail::HandlerParameter<Args>...>,
        const typename events_detail::MemberFunctionClass<decltype(Method)>::Type*,
        typename events_detail::MemberFunctionClass<decltype(Method)>::Type*>;

    // An unbound delegate: calls nothing and equals no bound one.
    constexpr Delegate() = default;

    // `Method` of `object`. The object must outlive the binding (remove the handler before the
    // object goes away); a null object is refused with a MissingReferenceError.
    template <auto Method>
    requires std::is_member_function_pointer_v<decltype(Method)>
    static Delegate Bind(ObjectPointer<Method> object) {
        static_assert(std::is_invocable_v<decltype(Method), ObjectPointer<Method>,
                                          events_detail::HandlerParameter<Args>...>,
                      "the member function does not take the event's arguments");
        if (object == nullptr) {
            throw MissingReferenceError("an event handler was bound to a null object");
        }
        return Delegate(object, &MemberStub<Method>);
    }

    // The free (or static member) function `Function`.
    template <auto Function>
    requires events_detail::IsFreeFunction<Function>
    static constexpr Delegate Bind() {
        static_assert(
            std::is_invocable_v<decltype(Function), events_detail::HandlerParameter<Args>...>,
            "the function does not take the event's arguments");
        return Delegate(nullptr, &FreeStub<Function>);
    }

    explicit operator bool() const { return m_stub != nullptr; }
    const void* Object() const { return m_object; }

    // Calls the handler through the game-code boundary; an unbound delegate must not be called.
    void operator()(events_detail::HandlerParameter<Args>... args) const {
        m_stub(m_object, args...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.m_object == b.m_object && a.m_stub == b.m_stub;
    }

private:
    constexpr Delegate(const void* object, Stub stub) : m_object(object), m_stub(stub) {}

    template <class Class, class Call>
    static void CallGuarded(const Class* target, const Call& call) {
        if constexpr (std::is_convertible_v<const Class*, const GameCodeTarget*>) {
            GuardedCall(EventHandlerCallName, target, call);
        } else {
            try {
                call();
            } catch (...) {
                ReportGameCodeError(std::current_exception(), EventHandlerCallName,
                                    DemangledName<Class>());
            }
        }
    }

    template <auto Method>
    static void MemberStub(const void* object, events_detail::HandlerParameter<Args>... args) {
        // The object was bound through this very pointer type, so restoring it (and its
        // constness) is exact.
        const auto target = static_cast<ObjectPointer<Method>>(const_cast<void*>(object));
        CallGuarded(target, [&] { (target->*Method)(args...); });
    }

    template <auto Function>
    static void FreeStub(const void*, events_detail::HandlerParameter<Args>... args) {
        try {
            Function(args...);
        } catch (...) {
            ReportGameCodeError(std::current_exception(), EventHandlerCallName,
                                FunctionName<Function>());
        }
    }

    const void* m_object = nullptr;
    Stub m_stub = nullptr;
};

} // namespace platform
