// Field declarations: every script type and every serializable data class lists its fields once,
// in `void VisitFields(FieldVisitor&)`, and every consumer (the content loader, the JSON form of
// data objects, component copying, the dump, inspectors, the content checker) walks that one
// declaration with its own visitor:
//
//     void VisitFields(FieldVisitor& v) override {
//         NodeScript::VisitFields(v);                          // base first
//         Field(v, "m_Speed", m_Speed);
//         Field(v, "m_Target", m_Target);
//         Field(v, "m_Cache", m_Cache, FieldStore::Transient); // declared, never stored
//     }
//
// Field names are string literals: visitors may keep the views for as long as they run.
// Relies on type_desc.h for the runtime description of each member's type.
#pragma once

#include "platform/serialization/type_desc.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace platform {

// Whether a declared field is part of the stored form. Transient fields are visible to visitors
// (inspectors) but never written to nor read from stored data.
enum class FieldStore : std::uint8_t { Stored, Transient };

struct FieldInfo {
    std::string_view name;
    const TypeDesc& type;
    FieldStore store;

    bool IsStored() const { return store == FieldStore::Stored; }
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // One declared field; `value` points at the member, whose C++ type `field.type` describes.
    virtual void OnField(const FieldInfo& field, void* value) = 0;

protected:
    FieldVisitor() = default;
    FieldVisitor(const FieldVisitor&) = default;
    FieldVisitor& operator=(const FieldVisitor&) = default;
};

// Declares one field of the visited object.
template <class T>
void Field(FieldVisitor& visitor, std::string_view name, T& member,
           FieldStore store = FieldStore::Stored) {
    // Copyable so that a stored value can be staged and refused without touching the object, and
    // copied from one object onto another.
    static_assert(std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>,
                  "a field's type must be copyable");
    visitor.OnField(FieldInfo{name, DescribeType<T>(), store}, &member);
}

} // namespace platform
