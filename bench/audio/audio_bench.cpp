// The cost of the sound of one 60 fps frame with 32 playing sources: the engine's mixer updating
// its 32 voices and OpenAL Soft mixing them (its loopback device rendering the frame's 800 stereo
// frames at 48 kHz into memory, as the sound card's thread does in play), against the floor it
// cannot beat: a bare loop that adds the same 32 x 800 16-bit samples, scaled by a gain per
// channel, into the same stereo buffer, each source's position advancing and wrapping as the
// voices' do. Aim: the mixer within 3x its floor.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/openal_device.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kSources = 32;
constexpr float kFrame = 1.0f / 60.0f;
constexpr std::size_t kFramesPerFrame = kRate / 60;

// One second of a distinct tone per source.
std::vector<std::int16_t> Tone(int source) {
    std::vector<std::int16_t> samples(kRate);
    const double frequency = 200.0 + 37.0 * source;
    for (int i = 0; i < kRate; ++i) {
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
            std::lround(std::sin(2.0 * 3.14159265358979323846 * frequency * i / kRate) * 1000.0));
    }
    return samples;
}

void ReportPerSample(benchmark::State& state) {
    const auto samples = static_cast<double>(kSources * kFramesPerFrame);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(samples));
    state.counters["per_source_sample"] = benchmark::Counter(
        samples, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MixerFrame(benchmark::State& state) {
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    std::string error;
    auto device = platform::OpenAlDevice::OpenLoopback(kRate, error);
    if (!device) {
        state.SkipWithError(error.c_str());
        return;
    }
    platform::OpenAlDevice* loopback = device.get();
    platform::AudioMixer& mixer = platform::AudioMixer::Current();
    mixer.SetDevice(std::move(device));
    for (int i = 0; i < kSources; ++i) {
        auto& clip = engine.Assets().Create<platform::AudioClip>("tone", 1, kRate, Tone(i));
        auto& source = engine.CreateNode("Speaker").AddScript<platform::AudioSource>();
        source.clip = &clip;
        source.loop = true;
        source.volume = 0.5f;
        source.Play();
    }
    if (loopback->PlayingVoices() != static_cast<std::size_t>(kSources)) {
        state.SkipWithError("not every source plays");
        return;
    }
    for (auto _ : state) {
        mixer.Advance(kFrame);
        benchmark::DoNotOptimize(loopback->LastMix().data());
        benchmark::ClobberMemory();
    }
    ReportPerSample(state);
}
BENCHMARK(BM_MixerFrame);

void BM_BareMixLoop(benchmark::State& state) {
    std::vector<std::vector<std::int16_t>> clips;
    for (int i = 0; i < kSources; ++i) {
        clips.push_back(Tone(i));
    }
    std::vector<std::size_t> positions(kSources, 0);
    std::vector<float> gains(kSources * 2, 0.5f * 0.7071f / 32768.0f);
    std::vector<float> mix(kFramesPerFrame * 2);
    for (auto _ : state) {
        std::fill(mix.begin(), mix.end(), 0.0f);
        for (int s = 0; s < kSources; ++s) {
            const std::vector<std::int16_t>& clip = clips[static_cast<std::size_t>(s)];
            std::size_t at = positions[static_cast<std::size_t>(s)];
            const float left = gains[static_cast<std::size_t>(2 * s)];
            const float right = gains[static_cast<std::size_t>(2 * s + 1)];
            for (std::size_t f = 0; f < kFramesPerFrame; ++f) {
                const float sample = static_cast<float>(clip[at]);
                mix[2 * f] += sample * left;
                mix[2 * f + 1] += sample * right;
                at = at + 1 == clip.size() ? 0 : at + 1;
            }
            positions[static_cast<std::size_t>(s)] = at;
        }
        benchmark::DoNotOptimize(mix.data());
        benchmark::ClobberMemory();
    }
    ReportPerSample(state);
}
BENCHMARK(BM_BareMixLoop);

} // namespace
