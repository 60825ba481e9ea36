/*
 * Checks that static EngineLocal state belongs to the current engine, not to the process. The
 * tests write through the same two statics while engines come and go, so a value carried over from
 * another engine shows up as a failed comparison.
 */
#include "platform/scene/engine.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

// How game code declares static state: a counter and a cache, one of each per engine.
struct Statics {
    static inline EngineLocal<int> s_Counter;
    static inline EngineLocal<std::string> s_Name{[] { return std::string("fresh"); }};
};

TEST(EngineLocal, EachEngineStartsStaticsAfresh) {
    {
        Engine first;
        first.SetConsoleLogging(false);
        EXPECT_EQ(*Statics::s_Counter, 0);
        *Statics::s_Counter += 5;
        *Statics::s_Name = "changed";
        EXPECT_EQ(*Statics::s_Counter, 5);
    }
    // The first engine is gone here, so these reads must start from new values: 0 for the int and
    // "fresh" from the initializer, not 5 and "changed".
    Engine second;
    second.SetConsoleLogging(false);
    EXPECT_EQ(*Statics::s_Counter, 0);
    EXPECT_EQ(*Statics::s_Name, "fresh");
}

TEST(EngineLocal, TheCurrentEngineIsTheNewestAndThePreviousComesBack) {
    Engine outer;
    outer.SetConsoleLogging(false);
    *Statics::s_Counter = 1;
    {
        Engine inner;
        inner.SetConsoleLogging(false);
        EXPECT_EQ(&Engine::Current(), &inner);
        EXPECT_EQ(*Statics::s_Counter, 0);
    }
    EXPECT_EQ(&Engine::Current(), &outer);
    EXPECT_EQ(*Statics::s_Counter, 1);
}

TEST(EngineLocal, NoEngineIsAClearError) {
    EXPECT_FALSE(Engine::HasCurrent());
    EXPECT_THROW(Engine::Current(), MissingReferenceError);
}

} // namespace
} // namespace platform::testing
