// Reading a free function's name from the compilers' pretty signatures.
#include "platform/events/function_name.h"
#include "tests/platform/events/test_handlers.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Parses signature texts written out by hand in both layouts, so the layout the building compiler
// does not use is covered too, then lets FunctionName read a real signature from that compiler.
TEST(TemplateArgumentFromSignature, ReadsTheArgumentOfTheNamedParameter) {
    struct Case {
        const char* signature;
        const char* expected;
    };
    // A comma inside angle brackets belongs to the argument: Pair<int, char> stays whole and the
    // comma before Count ends it. A parameter that is not found gives an empty string.
    const Case cases[] = {
        // GCC
        {"std::string_view platform::FunctionName() [with auto Function = game::OnQuit; "
         "std::string_view = std::basic_string_view<char>]",
         "game::OnQuit"},
        {"const char* N() [with auto Function = FreeFunction]", "FreeFunction"},
        // Clang
        {"std::string_view platform::FunctionName() [Function = &game::OnQuit]", "game::OnQuit"},
        {"void f() [Function = &game::Shop::Open<int>]", "game::Shop::Open<int>"},
        {"void f() [Function = &game::Pair<int, char>, Count = 3]", "game::Pair<int, char>"},
        // The parameter's name inside the function's own name or another parameter's name.
        {"void FunctionCaller() [OtherFunction = &a, Function = &b]", "b"},
        {"void f() [Functions = &a]", ""},
        {"void f()", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        EXPECT_EQ(TemplateArgumentFromSignature(c.signature, "Function"), c.expected);
    }
}

TEST(FunctionName, NamesTheQualifiedFunction) {
    EXPECT_EQ(FunctionName<&event_test_handlers::FreeA>(), "platform::event_test_handlers::FreeA");
    // A static member function has an ordinary function pointer type, so it passes as a free
    // function and keeps its class in the name.
    EXPECT_EQ(FunctionName<&event_test_handlers::Recorder::Static>(),
              "platform::event_test_handlers::Recorder::Static");
}

} // namespace
} // namespace platform
