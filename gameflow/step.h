// Step: one step of a level, a group of scene nodes shown together while the step index selects
// it. Step1 is the same with its own name, for content that marks the first step.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <vector>

namespace gameflow {

class Step : public platform::NodeScript {
    TUFT_SCRIPT(Step)
public:
    // The nodes that make up this step.
    std::vector<platform::Handle<platform::SceneNode>> m_StepGameObjects;

    // Sets every node active, in array order.
    void ActivateStep();
    // Sets every node inactive, in array order (spelled so).
    void DisactivateStep();

    void VisitFields(platform::FieldVisitor& visitor) override;
};

class Step1 : public Step {
    TUFT_SCRIPT(Step1)
};

} // namespace gameflow
