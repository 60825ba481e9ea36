// The OpenAL output: OpenAL Soft on the desktop, emscripten's own OpenAL (Web Audio) in the
// browser. Each clip becomes one OpenAL buffer the first time it is played, kept for the device's
// life; each voice is an OpenAL source taken from a pool of at most kMaxVoices. Unplaced voices
// play relative to the listener, unpanned; spatial ones are placed in the world, converted from
// the engine's left-handed coordinates to OpenAL's right-handed ones (z flipped), with OpenAL's
// clamped inverse-distance fade.
//
// Natively, OpenAL Soft's loopback device (ALC_SOFT_loopback) renders the mix to memory instead
// of a sound card: EndFrame renders the frame's seconds at the device's rate (fractions carried
// to the next frame), and LastMix() holds them, interleaved stereo floats. That is how tests hear
// the game without a sound card, and how the benchmark times the mix.
//
// Several devices may live at once (tests make one engine after another): each makes its own
// context current before it calls OpenAL. Settings are passed on only when they changed.
// Relies on OpenAL and audio_device.h.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/core/engine_object.h"

#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

// OpenAL's device and context, as its headers name them (ALCdevice, ALCcontext).
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace platform {

class OpenAlDevice final : public AudioDevice {
public:
    static constexpr std::size_t kMaxVoices = 128;

    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    // The system's default output; nullptr with the reason when there is none.
    static std::unique_ptr<OpenAlDevice> OpenDefault(std::string& error);

    // A loopback device at `sampleRate`; nullptr with the reason when OpenAL cannot make one
    // (the browser's OpenAL has none).
    static std::unique_ptr<OpenAlDevice> OpenLoopback(int sampleRate, std::string& error);

    std::string_view Name() const override { return m_name; }
    int Start(const AudioClip& clip, const VoiceParams& params, float offset) override;
    void Update(int voice, const VoiceParams& params) override;
    void Stop(int voice) override;
    void SetListener(const ListenerParams& listener) override;
    void EndFrame(float dt) override;

    bool IsLoopback() const { return m_loopback; }
    int SampleRate() const { return m_sampleRate; }
    // Loopback only: what the last EndFrame rendered, left, right, left, ...
    std::span<const float> LastMix() const { return m_mix; }
    // Loopback only: renders `frames` frames now into LastMix() (the benchmark's frame).
    void Render(std::size_t frames);
    // Voices the device is playing now, by OpenAL's own account.
    std::size_t PlayingVoices() const;

private:
    OpenAlDevice(ALCdevice_struct* device, ALCcontext_struct* context, bool loopback,
                 int sampleRate, std::string name);
    void MakeCurrent() const;
    unsigned Buffer(const AudioClip& clip);
    void Apply(unsigned source, const VoiceParams& params);

    ALCdevice_struct* m_device;
    ALCcontext_struct* m_context;
    bool m_loopback;
    int m_sampleRate;
    std::string m_name;
    struct ClipBuffer {
        Handle<AudioClip> clip;
        unsigned buffer = 0;
    };
    std::map<const AudioClip*, ClipBuffer> m_buffers;
    std::vector<unsigned> m_sources;
    std::vector<bool> m_busy;
    // What each source was last told: a frame that changes nothing calls OpenAL for nothing
    // (in the browser every call reaches the page's Web Audio).
    std::vector<VoiceParams> m_applied;
    ListenerParams m_listener;
    bool m_listenerPlaced = false;
    double m_carry = 0.0;
    std::vector<float> m_mix;
};

} // namespace platform
