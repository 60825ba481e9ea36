// Runtime descriptions of the C++ types a declared field may have, so that the loader, the JSON
// form, component copying and the dump can read and write any field through one type-erased
// interface.
//
// `DescribeType<T>()` builds the description of T once (an immutable function-local static) and
// returns it for the life of the process. Supported types:
//   bool, int, float, std::string, any enum (held as its integer; see EnumNamesOf below),
//   Vec2, Vec3, Vec4, Quat, Rgba, Handle<T> for T derived from EngineObject,
//   std::vector<T> of any supported T, and classes that declare `void VisitFields(FieldVisitor&)`
//   (nested data objects), optionally with `void OnBeforeStore()` and `void OnAfterRestore()`.
//   Those two are found from the static type: scripts, which are handled as NodeScript, keep
//   such state in a nested object (a keyed table member) whose callbacks are always found.
// Anything else is refused at compile time.
//
// Relies on the math types, EngineObject/Handle (scene) and DemangledName (core).
#pragma once

#include "platform/core/engine_object.h"
#include "platform/core/type_name.h"
#include "platform/math/quat.h"
#include "platform/math/rgba.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/math/vec4.h"
#include "platform/scene/script_type.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class FieldVisitor;

enum class TypeKind : std::uint8_t {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Rgba,
    Reference,
    List,
    Object,
};

// The kinds made of a fixed number of named float components.
constexpr bool IsVectorKind(TypeKind kind) {
    return kind == TypeKind::Vec2 || kind == TypeKind::Vec3 || kind == TypeKind::Vec4 ||
           kind == TypeKind::Quat || kind == TypeKind::Rgba;
}

// One named value of an enum. An enum type gets names by declaring, next to itself (found by
// argument-dependent lookup):
//     std::span<const platform::EnumName> EnumNamesOf(Mood);
// Values are still stored as integers; the names serve inspectors and hand-written content.
struct EnumName {
    std::int64_t value;
    std::string_view name;
};

struct TypeDesc;

// Copying and destroying values of the described type. All null for types that cannot be copied
// (scripts, engine objects): those can be read and written in place but not staged or copied.
struct ValueOps {
    void* (*clone)(const void* value) = nullptr;
    void (*destroy)(void* value) = nullptr;
    void (*copyAssign)(void* target, const void* source) = nullptr;
    void (*moveAssign)(void* target, void* source) = nullptr;
};

struct VectorOps {
    std::span<const std::string_view> components;
    float* (*component)(void* value, std::size_t index) = nullptr;
};

struct EnumOps {
    std::int64_t (*get)(const void* value) = nullptr;
    // `number` must lie in [min, max].
    void (*set)(void* value, std::int64_t number) = nullptr;
    std::int64_t min = 0;
    std::int64_t max = 0;
    std::span<const EnumName> names;
};

struct ReferenceOps {
    // The kind of object the handle may name: a script type name, or a class name.
    std::string target;
    EngineObject* (*get)(const void* handle) = nullptr;
    bool (*accepts)(const EngineObject& object) = nullptr;
    // Points the handle at `object`, which `accepts`; nullptr clears it.
    void (*set)(void* handle, EngineObject* object) = nullptr;
};

struct ListOps {
    const TypeDesc* element = nullptr;
    std::size_t (*size)(const void* list) = nullptr;
    // New elements are value-initialised; elements below `count` are kept.
    void (*resize)(void* list, std::size_t count) = nullptr;
    // Calls use(context, element) with element `index`. A callback rather than a pointer so that
    // std::vector<bool>, which has no addressable elements, works like every other list.
    void (*withElement)(void* list, std::size_t index, void (*use)(void* context, void* element),
                        void* context) = nullptr;
};

struct ObjectOps {
    void (*visit)(void* object, FieldVisitor& visitor) = nullptr;
    // Both optional (null when the class does not declare them).
    void (*beforeStore)(void* object) = nullptr;
    void (*afterRestore)(void* object) = nullptr;
};

// The description of one C++ type. Only the ops of its kind are set.
struct TypeDesc {
    TypeKind kind = TypeKind::Bool;
    // For messages and inspectors: "int", "Vec3", "list of float", "reference to SceneNode".
    std::string name;
    ValueOps value;
    VectorOps vector;
    EnumOps enumeration;
    ReferenceOps reference;
    ListOps list;
    ObjectOps object;

    bool IsCopyable() const { return value.clone != nullptr; }

    // Calls use(void* element) with element `index` of a list.
    template <class F>
    void WithElement(void* listValue, std::size_t index, F&& use) const {
        using Use = std::remove_reference_t<F>;
        list.withElement(
            listValue, index,
            [](void* context, void* element) { (*static_cast<Use*>(context))(element); },
            const_cast<void*>(static_cast<const void*>(&use)));
    }
};

namespace detail {

template <class T>
struct ListTraits : std::false_type {};
template <class T, class A>
struct ListTraits<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class T>
struct HandleTraits : std::false_type {};
template <class T>
struct HandleTraits<Handle<T>> : std::true_type {
    using Target = T;
};

template <class T>
concept HasVisitFields = requires(T& object, FieldVisitor& visitor) {
    object.VisitFields(visitor);
};
template <class T>
concept HasBeforeStore = requires(T& object) {
    object.OnBeforeStore();
};
template <class T>
concept HasAfterRestore = requires(T& object) {
    object.OnAfterRestore();
};
template <class E>
concept HasEnumNames = requires(E value) {
    { EnumNamesOf(value) } -> std::convertible_to<std::span<const EnumName>>;
};

template <class T>
constexpr bool IsVectorType =
    std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> ||
    std::is_same_v<T, Quat> || std::is_same_v<T, Rgba>;

template <class T>
struct Describable {
    static constexpr bool value = [] {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                      std::is_same_v<T, float> || std::is_same_v<T, std::string> ||
                      std::is_enum_v<T> || IsVectorType<T>) {
            return true;
        } else if constexpr (HandleTraits<T>::value) {
            return std::is_base_of_v<EngineObject, typename HandleTraits<T>::Target>;
        } else if constexpr (ListTraits<T>::value) {
            return Describable<typename ListTraits<T>::Element>::value &&
                   std::is_default_constructible_v<typename ListTraits<T>::Element>;
        } else {
            return HasVisitFields<T>;
        }
    }();
};

// "platform::SceneNode" -> "SceneNode"; names with template arguments are left whole.
std::string ShortTypeName(std::string demangled);

template <class T>
std::string ClassName() {
    if constexpr (ScriptType<T>) {
        return std::string(T::kScriptName);
    } else {
        return ShortTypeName(DemangledName<T>());
    }
}

template <class T>
ValueOps CopyOps() {
    ValueOps ops;
    if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>) {
        ops.clone = [](const void* value) -> void* { return new T(*static_cast<const T*>(value)); };
        ops.destroy = [](void* value) { delete static_cast<T*>(value); };
        ops.copyAssign = [](void* target, const void* source) {
            *static_cast<T*>(target) = *static_cast<const T*>(source);
        };
        ops.moveAssign = [](void* target, void* source) {
            *static_cast<T*>(target) = std::move(*static_cast<T*>(source));
        };
    }
    return ops;
}

template <class T>
VectorOps VectorComponents() {
    static constexpr std::array<std::string_view, 2> kXy{"x", "y"};
    static constexpr std::array<std::string_view, 3> kXyz{"x", "y", "z"};
    static constexpr std::array<std::string_view, 4> kXyzw{"x", "y", "z", "w"};
    static constexpr std::array<std::string_view, 4> kRgba{"r", "g", "b", "a"};
    VectorOps ops;
    if constexpr (std::is_same_v<T, Vec2>) {
        ops.components = kXy;
        ops.component = [](void* v, std::size_t i) {
            auto& vec = *static_cast<Vec2*>(v);
            return i == 0 ? &vec.x : &vec.y;
        };
    } else if constexpr (std::is_same_v<T, Vec3>) {
        ops.components = kXyz;
        ops.component = [](void* v, std::size_t i) {
            auto& vec = *static_cast<Vec3*>(v);
            return i == 0 ? &vec.x : i == 1 ? &vec.y : &vec.z;
        };
    } else if constexpr (std::is_same_v<T, Rgba>) {
        ops.components = kRgba;
        ops.component = [](void* v, std::size_t i) {
            auto& c = *static_cast<Rgba*>(v);
            return i == 0 ? &c.r : i == 1 ? &c.g : i == 2 ? &c.b : &c.a;
        };
    } else {
        ops.components = kXyzw;
        ops.component = [](void* v, std::size_t i) {
            auto& q = *static_cast<T*>(v);
            return i == 0 ? &q.x : i == 1 ? &q.y : i == 2 ? &q.z : &q.w;
        };
    }
    return ops;
}

template <class T>
TypeKind VectorKind() {
    if constexpr (std::is_same_v<T, Vec2>) {
        return TypeKind::Vec2;
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return TypeKind::Vec3;
    } else if constexpr (std::is_same_v<T, Vec4>) {
        return TypeKind::Vec4;
    } else if constexpr (std::is_same_v<T, Quat>) {
        return TypeKind::Quat;
    } else {
        return TypeKind::Rgba;
    }
}

template <class T>
TypeDesc BuildTypeDesc();

} // namespace detail

template <class T>
inline constexpr bool kDescribable = detail::Describable<T>::value;

// The description of T, built on first use.
template <class T>
const TypeDesc& DescribeType() {
    static_assert(
        kDescribable<T>,
        "a field must be bool, int, float, std::string, an enum, Vec2/Vec3/Vec4/Quat/Rgba, "
        "Handle<T> of an engine object, std::vector of those, or a class with "
        "VisitFields(FieldVisitor&)");
    static const TypeDesc desc = detail::BuildTypeDesc<T>();
    return desc;
}

namespace detail {

template <class T>
TypeDesc BuildTypeDesc() {
    TypeDesc desc;
    desc.value = CopyOps<T>();
    if constexpr (std::is_same_v<T, bool>) {
        desc.kind = TypeKind::Bool;
        desc.name = "bool";
    } else if constexpr (std::is_same_v<T, int>) {
        desc.kind = TypeKind::Int;
        desc.name = "int";
    } else if constexpr (std::is_same_v<T, float>) {
        desc.kind = TypeKind::Float;
        desc.name = "float";
    } else if constexpr (std::is_same_v<T, std::string>) {
        desc.kind = TypeKind::String;
        desc.name = "string";
    } else if constexpr (IsVectorType<T>) {
        desc.kind = VectorKind<T>();
        desc.name = ClassName<T>();
        desc.vector = VectorComponents<T>();
    } else if constexpr (std::is_enum_v<T>) {
        using Number = std::underlying_type_t<T>;
        desc.kind = TypeKind::Enum;
        desc.name = ClassName<T>();
        desc.enumeration.get = [](const void* value) {
            return static_cast<std::int64_t>(static_cast<Number>(*static_cast<const T*>(value)));
        };
        desc.enumeration.set = [](void* value, std::int64_t number) {
            *static_cast<T*>(value) = static_cast<T>(static_cast<Number>(number));
        };
        desc.enumeration.min = static_cast<std::int64_t>(std::numeric_limits<Number>::min());
        // A 64-bit unsigned enum keeps to the values a signed 64-bit integer can carry.
        if constexpr (std::is_unsigned_v<Number> && sizeof(Number) >= sizeof(std::int64_t)) {
            desc.enumeration.max = std::numeric_limits<std::int64_t>::max();
        } else {
            desc.enumeration.max = static_cast<std::int64_t>(std::numeric_limits<Number>::max());
        }
        if constexpr (HasEnumNames<T>) {
            desc.enumeration.names = EnumNamesOf(T{});
        }
    } else if constexpr (HandleTraits<T>::value) {
        using Target = typename HandleTraits<T>::Target;
        desc.kind = TypeKind::Reference;
        desc.reference.target = ClassName<Target>();
        desc.name = "reference to " + desc.reference.target;
        desc.reference.get = [](const void* handle) -> EngineObject* {
            return static_cast<const T*>(handle)->Get();
        };
        desc.reference.accepts = [](const EngineObject& object) {
            return dynamic_cast<const Target*>(&object) != nullptr;
        };
        desc.reference.set = [](void* handle, EngineObject* object) {
            static_cast<T*>(handle)->Reset(object != nullptr ? dynamic_cast<Target*>(object)
                                                             : nullptr);
        };
    } else if constexpr (ListTraits<T>::value) {
        using Element = typename ListTraits<T>::Element;
        desc.kind = TypeKind::List;
        desc.list.element = &DescribeType<Element>();
        desc.name = "list of " + desc.list.element->name;
        desc.list.size = [](const void* list) { return static_cast<const T*>(list)->size(); };
        desc.list.resize = [](void* list, std::size_t count) {
            static_cast<T*>(list)->resize(count);
        };
        desc.list.withElement = [](void* list, std::size_t index,
                                   void (*use)(void* context, void* element), void* context) {
            auto& items = *static_cast<T*>(list);
            if constexpr (std::is_same_v<Element, bool>) {
                bool item = items[index];
                use(context, &item);
                items[index] = item;
            } else {
                use(context, &items[index]);
            }
        };
    } else {
        desc.kind = TypeKind::Object;
        desc.name = ClassName<T>();
        desc.object.visit = [](void* object, FieldVisitor& visitor) {
            static_cast<T*>(object)->VisitFields(visitor);
        };
        if constexpr (HasBeforeStore<T>) {
            desc.object.beforeStore = [](void* object) {
                static_cast<T*>(object)->OnBeforeStore();
            };
        }
        if constexpr (HasAfterRestore<T>) {
            desc.object.afterRestore = [](void* object) {
                static_cast<T*>(object)->OnAfterRestore();
            };
        }
    }
    return desc;
}

} // namespace detail

// A type-erased object with declared fields: what the JSON form, the copier and the dump take.
struct ObjectRef {
    void* object = nullptr;
    const TypeDesc* type = nullptr; // of kind Object
};

template <class T>
requires detail::HasVisitFields<T> ObjectRef RefTo(T& object) {
    return ObjectRef{&object, &DescribeType<T>()};
}

} // namespace platform
