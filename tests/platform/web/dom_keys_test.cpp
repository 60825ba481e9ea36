// The page's key codes as engine keys.
#include "platform/web/dom_keys.h"

#include <gtest/gtest.h>
#include <string>

namespace platform {
namespace {

// The code a browser reports for each engine key, by the key's timeline name.
std::string CodeOf(Key key) {
    const std::string name(KeyName(key));
    if (key >= Key::A && key <= Key::Z) {
        return "Key" + name;
    }
    if (key >= Key::Digit0 && key <= Key::Digit9) {
        return "Digit" + name;
    }
    if (key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down) {
        return "Arrow" + name;
    }
    return key == Key::Return ? "Enter" : name;
}

TEST(DomKeys, EveryEngineKeyHasItsPhysicalCode) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_EQ(KeyFromDomCode(CodeOf(key)), key) << CodeOf(key);
    }
    EXPECT_EQ(KeyFromDomCode("NumpadEnter"), Key::Return);
}

TEST(DomKeys, OtherCodesAreNoEngineKey) {
    for (const char* code :
         {"", "Key", "KeyAA", "Keyx", "keyX", "Digit", "Digit10", "DigitA", "Numpad1", "ShiftLeft",
          "ControlLeft", "F5", "Arrow", "ArrowLeft ", "Backspace", "X"}) {
        EXPECT_EQ(KeyFromDomCode(code), std::nullopt) << '"' << code << '"';
    }
}

} // namespace
} // namespace platform
