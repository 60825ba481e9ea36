/*
 * Each voice id is an index into three parallel lists: the OpenAL sources, their busy flags and
 * the settings last applied. Start() takes a free source or makes one, attaches the clip's cached
 * buffer and plays it; the slot stays busy until Stop(), even if OpenAL finishes the sound sooner.
 * Settings and listener are sent only when they differ from the last ones. A loopback device also
 * renders in EndFrame(), while an ordinary one plays by itself. Methods that call OpenAL on the
 * context make it current first.
 */
#include "platform/audio/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#if !defined(__EMSCRIPTEN__)
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// OpenAL is right-handed with the same x and y.
void ToOpenAl(const Vec3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // Flipping one axis changes the handedness: the engine's forward (0, 0, 1) becomes (0, 0, -1),
    // the way an OpenAL listener faces by default.
    out[2] = -v.z;
}

std::string AlcErrorText(ALCdevice* device) {
    // Reading the error also clears it, so it is fetched once and used for both the text and the
    // number.
    const ALCenum error = alcGetError(device);
    const ALCchar* text = alcGetString(device, error);
    return text != nullptr ? std::string(text) : "error " + std::to_string(error);
}

} // namespace

// Takes over the device and the context, which the destructor releases.
OpenAlDevice::OpenAlDevice(ALCdevice* device, ALCcontext* context, bool loopback, int sampleRate,
                           std::string name)
    : m_device(device), m_context(context), m_loopback(loopback), m_sampleRate(sampleRate),
      m_name(std::move(name)) {
    m_sources.reserve(kMaxVoices);
    m_busy.reserve(kMaxVoices);
}

OpenAlDevice::~OpenAlDevice() {
    MakeCurrent();
    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source.
    for (const unsigned source : m_sources) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    }
    if (!m_sources.empty()) {
        alDeleteSources(static_cast<ALsizei>(m_sources.size()), m_sources.data());
    }
    for (const auto& [clip, entry] : m_buffers) {
        alDeleteBuffers(1, &entry.buffer);
    }
    // A context should not be current when it is destroyed, and the device can close only once its
    // contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenDefault(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        error = "OpenAL found no sound output";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr) {
        error = "OpenAL could not start on its output: " + AlcErrorText(device);
        // Closed after the error text is read, since that asks the device.
        alcCloseDevice(device);
        return nullptr;
    }
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(
        device, context, false, rate, name != nullptr ? std::string(name) : "OpenAL"));
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenLoopback(int sampleRate, std::string& error) {
#if defined(__EMSCRIPTEN__)
    (void)sampleRate;
    error = "the browser's OpenAL has no loopback device";
    return nullptr;
#else
    // Asked before any of the loopback calls below, which exist only with this extension.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        error = "this OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (device == nullptr) {
        error = "OpenAL could not open a loopback device";
        return nullptr;
    }
    // A refused format is caught here with its own message, before a context is made with it.
    if (alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) !=
        ALC_TRUE) {
        error = "the loopback device cannot render stereo floats at " + std::to_string(sampleRate) +
                " Hz";
        alcCloseDevice(device);
        return nullptr;
    }
    // No head-related filtering: the mix is plain stereo, the same on every machine.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    // The attributes are pairs of key and value, ended by the single 0. They repeat the format
    // tested above, which is also the layout Render() expects.
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr) {
        error = "OpenAL could not start its loopback device: " + AlcErrorText(device);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlDevice>(
        new OpenAlDevice(device, context, true, sampleRate, "loopback"));
#endif
}

void OpenAlDevice::MakeCurrent() const {
    // OpenAL calls act on whichever context is current, and another device object may have set its
    // own since.
    if (alcGetCurrentContext() != m_context) {
        alcMakeContextCurrent(m_context);
    }
}

// Gives the clip's OpenAL buffer, uploading the samples on first use and sharing it between voices
// after that. Returns 0 on failure and caches nothing then, so a later start tries again.
unsigned OpenAlDevice::Buffer(const AudioClip& clip) {
    auto it = m_buffers.find(&clip);
    // The address alone is not proof, as a new clip can be allocated where an old one was. The
    // handle must still lead to this very clip.
    if (it != m_buffers.end() && it->second.clip.Get() == &clip) {
        return it->second.buffer;
    }
    if (it != m_buffers.end()) {
        // Another clip once lived at this address; its buffer is no longer anyone's.
        alDeleteBuffers(1, &it->second.buffer);
        m_buffers.erase(it);
    }
    ALuint buffer = 0;
    // Clears any earlier error, so that the test below speaks only for the two calls in between.
    alGetError();
    alGenBuffers(1, &buffer);
    const std::span<const std::int16_t> samples = clip.Samples();
    alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 samples.data(), static_cast<ALsizei>(samples.size_bytes()), clip.SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // The handle type wants a non-const pointer; the clip is not changed through it.
    m_buffers[&clip] = {Handle<AudioClip>(const_cast<AudioClip*>(&clip)), buffer};
    return buffer;
}

void OpenAlDevice::Apply(unsigned source, const VoiceParams& params) {
    alSourcef(source, AL_GAIN, params.volume);
    alSourcef(source, AL_PITCH, params.pitch);
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    ALfloat position[3] = {0.0f, 0.0f, 0.0f};
    if (params.spatial) {
        ToOpenAl(params.position, position);
    }
    // An unplaced sound sits at (0, 0, 0) relative to the listener and so follows it; a placed one
    // uses world coordinates.
    alSourcei(source, AL_SOURCE_RELATIVE, params.spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(source, AL_POSITION, position);
    // With OpenAL's default distance model and rolloff, the gain is minDistance / distance: a
    // minimum of 1 heard from 4 away gives 0.25. Past maxDistance it stays level, at 0.02 for 1
    // and 50.
    alSourcef(source, AL_REFERENCE_DISTANCE, params.minDistance);
    alSourcef(source, AL_MAX_DISTANCE, params.maxDistance);
}

int OpenAlDevice::Start(const AudioClip& clip, const VoiceParams& params, float offset) {
    MakeCurrent();
    std::size_t voice = 0;
    while (voice < m_busy.size() && m_busy[voice]) {
        ++voice;
    }
    // No free slot, so a new source is made, up to kMaxVoices. OpenAL may run out sooner, and both
    // cases return -1.
    if (voice == m_busy.size()) {
        if (m_sources.size() >= kMaxVoices) {
            return -1;
        }
        ALuint source = 0;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            return -1;
        }
        // The three lists grow together to keep their indices matched. The slot is not busy yet,
        // so if the buffer fails below, the next start can use it.
        m_sources.push_back(source);
        m_busy.push_back(false);
        m_applied.emplace_back();
    }
    const unsigned buffer = Buffer(clip);
    if (buffer == 0) {
        return -1;
    }
    const unsigned source = m_sources[voice];
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(source, params);
    // Recorded so that the first Update() with the same settings sends nothing.
    m_applied[voice] = params;
    // Set before playing, so the sound begins at that point. The mixer passes a position above 0
    // when it moves a running voice to a new device.
    if (offset > 0.0f) {
        alSourcef(source, AL_SEC_OFFSET, offset);
    }
    alSourcePlay(source);
    m_busy[voice] = true;
    return static_cast<int>(voice);
}

void OpenAlDevice::Update(int voice, const VoiceParams& params) {
    if (voice < 0 || static_cast<std::size_t>(voice) >= m_sources.size()) {
        return;
    }
    const auto slot = static_cast<std::size_t>(voice);
    // The mixer calls this for every source's voice each frame, and mostly nothing has changed.
    if (m_applied[slot] == params) {
        return;
    }
    MakeCurrent();
    Apply(m_sources[slot], params);
    m_applied[slot] = params;
}

void OpenAlDevice::Stop(int voice) {
    if (voice < 0 || static_cast<std::size_t>(voice) >= m_sources.size()) {
        return;
    }
    MakeCurrent();
    const unsigned source = m_sources[static_cast<std::size_t>(voice)];
    alSourceStop(source);
    // Detaching the buffer lets it be deleted later; the source itself is kept for the next start.
    alSourcei(source, AL_BUFFER, 0);
    m_busy[static_cast<std::size_t>(voice)] = false;
}

void OpenAlDevice::SetListener(const ListenerParams& listener) {
    // The flag lets the first call through even when the listener equals the default values, which
    // OpenAL has not been given yet.
    if (m_listenerPlaced && listener == m_listener) {
        return;
    }
    m_listener = listener;
    m_listenerPlaced = true;
    MakeCurrent();
    ALfloat position[3];
    ToOpenAl(listener.position, position);
    ALfloat orientation[6];
    ToOpenAl(listener.forward, orientation);
    // OpenAL takes the orientation as six floats, forward and then up.
    ToOpenAl(listener.up, orientation + 3);
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, listener.gain);
}

void OpenAlDevice::EndFrame(float dt) {
    if (!m_loopback || !(dt > 0.0f)) {
        return;
    }
    // Only whole frames can be rendered, so the fraction is carried over and the mix does not
    // drift from the clock. At 44100 Hz a dt of 0.125 makes 5512.5 frames: 5512 are rendered now
    // and 5513 next time.
    const double frames = m_carry + static_cast<double>(dt) * m_sampleRate;
    const double whole = std::floor(frames);
    m_carry = frames - whole;
    Render(static_cast<std::size_t>(whole));
}

void OpenAlDevice::Render(std::size_t frames) {
    // Two floats a frame, left and right. The buffer holds the latest render only, and 0 frames
    // leave it empty.
    m_mix.resize(frames * 2);
#if !defined(__EMSCRIPTEN__)
    if (m_loopback && frames > 0) {
        MakeCurrent();
        alcRenderSamplesSOFT(m_device, m_mix.data(), static_cast<ALCsizei>(frames));
        return;
    }
#endif
    // Reached when there is nothing to render from, so the buffer holds silence rather than an
    // older mix.
    std::fill(m_mix.begin(), m_mix.end(), 0.0f);
}

std::size_t OpenAlDevice::PlayingVoices() const {
    MakeCurrent();
    std::size_t playing = 0;
    for (std::size_t i = 0; i < m_sources.size(); ++i) {
        // Asks OpenAL rather than m_busy, so a sound that has finished but was not yet stopped is
        // not counted. The starting value counts as not playing if the query fails.
        ALint state = AL_STOPPED;
        alGetSourcei(m_sources[i], AL_SOURCE_STATE, &state);
        playing += state == AL_PLAYING ? 1 : 0;
    }
    return playing;
}

} // namespace platform
