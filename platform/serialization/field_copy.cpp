// Copies stored fields slot by slot, after checking the two declarations line up.
#include "platform/serialization/field_copy.h"

#include <typeinfo>

namespace platform {

bool CopyStoredFields(ObjectRef source, ObjectRef target) {
    if (source.type->object.beforeStore != nullptr) {
        source.type->object.beforeStore(source.object);
    }
    // Slots hold raw member addresses, so they are listed once the hook has finished changing the
    // source.
    const std::vector<FieldSlot> from = ListFields(source);
    const std::vector<FieldSlot> to = ListFields(target);
    if (from.size() != to.size()) {
        return false;
    }
    // Checks the whole list before the first assignment, so a mismatch in the last field still
    // leaves the target's fields untouched.
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i].type != to[i].type || from[i].name != to[i].name ||
            from[i].store != to[i].store || (from[i].IsStored() && !from[i].type->IsCopyable())) {
            return false;
        }
    }
    // Copying an object onto itself skips the assignments, but both hooks still run.
    if (source.object != target.object) {
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (from[i].IsStored()) {
                from[i].type->value.copyAssign(to[i].value, from[i].value);
            }
        }
    }
    if (target.type->object.afterRestore != nullptr) {
        target.type->object.afterRestore(target.object);
    }
    return true;
}

// Compares dynamic types, so two different subclasses passed as NodeScript are refused before the
// source's hook runs.
bool CopyStoredFields(NodeScript& source, NodeScript& target) {
    if (typeid(source) != typeid(target)) {
        return false;
    }
    return CopyStoredFields(RefTo(source), RefTo(target));
}

} // namespace platform
