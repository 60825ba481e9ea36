// The sound baker: a bake writes the same bytes every time, the committed sounds are what it
// makes (the toggle's icons too), each is a clip the content loads, and the instruments compute
// what they should.
#include "platform/audio/audio_clip.h"
#include "platform/content/content_library.h"
#include "tests/platform/storage/temp_folder.h"
#include "tools/sound_baker/sound_bake.h"
#include "tools/sound_baker/synth.h"

#include <cmath>
#include <gmock/gmock.h>

namespace tuft::tools {
namespace {

using platform::testing_support::ReadBytes;
using platform::testing_support::TempFolder;

// Compares whole bakes in temporary folders byte for byte with the content folder, loads the
// committed clips through the content library, and runs the synth's functions on small inputs. The
// list BakeSounds returns drives the first check. SynthesizeSounds gives the second only names and
// loop flags, so the samples measured there are the ones on disk, and the byte comparison is what
// ties those to the present synth.
const std::filesystem::path kSourceDir = TUFT_SOURCE_DIR;

TEST(SoundBake, TwoBakesWriteTheSameBytesAndTheCommittedSoundsAreOne) {
    TempFolder first;
    TempFolder second;
    const std::vector<std::string> written = BakeSounds(first.Path());
    EXPECT_EQ(BakeSounds(second.Path()), written);
    EXPECT_THAT(written,
                ::testing::ElementsAre(
                    "sounds/needle_stroke.wav", "sounds/felting.wav", "sounds/trimming.wav",
                    "sounds/drop.wav", "sounds/validate.wav", "sounds/win.wav", "sounds/tap.wav",
                    "sounds/unlock.wav", "sounds/locked.wav", "sprites/ui/sound_on.png",
                    "sprites/ui/sound_off.png", "sprites/ui/sound_none.png"));
    // The returned paths are relative, so one name finds the file in either bake and under
    // content.
    for (const std::string& file : written) {
        const std::string bytes = ReadBytes(first.Path() / file);
        EXPECT_EQ(bytes, ReadBytes(second.Path() / file)) << file;
        EXPECT_EQ(bytes, ReadBytes(kSourceDir / "content" / file))
            << file << " differs from a fresh bake: run scripts/bake-sounds.sh";
    }
    // The icons are pictures of the content too.
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    // With the first bake as root, the icons load from fresh output, not from the committed files.
    platform::ContentLibrary::Of(engine).SetRoot(first.Path());
    for (const char* icon :
         {"sprites/ui/sound_on.png", "sprites/ui/sound_off.png", "sprites/ui/sound_none.png"}) {
        EXPECT_TRUE(platform::ContentLibrary::Of(engine).LoadFile(icon)) << icon;
    }
}

TEST(SoundBake, EverySoundIsAClipOfTheContent) {
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    platform::ContentLibrary& content = platform::ContentLibrary::Of(engine);
    content.SetRoot(kSourceDir / "content");
    for (const BakedSound& sound : SynthesizeSounds()) {
        const std::string path = "sounds/" + sound.name + ".wav";
        const auto* clip = content.Load<platform::AudioClip>(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_EQ(clip->Channels(), 1) << path;
        EXPECT_EQ(clip->SampleRate(), kSoundRate) << path;
        EXPECT_GT(clip->Length(), 0.04f) << path;
        EXPECT_LT(clip->Length(), 2.0f) << path;
        // Loud enough to hear, never clipped.
        int peak = 0;
        for (const std::int16_t s : clip->Samples()) {
            // Widened to int so that a sample of -32768 counts as 32768, which 16 bits cannot
            // hold, and fails the upper bound below.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_GT(peak, 10000) << path;
        EXPECT_LT(peak, 32000) << path;
        // A one-shot that stopped on a nonzero sample would click; a loop runs on into its own
        // start, so it may end anywhere.
        if (!sound.loops) {
            EXPECT_EQ(clip->Samples().back(), 0) << path << " ends in silence";
        }
    }
}

TEST(SoundBake, TheInstrumentsComputeWhatTheyShould) {
    // About six full turns each side of zero, so reducing the angle is tested for negative input
    // too.
    for (double x = -40.0; x <= 40.0; x += 0.137) {
        ASSERT_NEAR(Sine(x), std::sin(x), 1e-9) << x;
    }
    for (double t : {0.0, 0.5, 1.0, 3.0}) {
        // The decay counts from the end of the 0.01 s attack: t = 0 gives 1, and t = 0.5 gives
        // exp(-2.5), about 0.082.
        EXPECT_NEAR(Envelope(0.01 + t, 0.01, 0.2), std::exp(-t / 0.2), 1e-6) << t;
    }
    EXPECT_EQ(Envelope(0.005, 0.01, 0.2), 0.5);
    // The largest input, 1.0 in size, lands at half of the 16-bit range, 16384, and the rest keep
    // their proportion: 0.5 becomes 8192.
    EXPECT_EQ(ToPcm({0.5, -1.0, 0.25}, 0.5), (std::vector<std::int16_t>{8192, -16384, 4096}));

    // A loop made seamless continues from its last sample into its first as it did inside.
    std::vector<double> ramp;
    for (int i = 0; i < 400; ++i) {
        ramp.push_back(Sine(2.0 * kPi * 441.0 * i / kSoundRate));
    }
    std::vector<double> loop = ramp;
    // The overlap is given in seconds, here the length of 100 samples. They are taken off the 400,
    // leaving 300, and the loop then opens on ramp[300], the sample that followed ramp[299].
    MakeSeamless(loop, 100.0 / kSoundRate);
    ASSERT_EQ(loop.size(), 300u);
    EXPECT_EQ(loop.front(), ramp[300]);
}

} // namespace
} // namespace tuft::tools
