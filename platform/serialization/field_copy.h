// Component copying: the stored fields of one object copied onto another of the same type, through
// the same declaration as every other consumer. Transient fields are not copied. References are
// copied as they are (the copy names the same targets).
// Relies on field_list.h.
#pragma once

#include "platform/scene/node_script.h"
#include "platform/serialization/field_list.h"

namespace platform {

// The source's OnBeforeStore runs first and the target's OnAfterRestore last. False, with nothing
// copied, when the two declarations do not match field for field.
bool CopyStoredFields(ObjectRef source, ObjectRef target);

// False, with nothing copied, unless both scripts are of the same type.
bool CopyStoredFields(NodeScript& source, NodeScript& target);

template <class T>
requires detail::HasVisitFields<T> &&
    (!std::is_base_of_v<NodeScript, T>)bool CopyStoredFields(T& source, T& target) {
    return CopyStoredFields(RefTo(source), RefTo(target));
}

} // namespace platform
