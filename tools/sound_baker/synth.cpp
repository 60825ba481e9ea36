/*
 * Supplies the oscillators, noise, filter, envelope and buffer steps that sounds are built from.
 * Sine and exponential are worked out with plain arithmetic and floor, because library versions
 * may differ in their last digits between platforms. Noise and LowPass carry state, so their
 * output depends on the order of calls. A buffer starts as Silence, is filled, is looped or faded,
 * and goes through ToPcm last.
 */
#include "tools/sound_baker/synth.h"

#include <algorithm>
#include <cmath>

namespace tuft::tools {

double Sine(double x) {
    // Reduce to [-pi, pi] by whole turns, then to [-pi/2, pi/2] by symmetry.
    const double turns = std::floor(x / (2.0 * kPi) + 0.5);
    // For x = 3 no turn is removed, and the fold below gives pi - 3, about 0.14, which has the
    // same sine.
    double r = x - turns * 2.0 * kPi;
    if (r > kPi / 2.0) {
        r = kPi - r;
    } else if (r < -kPi / 2.0) {
        r = -kPi - r;
    }
    // Taylor series to x^15: the error at pi/2 is below 1e-11.
    const double r2 = r * r;
    double term = r;
    double sum = r;
    for (int n = 1; n <= 7; ++n) {
        term *= -r2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

double Saw(double phase) {
    // floor keeps the fraction in [0, 1) for negative phases too; phase 0.25 gives -0.5.
    return 2.0 * (phase - std::floor(phase)) - 1.0;
}

// A xorshift step: a state of zero would stay zero, so the seed must not be zero.
double Noise::Next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 7;
    m_state ^= m_state << 17;
    // The top 53 bits as a fraction in [0, 1), then to [-1, 1).
    return static_cast<double>(m_state >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

LowPass::LowPass(double cutoff) {
    // a = 1 - e^(-2 pi fc / rate), with the exponential's series (fc well below the rate).
    const double w = 2.0 * kPi * cutoff / kSoundRate;
    // Stays between 0 and 1 for any positive cutoff, so the output moves toward the input without
    // overshooting.
    m_a = w / (1.0 + w);
}

double LowPass::operator()(double x) {
    m_y += m_a * (x - m_y);
    return m_y;
}

double Envelope(double t, double attack, double decay) {
    if (t <= 0.0) {
        return 0.0;
    }
    if (t < attack) {
        return t / attack;
    }
    // e^(-u) by halving until small, a short series, then squaring back.
    double u = (t - attack) / decay;
    int squarings = 0;
    while (u > 0.5) {
        u *= 0.5;
        ++squarings;
    }
    double e = 1.0 - u + u * u / 2.0 - u * u * u / 6.0 + u * u * u * u / 24.0 -
               u * u * u * u * u / 120.0 + u * u * u * u * u * u / 720.0;
    for (int i = 0; i < squarings; ++i) {
        e *= e;
    }
    return e;
}

std::vector<double> Silence(double seconds) {
    return std::vector<double>(static_cast<std::size_t>(seconds * kSoundRate + 0.5), 0.0);
}

void MakeSeamless(std::vector<double>& samples, double overlap) {
    const auto n = static_cast<std::size_t>(overlap * kSoundRate + 0.5);
    if (n == 0 || n * 2 > samples.size()) {
        return;
    }
    const std::size_t keep = samples.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        const double fadeIn = static_cast<double>(i) / static_cast<double>(n);
        // The first sample becomes samples[keep], the one that followed the last sample kept, so
        // the wrap carries straight on.
        samples[i] = samples[i] * fadeIn + samples[keep + i] * (1.0 - fadeIn);
    }
    samples.resize(keep);
}

void FadeOut(std::vector<double>& samples, double seconds) {
    const std::size_t n = std::min(samples.size(), static_cast<std::size_t>(seconds * kSoundRate));
    for (std::size_t i = 0; i < n; ++i) {
        samples[samples.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(n);
    }
}

std::vector<std::int16_t> ToPcm(const std::vector<double>& samples, double peak) {
    double loudest = 0.0;
    for (const double s : samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    // An all-silent buffer gets scale 0, which avoids dividing by zero.
    const double scale = loudest > 0.0 ? peak * 32767.0 / loudest : 0.0;
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double v = samples[i] * scale;
        // Rounds halves away from zero on both sides, so -2.5 becomes -3 as 2.5 becomes 3.
        const double rounded = v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
        pcm[i] = static_cast<std::int16_t>(std::clamp(rounded, -32768.0, 32767.0));
    }
    return pcm;
}

} // namespace tuft::tools
