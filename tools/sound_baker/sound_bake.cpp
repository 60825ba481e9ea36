/*
 * Builds nine short clips in memory as raw double samples, turns them into 16-bit PCM and writes
 * them, with three toggle icons, below a content root. Each recipe function fills a silent buffer
 * sample by sample from sines, filtered noise and envelopes. The recipe table then decides how a
 * clip ends, by a fade or by the recipe's own loop fold, and how loud it becomes. Noise seeds are
 * fixed constants and filters are local to each recipe, so no recipe affects another and a rerun
 * gives the same samples.
 */
#include "tools/sound_baker/sound_bake.h"

#include "platform/audio/wav_file.h"
#include "tools/sound_baker/sound_icons.h"
#include "tools/sound_baker/synth.h"

#include <fstream>
#include <stdexcept>

namespace tuft::tools {

namespace {

double Time(std::size_t i) {
    return static_cast<double>(i) / kSoundRate;
}

// A note of `frequency` Hz with two soft overtones, as a chime or bell.
double Bell(double frequency, double t) {
    // The highest partial must stay below half of kSoundRate, 11025 Hz, or it folds back as a
    // wrong pitch. The top note here, 1567.98 Hz, reaches about 4704 Hz with its third partial.
    const double w = 2.0 * kPi * frequency * t;
    return Sine(w) + 0.35 * Sine(2.0 * w) + 0.12 * Sine(3.0 * w);
}

// Layers two decays: filtered noise that dies in about 12 ms, and a 180 Hz sine that lasts a
// little longer at 20 ms. The weights 1.4 and 0.6 set only their balance, since ToPcm rescales the
// sum to the recipe's peak.
std::vector<double> NeedleStroke() {
    std::vector<double> s = Silence(0.07);
    Noise noise(11);
    LowPass body(2400.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        const double hiss = body(noise.Next()) * Envelope(t, 0.002, 0.012);
        const double thump = Sine(2.0 * kPi * 180.0 * t) * Envelope(t, 0.001, 0.02);
        s[i] = hiss * 1.4 + thump * 0.6;
    }
    return s;
}

std::vector<double> Felting() {
    // One second and a tenth, the tenth folded back over the start for a seamless loop.
    std::vector<double> s = Silence(1.1);
    Noise noise(23);
    LowPass low(900.0);
    LowPass lower(300.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        const double n = noise.Next();
        // Bands of wool noise, breathing at 4 Hz and 6 Hz (whole cycles in the loop's second).
        const double breath =
            0.75 + 0.15 * Sine(2.0 * kPi * 4.0 * t) + 0.1 * Sine(2.0 * kPi * 6.0 * t);
        // Both filters take the same noise value, so subtracting the 300 Hz one from the 900 Hz
        // one thins out the lows and leaves a band between them. Separate draws would add noise
        // instead of cancelling it.
        s[i] = (low(n) * 1.5 - lower(n) * 0.8) * breath;
    }
    // The overlap must equal the extra length made above: 1.1 s less 0.1 s leaves the one second
    // in which the 4 Hz and 6 Hz cycles close. Change one and the breathing jumps at the seam.
    MakeSeamless(s, 0.1);
    return s;
}

std::vector<double> Trimming() {
    // Half a second: 60 cycles of the 120 Hz motor and 8 of its 16 Hz flutter, so it loops;
    // a tenth more is folded back over the start, where the filter was still settling.
    std::vector<double> s = Silence(0.6);
    Noise noise(37);
    LowPass motor(1800.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        const double buzz = motor(Saw(120.0 * t) * 0.8 + noise.Next() * 0.3);
        const double flutter = 0.8 + 0.2 * Sine(2.0 * kPi * 16.0 * t);
        s[i] = buzz * flutter;
    }
    MakeSeamless(s, 0.1);
    return s;
}

std::vector<double> Drop() {
    std::vector<double> s = Silence(0.25);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        // A falling pitch, 620 Hz down toward 180 Hz.
        const double frequency = 180.0 + 440.0 * Envelope(t + 0.0005, 0.0005, 0.04);
        // Phase is summed in cycles because the pitch changes at every sample; multiplying the
        // current frequency by t would bend the pitch wrongly.
        phase += frequency / kSoundRate;
        s[i] = Sine(2.0 * kPi * phase) * Envelope(t, 0.003, 0.06);
    }
    return s;
}

std::vector<double> Validate() {
    std::vector<double> s = Silence(0.45);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        const double first = Bell(659.25, t) * Envelope(t, 0.004, 0.12);
        // The second note starts 0.1 s in. Until then its time is negative, so its silence rests
        // on Envelope giving zero before the start.
        const double second = Bell(987.77, t - 0.1) * Envelope(t - 0.1, 0.004, 0.18);
        s[i] = first + second;
    }
    return s;
}

std::vector<double> Win() {
    // C5 E5 G5 C6, an eighth of a second apart, then the chord held.
    const double notes[] = {523.25, 659.25, 783.99, 1046.50};
    std::vector<double> s = Silence(1.8);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        double v = 0.0;
        for (int n = 0; n < 4; ++n) {
            const double start = 0.125 * n;
            // Notes start at 0, 0.125, 0.25 and 0.375 s, and each rings on under the next ones.
            // The sum may pass 1.0, which is harmless while the samples are doubles.
            v += Bell(notes[n], t - start) * Envelope(t - start, 0.005, 0.16) * 0.8;
        }
        const double chord = 0.6;
        for (int n = 0; n < 4; ++n) {
            // The slower 0.5 s decay is what holds the chord. At the clip's end it is still near a
            // tenth of its peak, so the later fade is needed to avoid a click.
            v += Bell(notes[n], t - chord) * Envelope(t - chord, 0.02, 0.5) * 0.45;
        }
        s[i] = v;
    }
    return s;
}

std::vector<double> Tap() {
    std::vector<double> s = Silence(0.05);
    Noise noise(41);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        s[i] = Sine(2.0 * kPi * 1250.0 * t) * Envelope(t, 0.0008, 0.008) +
               noise.Next() * Envelope(t, 0.0003, 0.002) * 0.3;
    }
    return s;
}

std::vector<double> Locked() {
    // Two dull knocks, the second lower: a door that will not open yet.
    std::vector<double> s = Silence(0.3);
    Noise noise(53);
    LowPass wood(700.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        double v = 0.0;
        const struct {
            double start;
            double frequency;
        } knocks[] = {{0.0, 196.0}, {0.11, 147.0}};
        for (const auto& knock : knocks) {
            const double u = t - knock.start;
            // Both knocks share one noise source and one filter, so each sample advances them
            // twice, even before the second knock starts. Adding or reordering knocks therefore
            // changes the noise in both.
            v += (Sine(2.0 * kPi * knock.frequency * u) + 0.4 * wood(noise.Next())) *
                 Envelope(u, 0.002, 0.035);
        }
        s[i] = v;
    }
    return s;
}

std::vector<double> Unlock() {
    // A rising run of G5 B5 D6 G6 with a shimmer on top.
    const double notes[] = {783.99, 987.77, 1174.66, 1567.98};
    std::vector<double> s = Silence(0.8);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        double v = 0.0;
        for (int n = 0; n < 4; ++n) {
            const double start = 0.07 * n;
            // The shimmer follows the clip's time, not the note's, so all the notes waver together
            // at 11 Hz.
            const double shimmer = 1.0 + 0.3 * Sine(2.0 * kPi * 11.0 * t);
            v += Bell(notes[n], t - start) * Envelope(t - start, 0.003, 0.14 + 0.04 * n) * shimmer;
        }
        s[i] = v;
    }
    return s;
}

} // namespace

std::vector<BakedSound> SynthesizeSounds() {
    const struct {
        const char* name;
        bool loops;
        std::vector<double> (*make)();
        double peak;
    } recipes[] = {
        {"needle_stroke", false, &NeedleStroke, 0.6},
        {"felting", true, &Felting, 0.5},
        {"trimming", true, &Trimming, 0.5},
        {"drop", false, &Drop, 0.8},
        {"validate", false, &Validate, 0.7},
        {"win", false, &Win, 0.8},
        {"tap", false, &Tap, 0.6},
        {"unlock", false, &Unlock, 0.7},
        {"locked", false, &Locked, 0.7},
    };
    std::vector<BakedSound> sounds;
    for (const auto& recipe : recipes) {
        std::vector<double> samples = recipe.make();
        // A loop must not be faded, or the sound would dip at each repeat; MakeSeamless has
        // already joined its ends. The other clips are cut while they may still ring, so their
        // last 10 ms are faded.
        if (!recipe.loops) {
            FadeOut(samples, 0.01);
        }
        sounds.push_back({recipe.name, recipe.loops, ToPcm(samples, recipe.peak)});
    }
    return sounds;
}

namespace {

void WriteFile(const std::filesystem::path& root, const std::string& path,
               const std::vector<unsigned char>& bytes) {
    const std::filesystem::path file = root / path;
    // An output stream does not create missing directories, so this has to come before the open.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state and the write then does nothing, so this
    // one check covers both.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace

// All clips are synthesised before the first write. An exception stops at the failing file and
// leaves the files before it on disk.
std::vector<std::string> BakeSounds(const std::filesystem::path& contentRoot) {
    std::vector<std::string> written;
    for (const BakedSound& sound : SynthesizeSounds()) {
        written.push_back("sounds/" + sound.name + ".wav");
        WriteFile(contentRoot, written.back(), platform::WriteWav(1, kSoundRate, sound.samples));
    }
    const struct {
        const char* path;
        SoundIcon icon;
    } icons[] = {
        {"sprites/ui/sound_on.png", SoundIcon::On},
        {"sprites/ui/sound_off.png", SoundIcon::Off},
        {"sprites/ui/sound_none.png", SoundIcon::NoOutput},
    };
    for (const auto& icon : icons) {
        written.push_back(icon.path);
        WriteFile(contentRoot, written.back(), SoundIconPng(icon.icon));
    }
    return written;
}

} // namespace tuft::tools
