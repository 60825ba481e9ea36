// Delegate identity (what Event::Remove relies on) and the game-code boundary of its call.
#include "platform/core/errors.h"
#include "platform/core/type_name.h"
#include "platform/events/delegate.h"
#include "platform/log/log.h"
#include "tests/platform/events/test_handlers.h"

#include <gtest/gtest.h>
#include <string>

namespace platform {
namespace {

using namespace event_test_handlers;
using Handler = Delegate<void(Trace&)>;

// Pins down when two delegates count as equal, what a call reaches, and what happens when the
// called function throws. Handlers are made with Bind, which takes the function as a template
// argument and, for a member function, the object as a pointer. Equality needs both parts to
// match, so the cases vary one at a time. The calls are checked through the Trace that the
// handlers append to, and failures through a logger installed for each case.
TEST(Delegate, IdentityIsTheObjectAndTheFunctionTogether) {
    Recorder a{"a", {}};
    Recorder b{"b", {}};
    // The same object seen through a const reference. Binding a const method through either access
    // must give equal delegates, or a handler added through one could not be removed through the
    // other.
    const Recorder& constA = a;
    struct Case {
        const char* name;
        Handler lhs;
        Handler rhs;
        bool same;
    };
    const Case cases[] = {
        {"same object, same method", Handler::Bind<&Recorder::A>(&a),
         Handler::Bind<&Recorder::A>(&a), true},
        {"same method, two objects", Handler::Bind<&Recorder::A>(&a),
         Handler::Bind<&Recorder::A>(&b), false},
        {"same object, two methods", Handler::Bind<&Recorder::A>(&a),
         Handler::Bind<&Recorder::B>(&a), false},
        {"const method, const and mutable access", Handler::Bind<&Recorder::Inspect>(&constA),
         Handler::Bind<&Recorder::Inspect>(&a), true},
        {"same free function", Handler::Bind<&FreeA>(), Handler::Bind<&FreeA>(), true},
        {"two free functions", Handler::Bind<&FreeA>(), Handler::Bind<&FreeB>(), false},
        {"static member function", Handler::Bind<&Recorder::Static>(),
         Handler::Bind<&Recorder::Static>(), true},
        {"free function and member", Handler::Bind<&FreeA>(), Handler::Bind<&Recorder::A>(&a),
         false},
        {"unbound and bound", Handler(), Handler::Bind<&FreeA>(), false},
        {"two unbound", Handler(), Handler(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.lhs == c.rhs, c.same);
        // Compared in both directions, so that an unbound or object-less side gives the same
        // answer on the left and on the right.
        EXPECT_EQ(c.rhs == c.lhs, c.same);
    }
}

TEST(Delegate, CallsTheBoundFunctionOnTheBoundObject) {
    Recorder a{"a", {}};
    Recorder b{"b", {}};
    Trace trace;
    // Mixes two objects, a const method and a free function in one array: the delegate type
    // depends on the signature, not on what is bound.
    const Handler handlers[] = {Handler::Bind<&Recorder::B>(&b), Handler::Bind<&Recorder::A>(&a),
                                Handler::Bind<&Recorder::Inspect>(&a), Handler::Bind<&FreeA>()};
    for (const Handler& handler : handlers) {
        handler(trace);
    }
    EXPECT_EQ(trace, (Trace{"b.B", "a.A", "a.Inspect", "FreeA"}));
    // Object gives back the address that was bound, which is the part of the identity that tells a
    // from b.
    EXPECT_EQ(Handler::Bind<&Recorder::A>(&a).Object(), &a);
    EXPECT_FALSE(Handler());
}

TEST(Delegate, RefusesANullObject) {
    Recorder* none = nullptr;
    // The refusal comes at binding time, before there is a delegate that could be called.
    EXPECT_THROW(Handler::Bind<&Recorder::A>(none), MissingReferenceError);
}

// The log line describes the handler differently for each kind: a plain object by its type name, a
// script by its own description with its node, and a free function by its qualified name.
TEST(Delegate, AnExceptionIsLoggedOnceNamingTheHandler) {
    Recorder recorder{"r", {}};
    TitleScreen screen;
    struct Case {
        const char* name;
        Handler handler;
        std::string line;
    };
    const Case cases[] = {
        {"plain object: its type", Handler::Bind<&Recorder::Throws>(&recorder),
         "Error: boom (in event handler of " + DemangledName<Recorder>() + ")"},
        {"script: its own description", Handler::Bind<&TitleScreen::Throws>(&screen),
         "Error: screen boom (in event handler of TitleScreen on node 'UI/Title')"},
        {"free function: its name", Handler::Bind<&FreeThrows>(),
         "Error: free boom (in event handler of platform::event_test_handlers::FreeThrows)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new logger and capture for each case, so the count of one entry below belongs to this
        // call alone.
        Logger logger;
        LogCapture capture;
        logger.AddSink(&capture);
        // The delegate is given no logger, so its error goes to the current one, which has to be
        // replaced before the call.
        ScopedCurrentLogger useLogger(logger);
        Trace trace;
        // The exception ends inside the delegate's call. The caller sees a normal return, and the
        // log line is the trace of what went wrong.
        EXPECT_NO_THROW(c.handler(trace));
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(capture.Entries()[0].text, c.line);
    }
}

} // namespace
} // namespace platform
