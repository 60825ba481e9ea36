// The JSON form of data objects: a script's or a data class's stored fields as one compact JSON
// object, in declaration order, and the reverse that overwrites an object from such text.
//
//   numbers as numbers (floats in their shortest exact text; non-finite ones as "Infinity",
//   "-Infinity", "NaN"), strings as strings, enums as their integers (or, when reading, a name
//   from EnumNamesOf), Vec2/Vec3/Vec4/Quat as {"x","y",("z"),("w")}, Rgba as {"r","g","b","a"},
//   lists as arrays, nested objects as objects;
//   references as {"instanceID": id}: the id comes from the caller's ObjectIdResolver and 0 means
//   none. Without a resolver every reference is written as {"instanceID": 0}, and reading leaves
//   references as they are (their values are still checked for shape).
//
// Reading leaves fields absent from the text untouched and ignores keys the object does not
// declare, so older or newer data files still load. A value of the wrong kind refuses the whole
// text: the error names the field path ("m_Steps[2]: expected an int") and the object is left
// exactly as it was. Transient fields are neither written nor read.
//
// Relies on json_value_codec.h.
#pragma once

#include "platform/serialization/json_value_codec.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Maps references to stable ids and back for the JSON form.
class ObjectIdResolver {
public:
    virtual ~ObjectIdResolver() = default;
    // The id of a live object; 0 writes it as none.
    virtual std::int64_t IdOf(const EngineObject& object) = 0;
    // The object an id names, or nullptr when it names nothing.
    virtual EngineObject* ObjectOf(std::int64_t id) = 0;

protected:
    ObjectIdResolver() = default;
    ObjectIdResolver(const ObjectIdResolver&) = default;
    ObjectIdResolver& operator=(const ObjectIdResolver&) = default;
};

// The outcome of reading: an empty error means it succeeded.
struct ReadResult {
    std::string error;

    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }
};

// Calls the object's OnBeforeStore (and that of nested objects) before writing.
std::string ToJson(ObjectRef object, ObjectIdResolver* resolver = nullptr);
// Calls OnAfterRestore of every nested object read and then of the object itself.
ReadResult OverwriteFromJson(ObjectRef object, std::string_view text,
                             ObjectIdResolver* resolver = nullptr);

template <class T>
requires detail::HasVisitFields<T> std::string ToJson(T& object,
                                                      ObjectIdResolver* resolver = nullptr) {
    return ToJson(RefTo(object), resolver);
}

template <class T>
requires detail::HasVisitFields<T> ReadResult
OverwriteFromJson(T& object, std::string_view text, ObjectIdResolver* resolver = nullptr) {
    return OverwriteFromJson(RefTo(object), text, resolver);
}

// Parses JSON text, or explains why it is not JSON ("not valid JSON: ... at line 1, column 5").
ReadResult ParseJson(std::string_view text, Json& out);

} // namespace platform
