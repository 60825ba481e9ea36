// The walk: step toward the current waypoint, turn toward it, and move on once it was within
// reach at the start of the frame.
#include "movement/move_on_path_script.h"

#include "platform/core/errors.h"
#include "platform/math/mathf.h"
#include "platform/math/quat.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

#include <string>

namespace movement {

platform::Vec3 MoveOnPathScript::WaypointPosition() const {
    const auto& waypoints = PathToFollow->path_objs;
    // The negative test comes first because the cast would turn -1 into a huge unsigned value. An
    // empty waypoint list throws for any index, so callers never get a made-up position.
    if (CurrentWayPointID < 0 || static_cast<std::size_t>(CurrentWayPointID) >= waypoints.size()) {
        throw platform::IndexOutOfRangeError("MoveOnPathScript: waypoint " +
                                             std::to_string(CurrentWayPointID) + " of " +
                                             std::to_string(waypoints.size()));
    }
    return waypoints[static_cast<std::size_t>(CurrentWayPointID)]->Position();
}

void MoveOnPathScript::OnBeforeFirstFrame() {
    // The lookup replaces whatever PathToFollow held before, and must precede WaypointPosition,
    // which reads it. The walk begins at the waypoint CurrentWayPointID already names, which
    // needn't be 0.
    Path.Reset(GetEngine().FindNode("Path"));
    PathToFollow.Reset(Path->GetScript<EditorPathScript>());
    Node().SetPosition(WaypointPosition());
    last_position = Node().Position();
}

void MoveOnPathScript::OnFrame() {
    if (!isStart) {
        return;
    }
    const float dt = GetEngine().Time().DeltaTime();
    const platform::Vec3 waypoint = WaypointPosition();
    // The position before the step is kept for the reach test below, so a step that lands on the
    // waypoint advances the index one frame later.
    const platform::Vec3 before = Node().Position();
    // MoveTowards stops at the waypoint instead of overshooting, however long the frame was.
    Node().SetPosition(platform::Vec3::MoveTowards(before, waypoint, speed * dt));
    const platform::Quat look = platform::Quat::LookRotation(waypoint - Node().Position());
    // The turn covers a fraction of the remaining angle: at 0.02 s and rotationSpeed 5 it is 0.1.
    // The clamp keeps a long frame, such as 0.3 s giving 1.5, from turning past the target.
    Node().SetRotation(platform::Quat::Slerp(
        Node().Rotation(), look, platform::mathf::Clamp(dt * rotationSpeed, 0.0f, 1.0f)));
    if ((waypoint - before).Magnitude() <= reachDistance) {
        CurrentWayPointID += 1;
    }
    // Wrapping here keeps the index valid for the next frame's WaypointPosition, which would throw
    // otherwise: with 4 waypoints, 3 becomes 4 and then 0.
    if (static_cast<std::size_t>(CurrentWayPointID) >= PathToFollow->path_objs.size()) {
        CurrentWayPointID = 0;
    }
}

void MoveOnPathScript::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "PathToFollow", PathToFollow);
    Field(visitor, "CurrentWayPointID", CurrentWayPointID);
    Field(visitor, "speed", speed);
    Field(visitor, "reachDistance", reachDistance);
    Field(visitor, "rotationSpeed", rotationSpeed);
    Field(visitor, "last_position", last_position);
    Field(visitor, "isStart", isStart);
    Field(visitor, "Path", Path);
}

} // namespace movement
