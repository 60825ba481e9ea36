// `AudioMixer`: the engine's sound, one per engine (AudioMixer::Current()), made with the null
// device on first use. It owns the output device (audio_device.h), the playing voices - those of
// the AudioSources on nodes and the fire-and-forget ones of PlayOneShot - and the master switch.
//
// Timing is the mixer's, not the device's: every playing voice's position advances by the frame's
// real (unscaled) seconds times its pitch, once a frame, on every backend alike; a voice that
// reaches its clip's end stops there (a looping one wraps), so a clip of L seconds played at pitch
// p is heard for L / p seconds of frames whatever the output, headless included. A voice started
// during a frame counts that frame, as the device starts playing it at once.
//
// Once a frame, at the frame systems' rendering place (after the late-frame hooks, so every
// script has set its volume and pitch), the mixer places the listener on the main camera, gives
// each source's current settings to its voice, lets the device mix (the loopback renders the
// frame's seconds then), and advances and ends the voices. A source that was disabled or
// destroyed stops with it. Sound off mutes the listener; voices play on silently, so turning it
// back on mid-sound resumes where the sound now is.
// Relies on the engine's frame systems and EngineLocal, the main camera and AudioSource.
#pragma once

#include "platform/audio/audio_device.h"
#include "platform/core/engine_object.h"
#include "platform/scene/engine.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip;
class AudioSource;

class AudioMixer final : public FrameSystem {
public:
    AudioMixer();
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The current engine's mixer.
    static AudioMixer& Current();

    // Replaces the output; nullptr sets the null device. Playing voices move to the new device
    // at their current positions. Clears a missing output (below).
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& Device() { return *m_device; }

    // The host looked for a sound output and found none (`reason` says why): the mixer keeps the
    // null device, and the game can show the player that nothing will be heard. A mixer left on
    // the null device on purpose (headless runs, tests, screenshots) never looked, so it does not
    // count as missing one.
    void SetNoOutputDevice(std::string reason);
    bool NoOutputDevice() const { return m_noOutput; }
    const std::string& NoOutputReason() const { return m_noOutputReason; }

    void SetSoundOn(bool on) { m_soundOn = on; }
    bool SoundOn() const { return m_soundOn; }

    // --- voices --------------------------------------------------------------------------------
    // (Re)starts the source's clip from its beginning; a source without a clip plays nothing.
    void Play(AudioSource& source);
    void Stop(const AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;
    // Seconds into the source's clip; 0 when it is not playing.
    float Time(const AudioSource& source) const;
    // Plays `clip` once, unplaced, independently of any source (taps, cues).
    void PlayOneShot(AudioClip& clip, float volume = 1.0f, float pitch = 1.0f);

    std::size_t PlayingCount() const { return m_voices.size(); }
    void StopAll();

    // One frame of `dt` real seconds as described above; the engine calls it through Render().
    void Advance(float dt);

    void Render() override;

private:
    struct Voice {
        Handle<AudioSource> source; // none for a one-shot
        bool oneShot = false;
        Handle<AudioClip> clip;
        int deviceVoice = -1;
        float time = 0.0f;
        VoiceParams params;
    };
    const Voice* Find(const AudioSource& source) const;
    void Start(Voice voice);
    void PlaceListener();

    std::unique_ptr<AudioDevice> m_device;
    std::vector<Voice> m_voices;
    bool m_soundOn = true;
    bool m_noOutput = false;
    std::string m_noOutputReason;
};

} // namespace platform
