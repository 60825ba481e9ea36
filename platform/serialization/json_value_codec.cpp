// Writing and reading declared fields as JSON values, for every type a field may have.
//
// Reading walks the parsed value by hand rather than through from_json conversions, so that each
// refusal names the field path.
#include "platform/serialization/json_value_codec.h"

#include "platform/core/float_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Below this magnitude a double rounds to a finite float (FLT_MAX plus half its last step).
constexpr double kFloatLimit = 0x1.ffffffp127;

// Builds a separate string for a key that is about to be refused: "m_Body" and "x" give
// "m_Body.x", and an empty path gives "x" alone.
std::string JoinField(const std::string& path, std::string_view key) {
    std::string joined = path;
    if (!joined.empty()) {
        joined.push_back('.');
    }
    joined.append(key);
    return joined;
}

// Extends a path for the duration of a scope.
class PathScope {
public:
    // Notes the old length before appending, so that leaving the scope can cut the path back. One
    // string is shared down the whole recursion, so scopes must end in reverse order of their
    // creation, as locals do.
    PathScope(std::string& path, std::string_view key) : m_path(path), m_length(path.size()) {
        if (!m_path.empty()) {
            m_path.push_back('.');
        }
        m_path.append(key);
    }
    // An index takes no dot: "m_Steps" with index 2 becomes "m_Steps[2]", and a field inside that
    // element then gives "m_Steps[2].name".
    PathScope(std::string& path, std::size_t index) : m_path(path), m_length(path.size()) {
        m_path.append("[").append(std::to_string(index)).append("]");
    }
    // Also runs while a FieldError unwinds. The error holds its own copy of the path, so the cut
    // does not shorten its message.
    ~PathScope() { m_path.resize(m_length); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    std::string& m_path;
    std::size_t m_length;
};

// An owned copy of a value of a described type.
class ValueCopy {
public:
    // Clones through the type's own operations, since the C++ type is unknown here. The type
    // description must outlive the copy, because destroying and moving the value go through it.
    ValueCopy(const TypeDesc& type, const void* source)
        : m_type(&type), m_value(type.value.clone(source)) {}
    ~ValueCopy() {
        if (m_value != nullptr) {
            m_type->value.destroy(m_value);
        }
    }
    // Takes the pointer and leaves null behind, so that the value is destroyed once, by the last
    // holder. This lets copies travel into the staging vector.
    ValueCopy(ValueCopy&& other) noexcept
        : m_type(other.m_type), m_value(std::exchange(other.m_value, nullptr)) {}
    ValueCopy(const ValueCopy&) = delete;
    ValueCopy& operator=(const ValueCopy&) = delete;
    ValueCopy& operator=(ValueCopy&&) = delete;

    void* Get() const { return m_value; }
    // Moves the contents out but keeps the allocation, which the destructor still releases.
    void MoveInto(void* target) { m_type->value.moveAssign(target, m_value); }

private:
    const TypeDesc* m_type;
    void* m_value;
};

// The declared fields of one object, found by name without a scan per key.
class FieldLookup {
public:
    // Slots stay in declaration order while a sorted side table of names and indices serves the
    // search. Returned slot pointers lead into this object, so they last no longer than it does.
    explicit FieldLookup(ObjectRef object) : m_slots(ListFields(object)) {
        m_byName.reserve(m_slots.size());
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            m_byName.emplace_back(m_slots[i].name, i);
        }
        // Pairs sort by name and then by index, so if a name were declared twice, Find would
        // return the earlier declaration.
        std::sort(m_byName.begin(), m_byName.end());
    }

    const FieldSlot* Find(std::string_view name) const {
        const auto it = std::lower_bound(m_byName.begin(), m_byName.end(), name,
                                         [](const std::pair<std::string_view, std::size_t>& entry,
                                            std::string_view key) { return entry.first < key; });
        return it != m_byName.end() && it->first == name ? &m_slots[it->second] : nullptr;
    }

    // The stored field a JSON key names; nullptr for a key to skip. Throws for a key the
    // encoding refuses.
    const FieldSlot* Match(std::string_view key, const std::string& path,
                           const JsonEncoding& encoding) const {
        const FieldSlot* slot = Find(key);
        // A transient field is treated like an undeclared one: skipped when unknown fields are
        // ignored, refused with its own reason when they are rejected.
        if (slot != nullptr && slot->IsStored()) {
            return slot;
        }
        if (encoding.unknownFields == UnknownFields::Reject) {
            throw FieldError(JoinField(path, key),
                             slot == nullptr ? "unknown field" : "transient field, never stored");
        }
        return nullptr;
    }

private:
    std::vector<FieldSlot> m_slots;
    std::vector<std::pair<std::string_view, std::size_t>> m_byName;
};

std::string ListOfComponents(std::span<const std::string_view> components,
                             std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i > 0) {
            text.append(separator);
        }
        text.append(components[i]);
    }
    return text;
}

// Components go out in the order the type description lists them. Each passes through WriteFloat,
// so a component that is not finite becomes a string, as a plain float field would.
Json WriteVector(const TypeDesc& type, void* value, VectorStyle style) {
    const auto& components = type.vector.components;
    Json json = style == VectorStyle::Arrays ? Json::array() : Json::object();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Json component = WriteFloat(*type.vector.component(value, i));
        if (style == VectorStyle::Arrays) {
            json.push_back(std::move(component));
        } else {
            json[std::string(components[i])] = std::move(component);
        }
    }
    return json;
}

Json WriteObjectFields(ObjectRef object, const JsonEncoding& encoding) {
    // The hook may update the fields or move their storage, so it has to run before they are
    // listed. Nested objects come back here through WriteValue and get their own call.
    if (object.type->object.beforeStore != nullptr) {
        object.type->object.beforeStore(object.object);
    }
    Json json = Json::object();
    for (const FieldSlot& slot : ListFields(object)) {
        if (slot.IsStored()) {
            json[std::string(slot.name)] = WriteValue(*slot.type, slot.value, encoding);
        }
    }
    return json;
}

// Never returns, which is why callers need no return or break after it, and why ReadFloat may end
// with it.
[[noreturn]] void Refuse(const std::string& path, std::string reason) {
    throw FieldError(path, std::move(reason));
}

float ReadFloat(const Json& json, const std::string& path) {
    if (json.is_number_float()) {
        const double number = json.get<double>();
        // Written as a negated comparison so that NaN would fail too. The limit itself is
        // excluded, since a double exactly there rounds up to infinity: 3.4028235e38 passes and
        // 1e39 is refused.
        if (!(std::fabs(number) < kFloatLimit)) {
            Refuse(path, json.dump() + " is outside the float range");
        }
        return static_cast<float>(number);
    }
    // Tested before the signed case because the library reports unsigned numbers as integers as
    // well, and values above the int64 maximum would wrap. No range check is needed: the largest
    // uint64 is about 1.8e19. Large integers can lose precision, so 16777217 reads as 16777216.
    if (json.is_number_unsigned()) {
        return static_cast<float>(json.get<std::uint64_t>());
    }
    if (json.is_number_integer()) {
        return static_cast<float>(json.get<std::int64_t>());
    }
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == "Infinity") {
            return std::numeric_limits<float>::infinity();
        }
        if (text == "-Infinity") {
            return -std::numeric_limits<float>::infinity();
        }
        if (text == "NaN") {
            return std::numeric_limits<float>::quiet_NaN();
        }
    }
    Refuse(path, "expected a float");
}

// An integer JSON value as int64, or false when it is not an integer that fits.
bool ReadInteger(const Json& json, std::int64_t& out) {
    // Unsigned comes first for the same reason as in ReadFloat. On false, `out` is left unchanged.
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return false;
        }
        out = static_cast<std::int64_t>(number);
        return true;
    }
    if (json.is_number_integer()) {
        out = json.get<std::int64_t>();
        return true;
    }
    return false;
}

int ReadInt(const Json& json, const std::string& path) {
    std::int64_t number = 0;
    // Separates a wrong kind from a wrong size: 1.5, and also 1.0, is "expected an int", while
    // 3000000000 is an int outside the range.
    if (!json.is_number_integer()) {
        Refuse(path, "expected an int");
    }
    if (!ReadInteger(json, number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        Refuse(path, json.dump() + " is outside the int range");
    }
    return static_cast<int>(number);
}

// Names are accepted whichever encoding is in use, and a matching name sets its listed value
// without the range check below. A string that matches nothing falls through to the refusal that
// lists the names.
void ReadEnum(const TypeDesc& type, void* value, const Json& json, const std::string& path) {
    const EnumOps& ops = type.enumeration;
    if (json.is_string() && !ops.names.empty()) {
        const auto& text = json.get_ref<const std::string&>();
        for (const EnumName& entry : ops.names) {
            if (entry.name == text) {
                ops.set(value, entry.value);
                return;
            }
        }
    }
    // With names A and B the reason reads "expected an int or one of A, B", followed by the type
    // name in parentheses.
    if (!json.is_number_integer()) {
        std::string expected = "expected an int";
        if (!ops.names.empty()) {
            expected.append(" or one of");
            for (std::size_t i = 0; i < ops.names.size(); ++i) {
                expected.append(i == 0 ? " " : ", ").append(ops.names[i].name);
            }
        }
        Refuse(path, expected + " (" + type.name + ")");
    }
    std::int64_t number = 0;
    // The order matters: `number` is compared with the bounds once ReadInteger has filled it. A
    // number inside the bounds is accepted even if no name stands for it.
    if (!ReadInteger(json, number) || number < ops.min || number > ops.max) {
        Refuse(path, json.dump() + " is outside the range of " + type.name);
    }
    ops.set(value, number);
}

void ReadVector(const TypeDesc& type, void* value, const Json& json, const JsonEncoding& encoding,
                std::string& path) {
    const auto& components = type.vector.components;
    if (encoding.vectors == VectorStyle::Arrays) {
        // The array form has no way to leave a component out, so the length must match exactly.
        // This check also precedes the indexing below, which relies on it.
        if (!json.is_array() || json.size() != components.size()) {
            Refuse(path, "expected [" + ListOfComponents(components, ", ") + "]");
        }
        // Read every component before writing any, so a refusal leaves the value whole.
        float read[4] = {};
        for (std::size_t i = 0; i < components.size(); ++i) {
            PathScope scope(path, components[i]);
            read[i] = ReadFloat(json[i], path);
        }
        for (std::size_t i = 0; i < components.size(); ++i) {
            *type.vector.component(value, i) = read[i];
        }
        return;
    }
    if (!json.is_object()) {
        Refuse(path, "expected an object with " + ListOfComponents(components, ", "));
    }
    // Components missing from the object keep their values: (1, 2, 3) read from {"y": 5} becomes
    // (1, 5, 3). Unlike the array form, this writes as it goes, so a later refusal leaves earlier
    // components changed. OverwriteStoredFields hides that by reading into a copy.
    for (auto it = json.begin(); it != json.end(); ++it) {
        const auto found = std::find(components.begin(), components.end(), it.key());
        if (found == components.end()) {
            if (encoding.unknownFields == UnknownFields::Reject) {
                Refuse(JoinField(path, it.key()), "unknown field");
            }
            continue;
        }
        PathScope scope(path, *found);
        *type.vector.component(value, static_cast<std::size_t>(found - components.begin())) =
            ReadFloat(it.value(), path);
    }
}

// The codec decides what the JSON means, and this function applies the decision. Keep leaves the
// member alone, which differs from Set with a null target, which clears it.
void ReadReference(const TypeDesc& type, void* value, const Json& json,
                   const JsonEncoding& encoding, const std::string& path) {
    ReferenceReading reading = encoding.references->Read(json, type);
    switch (reading.action) {
    case ReferenceReading::Action::Keep:
        return;
    case ReferenceReading::Action::Refuse:
        Refuse(path, std::move(reading.error));
    case ReferenceReading::Action::Set:
        // The codec may return an object of another type, so the member's type gets to reject it
        // before the pointer is stored. Null skips the check, as it fits a reference of any type.
        if (reading.target != nullptr && !type.reference.accepts(*reading.target)) {
            Refuse(path, "reference " + reading.idText + " names " +
                             reading.target->DescribeObject() + ", not a " + type.reference.target);
        }
        type.reference.set(value, reading.target);
        return;
    }
}

void ReadList(const TypeDesc& type, void* value, const Json& json, const JsonEncoding& encoding,
              std::string& path) {
    if (!json.is_array()) {
        Refuse(path, "expected a list");
    }
    const TypeDesc& element = *type.list.element;
    // The list takes the JSON's length first, and then each element is read in place. An element
    // that is an object keeps whatever it holds after the resize for keys its JSON leaves out.
    type.list.resize(value, json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        PathScope scope(path, i);
        type.WithElement(value, i,
                         [&](void* item) { ReadValue(element, item, json[i], encoding, path); });
    }
}

// Reads straight into the object without staging, so a refusal can leave it half read. Under
// OverwriteStoredFields that object is part of a staged copy, which is then thrown away.
void ReadObjectInPlace(ObjectRef object, const Json& json, const JsonEncoding& encoding,
                       std::string& path) {
    if (!json.is_object()) {
        Refuse(path, "expected an object");
    }
    const FieldLookup fields(object);
    for (auto it = json.begin(); it != json.end(); ++it) {
        const FieldSlot* slot = fields.Match(it.key(), path, encoding);
        if (slot == nullptr) {
            continue;
        }
        PathScope scope(path, slot->name);
        ReadValue(*slot->type, slot->value, it.value(), encoding, path);
    }
    // For an object inside a staged copy, this runs before the contents are moved into the real
    // member. The hook must therefore not keep the object's address.
    if (object.type->object.afterRestore != nullptr) {
        object.type->object.afterRestore(object.object);
    }
}

} // namespace

// The message is built first, from copies, because the base class is initialised before the
// members that take the strings over. An empty path gives the reason alone, without a leading
// colon.
FieldError::FieldError(std::string path, std::string reason)
    : std::runtime_error(path.empty() ? reason : path + ": " + reason), m_path(std::move(path)),
      m_reason(std::move(reason)) {}

// JSON has no numbers for NaN or the infinities, so they become the strings that ReadFloat
// recognises. An ordinary value such as 0.1f goes out as 0.1 rather than as 0.10000000149011612.
Json WriteFloat(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0.0f ? "Infinity" : "-Infinity";
    }
    // Stored as the double nearest the shortest text, so the JSON writer prints the same short
    // text. In the rare case where that double would round to a different float, the exact value
    // is kept.
    double number = std::strtod(ShortestFloatText(value).c_str(), nullptr);
    if (static_cast<float>(number) != value) {
        number = static_cast<double>(value);
    }
    return number;
}

// Recurses through lists and nested objects. The pointer must address a value of exactly the type
// described, as the casts below check nothing. It is not const because a nested object's hook may
// change it.
Json WriteValue(const TypeDesc& type, void* value, const JsonEncoding& encoding) {
    switch (type.kind) {
    case TypeKind::Bool:
        return *static_cast<const bool*>(value);
    case TypeKind::Int:
        return *static_cast<const int*>(value);
    case TypeKind::Float:
        return WriteFloat(*static_cast<const float*>(value));
    case TypeKind::String:
        return *static_cast<const std::string*>(value);
    case TypeKind::Enum: {
        // Documents name the value when the enumeration has names (as authors write them); the
        // JSON form of data objects keeps the integer.
        const auto number = type.enumeration.get(value);
        // The vector style doubles here as the sign of which form is being written. A value that
        // has no name still goes out as its integer.
        if (encoding.vectors == VectorStyle::Arrays) {
            for (const EnumName& entry : type.enumeration.names) {
                if (entry.value == number) {
                    return std::string(entry.name);
                }
            }
        }
        return number;
    }
    case TypeKind::Vec2:
    case TypeKind::Vec3:
    case TypeKind::Vec4:
    case TypeKind::Quat:
    case TypeKind::Rgba:
        return WriteVector(type, value, encoding.vectors);
    case TypeKind::Reference:
        return encoding.references->Write(type.reference.get(value), type);
    case TypeKind::List: {
        Json json = Json::array();
        const std::size_t count = type.list.size(value);
        for (std::size_t i = 0; i < count; ++i) {
            type.WithElement(value, i, [&](void* item) {
                json.push_back(WriteValue(*type.list.element, item, encoding));
            });
        }
        return json;
    }
    case TypeKind::Object:
        return WriteObjectFields(ObjectRef{value, &type}, encoding);
    }
    return nullptr;
}

Json WriteStoredFields(ObjectRef object, const JsonEncoding& encoding) {
    return WriteObjectFields(object, encoding);
}

// The reading counterpart of WriteValue, with the same demand on the pointer. Plain values are
// assigned after their check passes, so a refusal leaves them alone, but lists and objects can be
// left partly read. `path` is extended during the call and is back to its old length afterwards.
void ReadValue(const TypeDesc& type, void* value, const Json& json, const JsonEncoding& encoding,
               std::string& path) {
    switch (type.kind) {
    case TypeKind::Bool:
        if (!json.is_boolean()) {
            Refuse(path, "expected a bool");
        }
        *static_cast<bool*>(value) = json.get<bool>();
        return;
    case TypeKind::Int:
        *static_cast<int*>(value) = ReadInt(json, path);
        return;
    case TypeKind::Float:
        *static_cast<float*>(value) = ReadFloat(json, path);
        return;
    case TypeKind::String:
        if (!json.is_string()) {
            Refuse(path, "expected a string");
        }
        *static_cast<std::string*>(value) = json.get<std::string>();
        return;
    case TypeKind::Enum:
        ReadEnum(type, value, json, path);
        return;
    case TypeKind::Vec2:
    case TypeKind::Vec3:
    case TypeKind::Vec4:
    case TypeKind::Quat:
    case TypeKind::Rgba:
        ReadVector(type, value, json, encoding, path);
        return;
    case TypeKind::Reference:
        ReadReference(type, value, json, encoding, path);
        return;
    case TypeKind::List:
        ReadList(type, value, json, encoding, path);
        return;
    case TypeKind::Object:
        ReadObjectInPlace(ObjectRef{value, &type}, json, encoding, path);
        return;
    }
}

// Works in two passes: read all values into copies, then move the copies in. If m_A reads well and
// m_B is refused, the exception leaves before the second pass and m_A keeps its old value.
void OverwriteStoredFields(ObjectRef object, const Json& fields, const JsonEncoding& encoding) {
    std::string path;
    if (!fields.is_object()) {
        Refuse(path, "expected an object");
    }
    // Has to outlive the staged entries, which point at its slots.
    const FieldLookup lookup(object);
    struct Staged {
        const FieldSlot* slot;
        ValueCopy copy;
    };
    std::vector<Staged> staged;
    staged.reserve(fields.size());
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldSlot* slot = lookup.Match(it.key(), path, encoding);
        if (slot == nullptr) {
            continue;
        }
        PathScope scope(path, slot->name);
        // Must come before the copy is made, since staging depends on the type's clone operation.
        if (!slot->type->IsCopyable()) {
            Refuse(path,
                   "a field of type " + slot->type->name + " cannot be read: it cannot be copied");
        }
        // Starts from the current value rather than an empty one, so parts that the JSON leaves
        // out, such as a nested object's missing keys, survive the move back.
        ValueCopy copy(*slot->type, slot->value);
        ReadValue(*slot->type, copy.Get(), it.value(), encoding, path);
        staged.push_back(Staged{slot, std::move(copy)});
    }
    // Nothing is left to refuse by now, so fields change after all of the JSON has been accepted.
    for (Staged& entry : staged) {
        entry.copy.MoveInto(entry.slot->value);
    }
    // Runs once, when all the new values are in place, so the hook sees a consistent object. It
    // also runs when no key matched, as for {}.
    if (object.type->object.afterRestore != nullptr) {
        object.type->object.afterRestore(object.object);
    }
}

} // namespace platform
