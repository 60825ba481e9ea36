// CameraDict: the camera rig's framing table, one CameraData per CameraStates, authored as the
// two parallel lists of a keyed table (foundation/serialized_dictionary.h).
#pragma once

#include "foundation/serialized_dictionary.h"
#include "gameflow/camera_data.h"
#include "gameflow/camera_states.h"

namespace gameflow {

class CameraDict : public foundation::SerializedDictionary<CameraStates, CameraData> {
public:
    CameraDict() = default;
};

} // namespace gameflow
