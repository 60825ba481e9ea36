/*
 * Drives an audio source from values read in place from another script's fields. Each late frame
 * first makes sure the cached field pointers belong to the current target, looking them up through
 * the script's field list when the target is new. It then either silences the source or maps the
 * speed to volume and pitch and starts the loop if it is not running. A flip of the pulse field
 * adds a one-shot. The pointers are read only after the target's handle has given a live script
 * matching the one they were found on.
 */
#include "platform/audio/speed_sound.h"

#include "platform/audio/audio_mixer.h"
#include "platform/log/log.h"
#include "platform/serialization/field_list.h"
#include "platform/serialization/field_visitor.h"

#include <algorithm>

namespace platform {

namespace {

// The address of `script`'s declared field `name` of `kind`, or nullptr with the reason.
void* FindField(NodeScript& script, const std::string& name, TypeKind kind, std::string& error) {
    for (const FieldSlot& slot : ListFields(RefTo(script))) {
        if (slot.name == name) {
            if (slot.type->kind == kind) {
                return slot.value;
            }
            error = "its field \"" + name + "\" is not a " +
                    (kind == TypeKind::Float ? "float" : "bool");
            return nullptr;
        }
    }
    error = "it has no field \"" + name + "\"";
    return nullptr;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

bool SpeedSound::Resolve(NodeScript& script) {
    // Remembered before the lookup, so a failed one is not tried and logged again every frame;
    // m_resolved keeps the source silent from then on.
    m_resolvedFor = &script;
    m_speed = nullptr;
    m_active = nullptr;
    m_pulse = nullptr;
    std::string error;
    m_speed = static_cast<const float*>(FindField(script, speedField, TypeKind::Float, error));
    if (m_speed != nullptr && !activeField.empty()) {
        m_active = static_cast<const bool*>(FindField(script, activeField, TypeKind::Bool, error));
    }
    // An empty error means the lookups so far succeeded, so the first failure is the one reported.
    if (error.empty() && !pulseField.empty()) {
        m_pulse = static_cast<const bool*>(FindField(script, pulseField, TypeKind::Bool, error));
        // Starting from the present value keeps the first comparison from seeing a change.
        m_lastPulse = m_pulse != nullptr && *m_pulse;
    }
    m_resolved = error.empty();
    if (!m_resolved) {
        Log::Error(DescribeForLog() + ": cannot follow " + script.DescribeObject() + ": " + error);
    }
    return m_resolved;
}

void SpeedSound::Silence() {
    m_share = 0.0f;
    m_wasActive = false;
    if (AudioSource* sound = source.Get(); sound != nullptr && sound->IsPlaying()) {
        sound->Stop();
    }
}

void SpeedSound::OnLateFrame() {
    NodeScript* followed = target.Get();
    AudioSource* sound = source.Get();
    if (followed == nullptr || sound == nullptr) {
        // A target set again afterwards is found afresh, with the field names it then has.
        m_resolvedFor = nullptr;
        Silence();
        return;
    }
    if (followed != m_resolvedFor.Get() && !Resolve(*followed)) {
        Silence();
        return;
    }
    const bool active =
        m_resolved && followed->IsActiveAndEnabled() && (m_active == nullptr || *m_active);
    if (!active) {
        Silence();
        // Flips that happen while silent are followed here, so they are not heard later.
        if (m_pulse != nullptr) {
            m_lastPulse = *m_pulse;
        }
        return;
    }
    const float range = maxSpeed - minSpeed;
    // With the default ranges a speed of 0.25 gives a share of 0.25, volume 0.2 + 0.8 * 0.25 = 0.4
    // and pitch 0.8 + 0.8 * 0.25 = 1.0. An empty or reversed range counts as a full share, which
    // avoids dividing by zero.
    const float share = range > 0.0f ? (*m_speed - minSpeed) / range : 1.0f;
    // A NaN share fails the comparison and becomes 0.
    m_share = share >= 0.0f ? std::min(share, 1.0f) : 0.0f;
    sound->volume = Lerp(minVolume, maxVolume, m_share);
    sound->pitch = Lerp(minPitch, maxPitch, m_share);
    sound->loop = true;
    if (!sound->IsPlaying()) {
        sound->Play();
    }
    if (m_pulse != nullptr) {
        // A change seen in the first active frame is the state it started in, not a turn.
        if (*m_pulse != m_lastPulse && m_wasActive) {
            if (AudioClip* pulse = pulseClip.Get()) {
                AudioMixer::Current().PlayOneShot(*pulse, pulseVolume, sound->pitch);
            }
        }
        m_lastPulse = *m_pulse;
    }
    m_wasActive = true;
}

void SpeedSound::OnDisabled() {
    Silence();
}

void SpeedSound::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "source", source);
    Field(visitor, "target", target);
    Field(visitor, "speedField", speedField);
    Field(visitor, "activeField", activeField);
    Field(visitor, "minSpeed", minSpeed);
    Field(visitor, "maxSpeed", maxSpeed);
    Field(visitor, "minVolume", minVolume);
    Field(visitor, "maxVolume", maxVolume);
    Field(visitor, "minPitch", minPitch);
    Field(visitor, "maxPitch", maxPitch);
    Field(visitor, "pulseClip", pulseClip);
    Field(visitor, "pulseField", pulseField);
    Field(visitor, "pulseVolume", pulseVolume);
}

} // namespace platform
