// MagnetSwitch: a demo button's action - each click of the PushButton on the same node turns the
// magnet on when it is off and off when it is on, through its `enableMagnet` property. Relies on
// PushButton and Magnet.
#pragma once

#include "movement/physics/magnet.h"
#include "platform/core/engine_object.h"
#include "platform/scene/node_script.h"

namespace movement {

class MagnetSwitch : public platform::NodeScript {
    TUFT_SCRIPT(MagnetSwitch)
public:
    platform::Handle<VexmorLibrary::Tools::Physics::Magnet> magnet;

    void Switch();

    void OnEnabled() override;
    void OnDisabled() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace movement
