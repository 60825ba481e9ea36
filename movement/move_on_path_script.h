// MoveOnPathScript: walks its node through the waypoints of the EditorPathScript on the scene
// node named "Path", in a loop, turning smoothly toward the next one; only while `isStart`
// (what sets it is the content's business). Relies on EditorPathScript and frame time.
#pragma once

#include "movement/editor_path_script.h"
#include "platform/core/engine_object.h"
#include "platform/math/vec3.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"

namespace movement {

class MoveOnPathScript : public platform::NodeScript {
    TUFT_SCRIPT(MoveOnPathScript)
public:
    platform::Handle<EditorPathScript> PathToFollow;
    int CurrentWayPointID = 0;
    // Units per second.
    float speed = 0.0f;
    float reachDistance = 1.0f;
    float rotationSpeed = 5.0f;
    platform::Vec3 last_position;
    bool isStart = false;
    platform::Handle<platform::SceneNode> Path;

    void OnBeforeFirstFrame() override;
    void OnFrame() override;
    // Starting is left to the content: this does nothing.
    void StartGame() {}

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    platform::Vec3 WaypointPosition() const;
};

} // namespace movement
