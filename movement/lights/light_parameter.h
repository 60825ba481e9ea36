// LightParameter: cycles its node's light through authored colours, intensities and ranges, each
// channel on its own: a channel blends from one stop to the next over its segment time, then
// moves on, wrapping from the last stop to the first. A channel with too few stops is switched
// off at start with an error naming the lamp; the others still run. Relies on the engine's
// Light and frame time.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/rgba.h"
#include "platform/media/light.h"
#include "platform/scene/node_script.h"

#include <vector>

namespace VexmorLibrary::Tools::Lights {

class LightParameter : public platform::NodeScript {
    TUFT_SCRIPT(LightParameter)
public:
    bool selectedIsFirst = false;
    bool modifyColor = false;
    std::vector<platform::Rgba> colors;
    float timeColor = 0.0f;
    bool modifyIntensity = false;
    std::vector<float> intensities;
    float timeIntensity = 0.0f;
    bool modifyRange = false;
    std::vector<float> ranges;
    float timeRange = 0.0f;
    float countTimeColor = 0.0f;
    float countTimeIntensity = 0.0f;
    float countTimeRange = 0.0f;
    platform::Rgba colorA;
    platform::Rgba colorB;
    float intensityA = 0.0f;
    float intensityB = 0.0f;
    float rangeA = 0.0f;
    float rangeB = 0.0f;
    int colorIndex = 0;
    int intensityIndex = 0;
    int rangeIndex = 0;
    platform::Handle<platform::Light> lightComponent;

    // Each starts the channel's next segment.
    void SetColor();
    void SetIntensity();
    void SetRange();

    void OnBeforeFirstFrame() override;
    void OnFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace VexmorLibrary::Tools::Lights
