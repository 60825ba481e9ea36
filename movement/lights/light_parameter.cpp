// Channel start-up, the segment steps and the per-frame blend. The three channels are written out
// one by one, as they are specified, so each keeps its own messages and fields in plain sight.
#include "movement/lights/light_parameter.h"

#include "platform/core/errors.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <string>

namespace VexmorLibrary::Tools::Lights {

namespace {

// Starts the segment at stop `index` and steps `index` to the next stop, wrapping to 0.
template <class T>
void NextSegment(const std::vector<T>& stops, int& index, T& a, T& b, const char* channel) {
    // The negative test must come before the cast, which would turn -1 into a huge number. An
    // empty list also throws here, so size() - 1 below cannot wrap around.
    if (index < 0 || static_cast<std::size_t>(index) >= stops.size()) {
        throw platform::IndexOutOfRangeError(std::string("LightParameter: no ") + channel +
                                             " stop " + std::to_string(index));
    }
    a = stops[static_cast<std::size_t>(index)];
    // With three stops, successive calls give the segments 0 to 1, 1 to 2 and 2 to 0, leaving
    // index at 1, 2 and 0. The index thus names the stop the current segment ends on, which is
    // where the next one starts.
    if (static_cast<std::size_t>(index) == stops.size() - 1) {
        b = stops[0];
        index = 0;
    } else {
        b = stops[static_cast<std::size_t>(index) + 1];
        index += 1;
    }
}

// The blend weight of the segment's start: 1 when the segment begins, 0 at its end.
float Weight(float countTime, float time) {
    // With 1.5 of 2 seconds left the weight is 0.75. The clamp matters at the end, when the last
    // subtraction can take countTime below zero.
    return platform::mathf::Clamp(countTime / time, 0.0f, 1.0f);
}

} // namespace

void LightParameter::SetColor() {
    NextSegment(colors, colorIndex, colorA, colorB, "colour");
}

void LightParameter::SetIntensity() {
    NextSegment(intensities, intensityIndex, intensityA, intensityB, "intensity");
}

void LightParameter::SetRange() {
    NextSegment(ranges, rangeIndex, rangeA, rangeB, "range");
}

// Prepares each enabled channel on its own: fill its timer, check that there are enough stops,
// then load the first segment. A channel that fails the check logs an error and clears its modify
// flag, so OnFrame skips it and the others still run.
void LightParameter::OnBeforeFirstFrame() {
    lightComponent.Reset(Node().GetScript<platform::Light>());
    platform::Light& light = *lightComponent;
    // The bracket is left open here; each message below closes it.
    const std::string lamp = "Lampe (" + Node().Name();

    if (modifyColor) {
        countTimeColor = timeColor;
        colorIndex = 0;
        // The light's present colour becomes stop 0, so one listed colour is enough: a red light
        // with the list {blue} cycles red, blue, red. The insertion changes the member list
        // itself, so it must happen once only.
        if (selectedIsFirst) {
            if (colors.empty()) {
                platform::Log::Error(lamp + ") : Une seule couleur est sélectionnée");
                modifyColor = false;
            } else {
                colors.insert(colors.begin(), light.Color());
                SetColor();
            }
        } else if (colors.size() < 2) {
            platform::Log::Error(lamp + (colors.empty()
                                             ? ") : Aucune couleur sélectionnée"
                                             : ") : Une seule couleur est sélectionnée"));
            modifyColor = false;
        } else {
            // Without the light's own colour as a stop, two listed ones are needed, and the light
            // jumps to the first at once so that the cycle starts from it.
            light.SetColor(colors[0]);
            SetColor();
        }
    }

    if (modifyIntensity) {
        countTimeIntensity = timeIntensity;
        intensityIndex = 0;
        if (selectedIsFirst) {
            if (intensities.empty()) {
                platform::Log::Error(lamp + ") : Une seule intensité est sélectionnée");
                modifyIntensity = false;
            } else {
                // As with colour, the current value goes in front: intensity 2 with the list {0.5}
                // becomes {2, 0.5}, and the first segment fades from 2 to 0.5.
                intensities.insert(intensities.begin(), light.Intensity());
                SetIntensity();
            }
        } else if (intensities.size() < 2) {
            platform::Log::Error(lamp + (intensities.empty()
                                             ? ") : Aucune intensité sélectionnée"
                                             : ") : Une seule intensité est sélectionnée"));
            modifyIntensity = false;
        } else {
            light.SetIntensity(intensities[0]);
            SetIntensity();
        }
    }

    if (modifyRange) {
        countTimeRange = timeRange;
        rangeIndex = 0;
        if (selectedIsFirst) {
            if (ranges.empty()) {
                platform::Log::Error(lamp + ") : Une seule range est sélectionnée");
                modifyRange = false;
            } else {
                // Inserting before SetRange matters, since that call reads stops 0 and 1 and would
                // throw on an index past the list.
                ranges.insert(ranges.begin(), light.Range());
                SetRange();
            }
        } else if (ranges.size() < 2) {
            platform::Log::Error(lamp + (ranges.empty() ? ") : Aucune range sélectionnée"
                                                        : ") : Une seule range est sélectionnée"));
            modifyRange = false;
        } else {
            light.SetRange(ranges[0]);
            SetRange();
        }
    }
}

// Each channel counts down its own timer, so cycles of different lengths run independently of one
// another.
void LightParameter::OnFrame() {
    const float dt = GetEngine().Time().DeltaTime();
    if (modifyColor) {
        // The weight is taken before the countdown, so the first frame of a segment shows its
        // start value exactly.
        const float t = Weight(countTimeColor, timeColor);
        lightComponent->SetColor(colorB + (colorA - colorB) * t);
        // The switch waits for a frame that begins with the timer at or below zero. That frame has
        // weight 0 and shows colorB exactly, which then becomes the next colorA, so there is no
        // jump. With timeColor 1 and frames of 0.4, the timer reads 1, 0.6, 0.2 and -0.2, then
        // refills; the overshoot is not carried over.
        if (countTimeColor > 0.0f) {
            countTimeColor -= dt;
        } else {
            SetColor();
            countTimeColor = timeColor;
        }
    }
    if (modifyIntensity) {
        const float t = Weight(countTimeIntensity, timeIntensity);
        // Going from 2 to 0.5 with a quarter of the time left gives 0.5 + 1.5 * 0.25 = 0.875.
        lightComponent->SetIntensity(intensityB + (intensityA - intensityB) * t);
        if (countTimeIntensity > 0.0f) {
            countTimeIntensity -= dt;
        } else {
            SetIntensity();
            countTimeIntensity = timeIntensity;
        }
    }
    if (modifyRange) {
        const float t = Weight(countTimeRange, timeRange);
        lightComponent->SetRange(rangeB + (rangeA - rangeB) * t);
        if (countTimeRange > 0.0f) {
            countTimeRange -= dt;
        } else {
            // The segment changes together with the timer refill; refilling alone would replay the
            // same fade from rangeA.
            SetRange();
            countTimeRange = timeRange;
        }
    }
}

// Besides the settings, the visitor gets the running state: timers, segment ends and indices.
// These belong together, since an index only makes sense with the list and segment it was stepped
// for.
void LightParameter::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "selectedIsFirst", selectedIsFirst);
    Field(visitor, "modifyColor", modifyColor);
    Field(visitor, "colors", colors);
    Field(visitor, "timeColor", timeColor);
    Field(visitor, "modifyIntensity", modifyIntensity);
    Field(visitor, "intensities", intensities);
    Field(visitor, "timeIntensity", timeIntensity);
    Field(visitor, "modifyRange", modifyRange);
    Field(visitor, "ranges", ranges);
    Field(visitor, "timeRange", timeRange);
    Field(visitor, "countTimeColor", countTimeColor);
    Field(visitor, "countTimeIntensity", countTimeIntensity);
    Field(visitor, "countTimeRange", countTimeRange);
    Field(visitor, "colorA", colorA);
    Field(visitor, "colorB", colorB);
    Field(visitor, "intensityA", intensityA);
    Field(visitor, "intensityB", intensityB);
    Field(visitor, "rangeA", rangeA);
    Field(visitor, "rangeB", rangeB);
    Field(visitor, "colorIndex", colorIndex);
    Field(visitor, "intensityIndex", intensityIndex);
    Field(visitor, "rangeIndex", rangeIndex);
    Field(visitor, "lightComponent", lightComponent);
}

} // namespace VexmorLibrary::Tools::Lights
