// `AudioSource`: a sound on a node - its clip, volume, pitch, looping and, optionally, a place in
// the world (spatial: heard from the node's position relative to the listener on the main
// camera, fading with distance). Play() starts the clip from its beginning (again, if it was
// playing), Stop() ends it; the mixer (audio_mixer.h) keeps its position by the engine's clock
// and ends it when the clip is over. Changes of volume and pitch are heard from the frame they
// are made in. Disabling the source (or its node) stops it; enabling plays it if playOnEnable.
// Relies on the mixer and the AudioClip asset.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/scene/node_script.h"

namespace platform {

class AudioSource final : public NodeScript {
    TUFT_SCRIPT(AudioSource)
public:
    // Pitches outside this range are heard at its ends.
    static constexpr float kMinPitch = 0.1f;
    static constexpr float kMaxPitch = 4.0f;

    Handle<AudioClip> clip;
    // 0 to 1 (outside: clamped).
    float volume = 1.0f;
    // Playback speed: 2 is an octave up and lasts half as long.
    float pitch = 1.0f;
    bool loop = false;
    bool playOnEnable = false;
    bool spatial = false;
    float minDistance = 1.0f;
    float maxDistance = 50.0f;

    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip (0 when not playing).
    float Time() const;

    // What the voice is told this frame: the clamped settings and the node's world position.
    VoiceParams Params() const;

    void OnEnabled() override;
    void OnDisabled() override;
    // "clip", "volume", "pitch", "loop", "playOnEnable", "spatial", "minDistance",
    // "maxDistance".
    void VisitFields(FieldVisitor& visitor) override;
};

} // namespace platform
