// What the engine knows about a script type: its registered name and which frame hooks it
// overrides, so the per-frame passes only visit scripts that have something to do.
#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace platform {

class NodeScript;

namespace detail {
template <class M>
struct MemberClass;
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...)> {
    using type = C;
};
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...) const> {
    using type = C;
};
} // namespace detail

enum class ScriptHook : std::uint8_t {
    Frame = 1 << 0,
    PhysicsStep = 1 << 1,
    LateFrame = 1 << 2,
};

struct ScriptTypeInfo {
    std::string_view name;
    std::uint8_t hooks = 0;

    bool Has(ScriptHook hook) const { return (hooks & static_cast<std::uint8_t>(hook)) != 0; }

    // The info of script type T, built once. T names itself with TUFT_SCRIPT. Defined in
    // node_script.h, where NodeScript is complete.
    template <class T>
    static const ScriptTypeInfo& Of();
};

// Declares a script type's name inside its class body: `TUFT_SCRIPT(GameManager)`.
#define TUFT_SCRIPT(Type)                                                                          \
public:                                                                                            \
    static constexpr std::string_view kScriptName = #Type;                                         \
                                                                                                   \
private:

template <class T>
concept ScriptType = requires {
    { T::kScriptName } -> std::convertible_to<std::string_view>;
};

} // namespace platform
