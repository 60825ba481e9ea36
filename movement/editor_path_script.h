// EditorPathScript: the waypoints a MoveOnPathScript walks, in order, as authored. The
// development view's part - rebuilding the list from the node's hierarchy - is
// RebuildPathObjects(); at run time nothing calls it and `path_objs` is used as authored. The
// engine has no development view to draw `rayColor` lines and spheres in, so the colour is kept
// for the content only. Relies on the scene graph.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/rgba.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"

#include <vector>

namespace movement {

class EditorPathScript : public platform::NodeScript {
    TUFT_SCRIPT(EditorPathScript)
public:
    platform::Rgba rayColor = platform::Rgba::White;
    std::vector<platform::Handle<platform::SceneNode>> path_objs;
    std::vector<platform::Handle<platform::SceneNode>> theArray;

    // theArray = the node and every node below it, in hierarchy order; path_objs = all of them
    // but the node itself.
    void RebuildPathObjects();

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace movement
