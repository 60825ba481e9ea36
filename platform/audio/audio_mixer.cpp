/*
 * Keeps one list of voices that both the queries and the frame step work from. Playing from a
 * source or as a one-shot fills in a voice and passes it to Start, which begins it on the device
 * and appends it. Render then calls Advance, which places the listener, drops voices that lost
 * their clip or source, refreshes settings, lets the device mix, and moves the clock. A device
 * voice of -1 means the device gave none, so device calls are skipped while the voice is still
 * timed.
 */
#include "platform/audio/audio_mixer.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/camera/camera.h"
#include "platform/scene/engine_local.h"
#include "platform/scene/scene_node.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

std::unique_ptr<AudioMixer> MakeMixer() {
    auto mixer = std::make_unique<AudioMixer>();
    // The engine keeps the pointer; the mixer lives in the engine's locals, which the engine
    // destroys after its frame-system list.
    Engine::Current().AddFrameSystem(mixer.get());
    return mixer;
}

EngineLocal<std::unique_ptr<AudioMixer>> s_mixer(&MakeMixer);

} // namespace

AudioMixer::AudioMixer() : m_device(std::make_unique<NullAudioDevice>()) {
    // Enough for every sound of a busy moment without growing in a frame.
    m_voices.reserve(64);
}

AudioMixer::~AudioMixer() {
    // The body runs before the members are destroyed, so the device still exists to stop its
    // voices.
    StopAll();
}

AudioMixer& AudioMixer::Current() {
    return *s_mixer.Get();
}

// Voice ids belong to the device that issued them, so they are stopped and reset before it is
// replaced. A voice the old device had no room for gets another try on the new one.
void AudioMixer::SetDevice(std::unique_ptr<AudioDevice> device) {
    for (Voice& voice : m_voices) {
        if (voice.deviceVoice >= 0) {
            m_device->Stop(voice.deviceVoice);
            voice.deviceVoice = -1;
        }
    }
    m_device = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    m_noOutput = false;
    m_noOutputReason.clear();
    for (Voice& voice : m_voices) {
        if (const AudioClip* clip = voice.clip.Get()) {
            voice.deviceVoice = m_device->Start(*clip, voice.params, voice.time);
        }
    }
}

void AudioMixer::SetNoOutputDevice(std::string reason) {
    SetDevice(nullptr);
    // Set after SetDevice, which clears both the flag and the reason.
    m_noOutput = true;
    m_noOutputReason = std::move(reason);
}

const AudioMixer::Voice* AudioMixer::Find(const AudioSource& source) const {
    for (const Voice& voice : m_voices) {
        if (voice.source.Get() == &source) {
            return &voice;
        }
    }
    return nullptr;
}

void AudioMixer::Start(Voice voice) {
    const AudioClip* clip = voice.clip.Get();
    if (clip == nullptr) {
        return;
    }
    voice.deviceVoice = m_device->Start(*clip, voice.params, 0.0f);
    m_voices.push_back(std::move(voice));
}

void AudioMixer::Play(AudioSource& source) {
    // Stopping first keeps at most one voice per source, which Find and Stop rely on by taking the
    // first match. It also means that playing a source whose clip is none silences its earlier
    // sound.
    Stop(source);
    Voice voice;
    voice.source = &source;
    voice.clip = source.clip;
    voice.params = source.Params();
    Start(std::move(voice));
}

void AudioMixer::PlayOneShot(AudioClip& clip, float volume, float pitch) {
    Voice voice;
    voice.oneShot = true;
    voice.clip = &clip;
    voice.params.volume = std::clamp(volume, 0.0f, 1.0f);
    voice.params.pitch = std::clamp(pitch, AudioSource::kMinPitch, AudioSource::kMaxPitch);
    Start(std::move(voice));
}

void AudioMixer::Stop(const AudioSource& source) {
    const auto it = std::find_if(m_voices.begin(), m_voices.end(),
                                 [&](const Voice& v) { return v.source.Get() == &source; });
    if (it == m_voices.end()) {
        return;
    }
    if (it->deviceVoice >= 0) {
        m_device->Stop(it->deviceVoice);
    }
    m_voices.erase(it);
}

bool AudioMixer::IsPlaying(const AudioSource& source) const {
    return Find(source) != nullptr;
}

float AudioMixer::Time(const AudioSource& source) const {
    const Voice* voice = Find(source);
    return voice != nullptr ? voice->time : 0.0f;
}

void AudioMixer::StopAll() {
    for (const Voice& voice : m_voices) {
        if (voice.deviceVoice >= 0) {
            m_device->Stop(voice.deviceVoice);
        }
    }
    m_voices.clear();
}

void AudioMixer::PlaceListener() {
    ListenerParams listener;
    if (const Camera* camera = Camera::Main()) {
        const SceneNode& node = camera->Node();
        listener.position = node.Position();
        listener.forward = node.Forward();
        listener.up = node.Up();
    }
    listener.gain = m_soundOn ? 1.0f : 0.0f;
    m_device->SetListener(listener);
}

void AudioMixer::Advance(float dt) {
    PlaceListener();
    // Sources gone or switched off since the last frame end here, before anything is mixed.
    std::erase_if(m_voices, [&](const Voice& voice) {
        // A one-shot has no source from the start, so only the loss of its clip ends it here.
        const bool ended =
            voice.clip.Get() == nullptr || (!voice.oneShot && voice.source.Get() == nullptr);
        if (ended && voice.deviceVoice >= 0) {
            m_device->Stop(voice.deviceVoice);
        }
        return ended;
    });
    for (Voice& voice : m_voices) {
        if (const AudioSource* source = voice.source.Get()) {
            voice.params = source->Params();
            if (voice.deviceVoice >= 0) {
                m_device->Update(voice.deviceVoice, voice.params);
            }
        }
    }
    m_device->EndFrame(dt);
    // Written as a negation so that a NaN step returns too, leaving the positions untouched.
    if (!(dt > 0.0f)) {
        return;
    }
    std::erase_if(m_voices, [&](Voice& voice) {
        // Voices whose clip is gone were dropped above; GCC 12 cannot see that at -O2 and warns of
        // a null read, so a missing clip simply ends its voice here as well.
        const AudioClip* clip = voice.clip.Get();
        const float length = clip != nullptr ? clip->Length() : 0.0f;
        // At pitch 2, steps of 0.5 s add 1.0 each, so a 2 s clip ends on the second step.
        voice.time += dt * voice.params.pitch;
        if (voice.time < length) {
            return false;
        }
        // A looping clip of no length ends instead, as fmod by zero would give NaN. Otherwise the
        // overshoot is kept: 2.25 in a 2 s clip wraps to 0.25, and the device voice is not
        // restarted.
        if (voice.params.loop && length > 0.0f) {
            voice.time = std::fmod(voice.time, length);
            return false;
        }
        if (voice.deviceVoice >= 0) {
            m_device->Stop(voice.deviceVoice);
        }
        return true;
    });
}

void AudioMixer::Render() {
    Advance(Engine::Current().Time().UnscaledDeltaTime());
}

} // namespace platform
