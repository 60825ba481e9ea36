// PoolSpawnDemo: the pools' demo. A press on a piece the pool handed out gives it back to the
// pool; a press anywhere else takes a piece from the pool and puts it under the pointer, on the
// plane z = 0 the main camera looks at. Presses over the UI are left to the UI. A label shows how
// many pieces are out and how many the pool made. Relies on SimplePooling, the main camera, the
// UI event system and the engine's pointer input.
#pragma once

#include "foundation/pooling/simple_pooling.h"
#include "platform/scene/node_script.h"
#include "platform/ui/text_label.h"

namespace gameflow {

class PoolSpawnDemo : public platform::NodeScript {
    TUFT_SCRIPT(PoolSpawnDemo)
public:
    // How near the pointer a piece's centre must be, in screen pixels, to count as pressed.
    float pickRadius = 60.0f;
    platform::Handle<ManagerPooling::SimplePooling> pool;
    platform::Handle<platform::TextLabel> countLabel;

    // The pieces out of the pool now.
    int InUse() const;
    void RefreshLabel();

    void OnBeforeFirstFrame() override;
    void OnFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void Press(float x, float y);
};

} // namespace gameflow
