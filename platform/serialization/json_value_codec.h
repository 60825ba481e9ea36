// The one encoder between declared fields and JSON values. Both stored forms use it, through a
// mode switch rather than two copies:
//   - the JSON form of data objects: vectors as {"x":..,"y":..}, references through an id
//     resolver, unknown keys ignored;
//   - the scene document: vectors as [x, y, z], references as {"ref": id}, unknown keys refused.
//
// Only stored fields are written or read; transient fields are skipped on writing and, on
// reading, ignored or refused like unknown keys. Floats are written in the shortest text that
// reads back to the same float; non-finite floats, which JSON cannot spell as numbers, are
// written as the strings "Infinity", "-Infinity" and "NaN" and read back from them.
//
// Relies on field_list.h and nlohmann::ordered_json (which keeps the declared field order).
#pragma once

#include "platform/serialization/field_list.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

using Json = nlohmann::ordered_json;

// A value that could not be read: the field path ("m_Steps[2]", "m_Inner.m_Name") and why.
class FieldError : public std::runtime_error {
public:
    FieldError(std::string path, std::string reason);
    const std::string& Path() const { return m_path; }
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_path;
    std::string m_reason;
};

// What reading one reference value asks for. A target of the wrong kind is refused by the
// caller, which names it by `idText` ("reference 3 names Root (SceneNode), not a Flying").
struct ReferenceReading {
    enum class Action : std::uint8_t { Keep, Set, Refuse };
    Action action = Action::Set;
    EngineObject* target = nullptr;
    std::string idText;
    std::string error;

    static ReferenceReading Keep() { return {Action::Keep, nullptr, {}, {}}; }
    static ReferenceReading Set(EngineObject* target, std::string idText) {
        return {Action::Set, target, std::move(idText), {}};
    }
    static ReferenceReading Refuse(std::string why) {
        return {Action::Refuse, nullptr, {}, std::move(why)};
    }
};

// How references are spelled in one stored form.
class ReferenceCodec {
public:
    virtual ~ReferenceCodec() = default;
    // `target` is none (nullptr) or a live object; `type` is the field's reference type.
    virtual Json Write(const EngineObject* target, const TypeDesc& type) = 0;
    virtual ReferenceReading Read(const Json& value, const TypeDesc& type) = 0;

protected:
    ReferenceCodec() = default;
    ReferenceCodec(const ReferenceCodec&) = default;
    ReferenceCodec& operator=(const ReferenceCodec&) = default;
};

enum class VectorStyle : std::uint8_t { NamedComponents, Arrays };
enum class UnknownFields : std::uint8_t { Ignore, Reject };

struct JsonEncoding {
    VectorStyle vectors = VectorStyle::NamedComponents;
    UnknownFields unknownFields = UnknownFields::Ignore;
    ReferenceCodec* references = nullptr; // required
};

// Writing. Objects (nested or not) get their OnBeforeStore first.
Json WriteValue(const TypeDesc& type, void* value, const JsonEncoding& encoding);
Json WriteStoredFields(ObjectRef object, const JsonEncoding& encoding);
Json WriteFloat(float value);

// Reads `json` into `value` in place; `path` names the value in errors (extended and restored
// while descending). Throws FieldError. Absent object keys leave their fields as they were; lists
// take the length of the JSON array. Nested objects get their OnAfterRestore once read.
void ReadValue(const TypeDesc& type, void* value, const Json& json, const JsonEncoding& encoding,
               std::string& path);

// Reads the stored fields of `object` from the JSON object `fields`: every value is read into a
// copy first and the object changes only once all of them were accepted, so a FieldError leaves
// it as it was. Then the object's OnAfterRestore, if it declares one.
void OverwriteStoredFields(ObjectRef object, const Json& fields, const JsonEncoding& encoding);

} // namespace platform
