// ScreenBase field declarations: the state a screen is shown in.
#include "gameflow/screen_base.h"

#include "platform/serialization/field_visitor.h"

namespace gameflow {

void ScreenBase::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "ScreenState", ScreenState);
}

} // namespace gameflow
