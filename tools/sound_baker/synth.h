// The sound baker's instruments: a sine of our own (so that every machine computes the same
// samples: only additions and multiplications, in double), a seeded noise generator, a one-pole
// filter, envelopes, and the step from float samples to 16-bit PCM. Everything here is
// deterministic: the same calls give the same samples, bit for bit.
#pragma once

#include <cstdint>
#include <vector>

namespace tuft::tools {

inline constexpr int kSoundRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;

// sin(x) to about 1e-9, for any finite x.
double Sine(double x);
inline double SinOf(double x) {
    return Sine(x);
}
inline double CosOf(double x) {
    return Sine(x + kPi / 2.0);
}

// A plain (not band-limited) sawtooth in [-1, 1) after `phase` cycles.
double Saw(double phase);

// White noise in [-1, 1] from a 64-bit xorshift generator.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : m_state(seed != 0 ? seed : 0x9E3779B97F4A7C15ull) {}
    double Next();

private:
    std::uint64_t m_state;
};

// A one-pole low-pass filter; `cutoff` in Hz at kSoundRate.
class LowPass {
public:
    explicit LowPass(double cutoff);
    double operator()(double x);

private:
    double m_a;
    double m_y = 0.0;
};

// Attack-then-exponential-decay envelope: 0 at t = 0, 1 at `attack` seconds, then e^(-(t -
// attack) / decay).
double Envelope(double t, double attack, double decay);

// A buffer of `seconds` of silence at kSoundRate.
std::vector<double> Silence(double seconds);

// Mixes the end of `samples` (the last `overlap` seconds) into its beginning and drops it, so
// that the sound loops without a click.
void MakeSeamless(std::vector<double>& samples, double overlap);

// Fades the last `seconds` out to silence, so that a sound cut at its end does not click.
void FadeOut(std::vector<double>& samples, double seconds);

// Scales to a peak of `peak` (of full scale) and rounds to 16-bit PCM, halves away from zero.
std::vector<std::int16_t> ToPcm(const std::vector<double>& samples, double peak);

} // namespace tuft::tools
