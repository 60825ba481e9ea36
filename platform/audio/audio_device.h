// `AudioDevice`: what the mixer (audio_mixer.h) needs of a sound output - start a clip as a voice,
// change its volume, pitch and position, stop it, and place the listener. Backends: the null
// device (headless, null_audio_device.h) and OpenAL (openal_device.h: OpenAL Soft on the desktop,
// its loopback device in tests, emscripten's own OpenAL in the browser).
//
// The device does not decide when a sound ends: the mixer keeps every voice's position by the
// engine's clock and stops the voice when its clip is over, so that timing is the same on every
// backend. A device that renders by the engine's clock (the loopback) mixes in EndFrame.
// Positions are the engine's world coordinates (left-handed, y up); a backend converts them.
#pragma once

#include "platform/math/vec3.h"

#include <string_view>

namespace platform {

class AudioClip;

struct VoiceParams {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // Heard from `position` relative to the listener; otherwise at the listener, unpanned.
    bool spatial = false;
    Vec3 position;
    // Full volume up to minDistance, then fading as minDistance / distance until maxDistance,
    // past which it fades no further.
    float minDistance = 1.0f;
    float maxDistance = 50.0f;

    friend bool operator==(const VoiceParams&, const VoiceParams&) = default;
};

struct ListenerParams {
    Vec3 position;
    Vec3 forward{0.0f, 0.0f, 1.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    // The master volume; 0 mutes everything.
    float gain = 1.0f;

    friend bool operator==(const ListenerParams&, const ListenerParams&) = default;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // "null", "OpenAL Soft", "loopback", ... for log lines.
    virtual std::string_view Name() const = 0;

    // Starts `clip` `offset` seconds in; returns the voice's id (0 or more), or -1 when the
    // device has no voice left (the sound is then not heard; the mixer still keeps its time).
    virtual int Start(const AudioClip& clip, const VoiceParams& params, float offset) = 0;
    virtual void Update(int voice, const VoiceParams& params) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetListener(const ListenerParams& listener) = 0;
    // After the frame's voices were started, updated and placed, with the frame's real seconds.
    virtual void EndFrame(float /*dt*/) {}

protected:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = default;
    AudioDevice& operator=(const AudioDevice&) = default;
};

} // namespace platform
