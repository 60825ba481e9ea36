/*
 * Only reports: the position is converted through the path node and logged, and neither node is
 * moved; `path` must be set before the first frame.
 */
#include "movement/runner_path_limiter.h"

#include "movement/log_text.h"
#include "platform/log/log.h"
#include "platform/serialization/field_visitor.h"

namespace movement {

void RunnerPathLimiter::OnBeforeFirstFrame() {
    platform::Log::Info(LogText(path->InverseTransformPoint(Node().Position())));
}

void RunnerPathLimiter::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "path", path);
}

} // namespace movement
