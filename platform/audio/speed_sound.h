// `SpeedSound`: a sound that follows how fast something goes. It reads a speed that another
// script keeps in one of its declared fields (`target`'s float field `speedField`, the needle's
// stroke speed for instance) and drives an AudioSource with it every frame: the speed's share of
// [minSpeed, maxSpeed] (clamped) sets the source's volume between minVolume and maxVolume and its
// pitch between minPitch and maxPitch, linearly, so a faster stroke is louder and higher.
//
// The source plays (looping) while the target is active and enabled and its bool field
// `activeField` is true (no activeField: always), and stops otherwise. Optionally, each time the
// bool field `pulseField` changes value while active - the needle turning back at the end of a
// stroke - `pulseClip` plays once at the same pitch.
//
// Fields are found by name among the target's declared fields (its VisitFields), once for each
// target; a name that is missing or of another type is reported once and the sound stays off.
// Runs in the late-frame pass, after every script moved, so it hears this frame's speed whatever
// the scene order. Relies on AudioSource, the mixer and the field lists of serialization.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/node_script.h"

#include <string>

namespace platform {

class SpeedSound final : public NodeScript {
    TUFT_SCRIPT(SpeedSound)
public:
    Handle<AudioSource> source;
    Handle<NodeScript> target;
    std::string speedField;
    std::string activeField;
    float minSpeed = 0.0f;
    float maxSpeed = 1.0f;
    float minVolume = 0.2f;
    float maxVolume = 1.0f;
    float minPitch = 0.8f;
    float maxPitch = 1.6f;
    Handle<AudioClip> pulseClip;
    std::string pulseField;
    float pulseVolume = 1.0f;

    // The share of the speed range the last frame heard, in [0, 1].
    float Share() const { return m_share; }

    void OnLateFrame() override;
    void OnDisabled() override;
    // "source", "target", "speedField", "activeField", "minSpeed", "maxSpeed", "minVolume",
    // "maxVolume", "minPitch", "maxPitch", "pulseClip", "pulseField", "pulseVolume".
    void VisitFields(FieldVisitor& visitor) override;

private:
    // Finds the fields on `target`; false (reported once) when one is missing.
    bool Resolve(NodeScript& script);
    void Silence();

    Handle<NodeScript> m_resolvedFor;
    bool m_resolved = false;
    const float* m_speed = nullptr;
    const bool* m_active = nullptr;
    const bool* m_pulse = nullptr;
    bool m_lastPulse = false;
    bool m_wasActive = false;
    float m_share = 0.0f;
};

} // namespace platform
