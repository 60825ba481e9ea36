// The fixtures of the sound tests: clips built in code (a sine of chosen frequency, length and
// rate), an engine whose mixer renders into OpenAL Soft's loopback device, and what is measured
// of the mix: its loudness (RMS) and its pitch (from zero crossings).
//
// Frames last 1/64 s and the loopback runs at 48 kHz, so a frame renders exactly 750 frames of
// sound and clip lengths of whole 64ths of a second end on a frame's edge.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/openal_device.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace platform::testing {

inline constexpr double kFrame = 1.0 / 64.0;
inline constexpr int kMixRate = 48000;
// Quieter than any sound the tests play, louder than OpenAL's silence.
inline constexpr double kHeardRms = 0.05;
inline constexpr double kSilentRms = 1e-4;

// A mono sine of `amplitude` (of full scale).
inline AudioClip& SineClip(Engine& engine, double frequency, double seconds, int rate = kMixRate,
                           double amplitude = 0.5) {
    const auto frames = static_cast<std::size_t>(seconds * rate + 0.5);
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double phase =
            2.0 * 3.14159265358979323846 * frequency * static_cast<double>(i) / rate;
        samples[i] = static_cast<std::int16_t>(std::lround(std::sin(phase) * amplitude * 32767.0));
    }
    return engine.Assets().Create<AudioClip>("sine", 1, rate, std::move(samples));
}

inline double Rms(std::span<const float> mix) {
    if (mix.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const float s : mix) {
        sum += static_cast<double>(s) * static_cast<double>(s);
    }
    return std::sqrt(sum / static_cast<double>(mix.size()));
}

// The frequency of the left channel of an interleaved stereo mix, in Hz, from its sign changes.
inline double Frequency(std::span<const float> mix, int rate = kMixRate) {
    std::size_t crossings = 0;
    for (std::size_t i = 2; i < mix.size(); i += 2) {
        crossings += (mix[i - 2] < 0.0f) != (mix[i] < 0.0f) ? 1 : 0;
    }
    const double seconds = static_cast<double>(mix.size() / 2) / rate;
    return static_cast<double>(crossings) / 2.0 / seconds;
}

// An engine heard through a loopback device of its own.
class LoopbackEngine {
public:
    LoopbackEngine() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
        std::string error;
        auto device = OpenAlDevice::OpenLoopback(kMixRate, error);
        if (!device) {
            ADD_FAILURE() << error;
            return;
        }
        loopback = device.get();
        AudioMixer::Current().SetDevice(std::move(device));
    }

    // Runs one frame and returns what it rendered.
    std::span<const float> Step() {
        engine.Step(kFrame);
        return loopback != nullptr ? loopback->LastMix() : std::span<const float>();
    }
    // Runs `frames` frames and returns all they rendered, in order.
    std::vector<float> Frames(int frames) {
        std::vector<float> all;
        for (int i = 0; i < frames; ++i) {
            const auto mix = Step();
            all.insert(all.end(), mix.begin(), mix.end());
        }
        return all;
    }

    LoopbackEngine(const LoopbackEngine&) = delete;
    LoopbackEngine& operator=(const LoopbackEngine&) = delete;
    virtual ~LoopbackEngine() = default;

    LogCapture log;
    Engine engine;
    OpenAlDevice* loopback = nullptr;
};

class LoopbackTest : public ::testing::Test, public LoopbackEngine {};

// A device that plays nothing and remembers every voice it was given: the clip's content path,
// and what the voice was last told.
class RecordingDevice final : public AudioDevice {
public:
    struct Voice {
        std::string clip;
        VoiceParams params;
        bool live = true;
    };

    std::string_view Name() const override { return "recording"; }
    int Start(const AudioClip& clip, const VoiceParams& params, float /*offset*/) override {
        voices.push_back({clip.Path(), params, true});
        return static_cast<int>(voices.size() - 1);
    }
    void Update(int voice, const VoiceParams& params) override {
        voices.at(static_cast<std::size_t>(voice)).params = params;
    }
    void Stop(int voice) override { voices.at(static_cast<std::size_t>(voice)).live = false; }
    void SetListener(const ListenerParams& l) override { listener = l; }

    // How many voices played `clip`.
    std::size_t Played(std::string_view clip) const {
        std::size_t n = 0;
        for (const Voice& v : voices) {
            n += v.clip == clip ? 1 : 0;
        }
        return n;
    }
    // The live voice of `clip`, or nullptr.
    const Voice* Live(std::string_view clip) const {
        for (const Voice& v : voices) {
            if (v.live && v.clip == clip) {
                return &v;
            }
        }
        return nullptr;
    }

    std::vector<Voice> voices;
    ListenerParams listener;
};

} // namespace platform::testing
