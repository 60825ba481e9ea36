/*
 * Playback state lives in the current engine's mixer, which finds the voice by this object's
 * address; the source itself holds only settings. The mixer calls Params() at the start and again
 * each frame, so field changes reach a playing voice without a restart.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_mixer.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <algorithm>

namespace platform {

void AudioSource::Play() {
    AudioMixer::Current().Play(*this);
}

void AudioSource::Stop() {
    AudioMixer::Current().Stop(*this);
}

bool AudioSource::IsPlaying() const {
    return AudioMixer::Current().IsPlaying(*this);
}

float AudioSource::Time() const {
    return AudioMixer::Current().Time(*this);
}

VoiceParams AudioSource::Params() const {
    VoiceParams params;
    // NaN settings are heard as silence at the lowest pitch rather than reaching the device.
    params.volume = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
    // NaN fails the comparison and takes the lower bound. The result is above zero, so a voice's
    // position keeps moving and an unlooped one ends: at 0.1 a 1 second clip lasts 10 seconds.
    params.pitch = pitch >= kMinPitch ? std::min(pitch, kMaxPitch) : kMinPitch;
    params.loop = loop;
    params.spatial = spatial;
    params.position = Node().Position();
    params.minDistance = minDistance > 0.0f ? minDistance : 0.0f;
    // Keeps the range in order: a minimum of 10 with a maximum of 5 gives 10 for both.
    params.maxDistance = std::max(params.minDistance, maxDistance);
    return params;
}

void AudioSource::OnEnabled() {
    if (playOnEnable) {
        Play();
    }
}

void AudioSource::OnDisabled() {
    // Does nothing if no voice is playing for this source.
    Stop();
}

void AudioSource::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "clip", clip);
    Field(visitor, "volume", volume);
    Field(visitor, "pitch", pitch);
    Field(visitor, "loop", loop);
    Field(visitor, "playOnEnable", playOnEnable);
    Field(visitor, "spatial", spatial);
    Field(visitor, "minDistance", minDistance);
    Field(visitor, "maxDistance", maxDistance);
}

} // namespace platform
