// The declared fields of one object as a list, for consumers that need random access or two
// objects side by side (copying, keyed lookup while reading) rather than a single walk.
// Relies on field_visitor.h.
#pragma once

#include "platform/serialization/field_visitor.h"

#include <string_view>
#include <vector>

namespace platform {

struct FieldSlot {
    std::string_view name;
    const TypeDesc* type = nullptr;
    FieldStore store = FieldStore::Stored;
    void* value = nullptr;

    bool IsStored() const { return store == FieldStore::Stored; }
};

// Every declared field of `object`, in declaration order, stored and transient.
std::vector<FieldSlot> ListFields(ObjectRef object);

} // namespace platform
