// Multicast semantics of Event: order, identity, duplicates, changes made while raising, the
// empty-handler form and exceptions thrown by handlers.
#include "platform/core/errors.h"
#include "platform/core/type_name.h"
#include "platform/events/event.h"
#include "platform/log/log.h"
#include "tests/platform/events/test_handlers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

using namespace event_test_handlers;
using TraceEvent = Event<void(Trace&)>;

// Checks what an Event does with its list of handlers: calling in order, removing by identity, and
// staying correct when handlers change the list in the middle of a raise. Handlers append their
// name to a Trace passed by reference, so the returned trace is the exact call order, nested
// raises included. World bundles an event with the recorders and flags a case needs, and each case
// starts from a fresh one. The table of scenarios raises twice, because a change made during the
// first raise may take effect only in the second. The remaining tests cover exceptions, the
// built-in empty handler, refused handlers, argument passing and moves.
Trace RaiseAndTrace(TraceEvent& event) {
    Trace trace;
    event.Raise(trace);
    return trace;
}

// The state for one case. The onAct callbacks hold a reference to it, so a World has to stay in
// place while its event is raised.
struct World {
    TraceEvent event;
    Recorder a{"a", {}};
    Recorder b{"b", {}};
    Recorder c{"c", {}};
    // Heap-allocated so that calling it after its destruction is caught by the address sanitizer.
    std::unique_ptr<Recorder> doomed = std::make_unique<Recorder>(Recorder{"doomed", {}});
    // These two flags limit an action to its first call. Without raisedAgain a handler that raises
    // its own event would recurse without end, and without addedOnce each further call would add
    // another handler.
    bool raisedAgain = false;
    bool addedOnce = false;
};

TEST(Event, RemoveTakesOutExactlyWhatAddPutIn) {
    const Trace all = {"a.A", "b.A", "a.B", "a.Inspect", "FreeA", "Recorder::Static"};
    struct Case {
        const char* removes; // the trace entry that disappears; "" when nothing matches
        // Plain function pointers, since each case gets its own World and has nothing to capture.
        bool (*remove)(World&);
    };
    const Case cases[] = {
        {"a.A", [](World& w) { return w.event.Remove<&Recorder::A>(&w.a); }},
        {"b.A", [](World& w) { return w.event.Remove<&Recorder::A>(&w.b); }},
        {"a.B", [](World& w) { return w.event.Remove<&Recorder::B>(&w.a); }},
        {"a.Inspect",
         [](World& w) { return w.event.Remove<&Recorder::Inspect>(&std::as_const(w.a)); }},
        {"FreeA", [](World& w) { return w.event.Remove<&FreeA>(); }},
        {"Recorder::Static", [](World& w) { return w.event.Remove<&Recorder::Static>(); }},
        {"", [](World& w) { return w.event.Remove<&Recorder::A>(&w.c); }},
        {"", [](World& w) { return w.event.Remove<&Recorder::B>(&w.b); }},
        {"", [](World& w) { return w.event.Remove<&FreeB>(); }},
        {"", [](World& w) { return w.event.Remove(TraceEvent::Handler()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removes);
        World w;
        w.event.Add<&Recorder::A>(&w.a);
        w.event.Add<&Recorder::A>(&w.b);
        w.event.Add<&Recorder::B>(&w.a);
        w.event.Add<&Recorder::Inspect>(&w.a);
        w.event.Add<&FreeA>();
        w.event.Add<&Recorder::Static>();
        // All six handlers must be present first, otherwise a removal that finds nothing could not
        // be told from an Add that failed.
        ASSERT_EQ(w.event.Count(), all.size());

        // An empty name marks the cases in which nothing matches, and there Remove has to return
        // false.
        const bool matches = c.removes[0] != '\0';
        EXPECT_EQ(c.remove(w), matches);
        Trace expected = all;
        // Erases the removed handler's entry and keeps the order of the rest. The empty name
        // equals no entry, so those cases expect the full trace.
        expected.erase(std::remove(expected.begin(), expected.end(), c.removes), expected.end());
        EXPECT_EQ(RaiseAndTrace(w.event), expected);
        EXPECT_EQ(w.event.Count(), expected.size());
    }
}

// The same handler is put in around another one, so the order left after a removal shows which of
// the two occurrences went.
TEST(Event, ADuplicateIsCalledTwiceAndRemoveTakesTheLastOccurrence) {
    World w;
    w.event.Add<&Recorder::A>(&w.a);
    w.event.Add<&Recorder::A>(&w.b);
    w.event.Add<&Recorder::A>(&w.a);
    EXPECT_EQ(RaiseAndTrace(w.event), (Trace{"a.A", "b.A", "a.A"}));

    EXPECT_TRUE(w.event.Remove<&Recorder::A>(&w.a));
    EXPECT_EQ(RaiseAndTrace(w.event), (Trace{"a.A", "b.A"})); // not {"b.A", "a.A"}
    EXPECT_TRUE(w.event.Remove<&Recorder::A>(&w.a));
    // Both occurrences are gone by now. A third removal finds no match and must leave b's handler
    // alone, although it is bound to the same method.
    EXPECT_FALSE(w.event.Remove<&Recorder::A>(&w.a));
    EXPECT_EQ(RaiseAndTrace(w.event), (Trace{"b.A"}));
    EXPECT_EQ(w.event.Count(), 1u);
}

// Each scenario sets up handlers whose onAct changes or raises the event, then lists the calls of
// the first raise, the number of handlers left, and the calls of a second raise. Together the
// rules are: a removal takes effect at once at every level, an addition waits for the next raise
// to start, and no remaining handler is skipped or called twice.
TEST(Event, ChangesMadeWhileRaising) {
    struct Scenario {
        const char* name;
        void (*arrange)(World&);
        Trace first;
        Trace second;
        std::size_t countAfter;
    };
    const Scenario scenarios[] = {
        {"a handler removes itself: called once, gone afterwards",
         [](World& w) {
             w.event.Add<&Recorder::Act>(&w.a);
             w.event.Add<&Recorder::A>(&w.b);
             // The handler removes itself while it is running, so the raise must still find b next
             // and not step over it.
             w.a.onAct = [&w](Trace&) { w.event.Remove<&Recorder::Act>(&w.a); };
         },
         {"a.Act", "b.A"},
         {"b.A"},
         1},
        {"a handler removes a later one and destroys its object: not called",
         [](World& w) {
             w.event.Add<&Recorder::Act>(&w.a);
             w.event.Add<&Recorder::A>(w.doomed.get());
             w.event.Add<&Recorder::A>(&w.c);
             w.a.onAct = [&w](Trace&) {
                 // The second raise calls this again with doomed already empty, so the guard skips
                 // the removal then.
                 if (w.doomed) {
                     EXPECT_TRUE(w.event.Remove<&Recorder::A>(w.doomed.get()));
                     // The object is freed while the raise is still under way. A call to the
                     // removed handler after this point would touch freed memory.
                     w.doomed.reset();
                 }
             };
         },
         {"a.Act", "c.A"},
         {"a.Act", "c.A"},
         2},
        {"a handler removes an earlier one: it already ran",
         [](World& w) {
             w.event.Add<&Recorder::A>(&w.a);
             w.event.Add<&Recorder::Act>(&w.b);
             // Removes an entry in front of the one running. The trace of the first raise still
             // holds a.A because that call came before.
             w.b.onAct = [&w](Trace&) { w.event.Remove<&Recorder::A>(&w.a); };
         },
         {"a.A", "b.Act"},
         {"b.Act"},
         1},
        {"a handler adds one: called from the next raise on",
         [](World& w) {
             w.event.Add<&Recorder::Act>(&w.a);
             w.event.Add<&Recorder::A>(&w.b);
             w.a.onAct = [&w](Trace&) {
                 // The new handler c is not called in the raise that added it, so the first trace
                 // ends at b.A and the second one has c.A.
                 if (!std::exchange(w.addedOnce, true)) {
                     w.event.Add<&Recorder::A>(&w.c);
                 }
             };
         },
         {"a.Act", "b.A"},
         {"a.Act", "b.A", "c.A"},
         3},
        {"a handler raises the event again",
         [](World& w) {
             w.event.Add<&Recorder::Act>(&w.a);
             w.event.Add<&Recorder::A>(&w.b);
             w.a.onAct = [&w](Trace& trace) {
                 // The outer call of a raises again before b has had its turn. The inner raise
                 // runs a and b completely, then the outer one goes on with b: a, a, b, b.
                 if (!std::exchange(w.raisedAgain, true)) {
                     w.event.Raise(trace);
                 }
             };
         },
         {"a.Act", "a.Act", "b.A", "b.A"},
         {"a.Act", "b.A"},
         2},
        {"a removal inside a nested raise holds for the outer raise too",
         [](World& w) {
             w.event.Add<&Recorder::Act>(&w.a);
             w.event.Add<&Recorder::Act>(&w.b);
             w.event.Add<&Recorder::A>(w.doomed.get());
             w.a.onAct = [&w](Trace& trace) {
                 if (!std::exchange(w.raisedAgain, true)) {
                     w.event.Raise(trace);
                 }
             };
             w.b.onAct = [&w](Trace&) {
                 if (w.doomed) {
                     // Runs first in the inner raise, while the outer raise is still at a. Both
                     // have the doomed handler ahead of them and both must leave it out.
                     w.event.Remove<&Recorder::A>(w.doomed.get());
                     w.doomed.reset();
                 }
             };
         },
         {"a.Act", "a.Act", "b.Act", "b.Act"},
         {"a.Act", "b.Act"},
         2},
        {"a nested raise removes the handler that raised it: the outer raise reaches the rest",
         [](World& w) {
             w.event.Add<&Recorder::Act>(&w.a);
             w.event.Add<&Recorder::Act>(&w.b);
             w.event.Add<&Recorder::A>(&w.c);
             w.a.onAct = [&w](Trace& trace) {
                 if (!std::exchange(w.raisedAgain, true)) {
                     w.event.Raise(trace);
                 }
             };
             // The inner raise removes a while the outer raise is still inside a's call. The outer
             // one must go on with b and c, and b's second attempt at removing a finds nothing.
             w.b.onAct = [&w](Trace&) { w.event.Remove<&Recorder::Act>(&w.a); };
         },
         {"a.Act", "a.Act", "b.Act", "c.A", "b.Act", "c.A"},
         {"b.Act", "c.A"},
         2},
        {"a handler added before a nested raise is called by the nested raise only",
         [](World& w) {
             w.event.Add<&Recorder::Act>(&w.a);
             w.event.Add<&Recorder::A>(&w.b);
             w.a.onAct = [&w](Trace& trace) {
                 // Adding comes before raising here. The outer raise began with two handlers and
                 // stops after b, while the inner one begins with three and reaches c as well.
                 if (!std::exchange(w.addedOnce, true)) {
                     w.event.Add<&Recorder::A>(&w.c);
                 }
                 if (!std::exchange(w.raisedAgain, true)) {
                     w.event.Raise(trace);
                 }
             };
         },
         {"a.Act", "a.Act", "b.A", "c.A", "b.A"},
         {"a.Act", "b.A", "c.A"},
         3},
        {"a handler clears the event: nothing after it runs, what it adds waits",
         [](World& w) {
             w.event.Add<&Recorder::Act>(&w.a);
             w.event.Add<&Recorder::A>(w.doomed.get());
             w.a.onAct = [&w](Trace&) {
                 if (!std::exchange(w.addedOnce, true)) {
                     // Clear empties the list during the raise, so the doomed handler behind this
                     // one is not reached and its object can be destroyed on the next line.
                     w.event.Clear();
                     w.doomed.reset();
                     // Added after the clear but during the same raise: both wait, so the first
                     // trace is a.Act alone and the count is already 2.
                     w.event.Add<&Recorder::A>(&w.b);
                     w.event.Add<&Recorder::A>(&w.c);
                 }
             };
         },
         {"a.Act"},
         {"b.A", "c.A"},
         2},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        World w;
        s.arrange(w);
        EXPECT_EQ(RaiseAndTrace(w.event), s.first);
        // Counted between the two raises, because the second one runs the handlers again and could
        // change the list once more.
        EXPECT_EQ(w.event.Count(), s.countAfter);
        EXPECT_EQ(RaiseAndTrace(w.event), s.second);
    }
}

// Throwing handlers stand first and third with normal ones after them, so the trace shows that the
// raise goes on after each exception.
TEST(Event, AThrowingHandlerIsLoggedOnceAndTheRaiseGoesOn) {
    Logger logger;
    LogCapture capture;
    logger.AddSink(&capture);
    // Makes this logger the current one, so that the errors of the handlers end up in the capture.
    ScopedCurrentLogger useLogger(logger);
    World w;
    w.event.Add<&Recorder::Throws>(&w.a);
    w.event.Add<&Recorder::A>(&w.b);
    w.event.Add<&FreeThrows>();
    w.event.Add<&Recorder::A>(&w.c);

    const Trace everyone = {"a.Throws", "b.A", "FreeThrows", "c.A"};
    EXPECT_EQ(RaiseAndTrace(w.event), everyone);
    // One raise with two throwing handlers gives two errors. This has to be checked before the
    // raise below, which makes both throw again.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    EXPECT_EQ(
        capture.CountText("Error: boom (in event handler of " + DemangledName<Recorder>() + ")"),
        1u);
    EXPECT_TRUE(capture.Contains("free boom"));

    // Throwing does not unsubscribe, and the event is left in order for the next raise.
    EXPECT_EQ(RaiseAndTrace(w.event), everyone);
    EXPECT_EQ(w.event.Count(), 4u);
}

TEST(Event, WithoutHandlersRaisingDoesNothing) {
    TraceEvent event;
    EXPECT_TRUE(event.Empty());
    EXPECT_EQ(event.Count(), 0u);
    EXPECT_TRUE(RaiseAndTrace(event).empty());

    // An event whose handlers take no arguments must also be raisable while it has none.
    Event<void()> noArguments;
    noArguments.Raise();
    EXPECT_TRUE(noArguments.Empty());
}

// An event made with WithEmptyHandler starts with a handler that does nothing. It is included in
// Count and makes Empty false, but leaves no mark in a trace.
TEST(Event, TheEmptyHandlerCountsAndStays) {
    World w;
    TraceEvent event{WithEmptyHandler};
    EXPECT_FALSE(event.Empty());
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_TRUE(RaiseAndTrace(event).empty());

    event.Add<&Recorder::A>(&w.a);
    EXPECT_EQ(event.Count(), 2u);
    EXPECT_EQ(RaiseAndTrace(event), (Trace{"a.A"}));
    EXPECT_FALSE(event.Remove<&Recorder::B>(&w.a));
    EXPECT_TRUE(event.Remove<&Recorder::A>(&w.a));
    // The second removal of the same handler finds nothing, and the empty handler is not taken in
    // its place.
    EXPECT_FALSE(event.Remove<&Recorder::A>(&w.a));
    EXPECT_EQ(event.Count(), 1u);

    event.Add<&FreeA>();
    // Clear drops FreeA but leaves the empty handler, so the count returns to 1 instead of 0.
    event.Clear();
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_TRUE(RaiseAndTrace(event).empty());
}

// A null object and an unbound delegate are both turned down when added, and the event stays empty
// after the exceptions.
TEST(Event, RefusesHandlersThatCallNothing) {
    TraceEvent event;
    Recorder* none = nullptr;
    EXPECT_THROW(event.Add<&Recorder::A>(none), MissingReferenceError);
    EXPECT_THROW(event.Add(TraceEvent::Handler()), MissingReferenceError);
    EXPECT_TRUE(event.Empty());
}

TEST(Event, EachHandlerGetsTheArgumentsAsRaised) {
    struct Receiver {
        std::vector<std::string> seen;
        void ByValue(int step, std::string text) {
            seen.push_back(std::to_string(step) + text);
            // Changes the handler's own copy. The two handlers called afterwards must still
            // receive "rd step".
            text = "changed by a handler";
        }
        void ByReference(int step, const std::string& text) {
            seen.push_back(std::to_string(step) + text);
        }
    };
    Receiver first;
    Receiver second;
    Event<void(int, std::string)> event;
    event.Add<&Receiver::ByValue>(&first);
    event.Add<&Receiver::ByReference>(&second);
    // The order matters: this by-value handler runs after another by-value handler has changed its
    // text, so a shared argument would show in second.seen.
    event.Add<&Receiver::ByValue>(&second);
    event.Raise(3, "rd step");
    EXPECT_EQ(first.seen, (std::vector<std::string>{"3rd step"}));
    EXPECT_EQ(second.seen, (std::vector<std::string>{"3rd step", "3rd step"}));
}

// Moves an event first by construction and then by assignment onto an event that already has a
// handler of its own.
TEST(Event, MovingKeepsTheHandlers) {
    World w;
    TraceEvent source{WithEmptyHandler};
    source.Add<&Recorder::A>(&w.a);
    TraceEvent moved(std::move(source));
    // The count of 2 is the empty handler and a's, so the empty one moves along with the rest.
    EXPECT_EQ(moved.Count(), 2u);
    EXPECT_EQ(RaiseAndTrace(moved), (Trace{"a.A"}));

    TraceEvent assigned;
    assigned.Add<&Recorder::A>(&w.b);
    assigned = std::move(moved);
    EXPECT_EQ(RaiseAndTrace(assigned), (Trace{"a.A"}));
    // Assignment replaces the old list instead of joining the two, so b's handler is no longer
    // there to be removed.
    EXPECT_FALSE(assigned.Remove<&Recorder::A>(&w.b));
}

} // namespace
} // namespace platform
