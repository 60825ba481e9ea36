// WAV files: what is read back from what is written, which files are refused and why, and the
// content library's handling of a sound file - the clip under its path, or one error naming the
// file and nothing that plays.
#include "platform/audio/audio_source.h"
#include "platform/audio/wav_file.h"
#include "platform/components/register_engine_scripts.h"
#include "platform/content/content_library.h"
#include "tests/platform/audio/audio_fixture.h"
#include "tests/platform/storage/temp_folder.h"

#include <fstream>
#include <gmock/gmock.h>

namespace platform::testing {
namespace {

using Bytes = std::vector<unsigned char>;

// Writes the low byte first, as WAV stores its numbers: 0xFFFE becomes FE FF. It overwrites in
// place, so `at + 1` must lie inside `b`.
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}

// The same order for four bytes: 22050, or 0x5622, becomes 22 56 00 00. `at + 3` must lie inside
// `b`.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
    }
}

// A valid stereo file of three frames: header bytes 0-43, the fmt chunk at 12, data at 36.
Bytes Stereo() {
    // Left and right take turns, so the six values are three frames. They include both ends of the
    // 16-bit range, where a slip in sign or width would show.
    const std::int16_t samples[] = {1, -1, 300, -300, 32767, -32768};
    return WriteWav(2, 44100, samples);
}

TEST(WavFile, WhatIsWrittenReadsBack) {
    const Bytes bytes = Stereo();
    // 44 bytes of header, then 3 frames of 2 channels of 2 bytes.
    EXPECT_EQ(bytes.size(), 44u + 12u);
    const auto clip = ReadWav(bytes, "pair");
    EXPECT_EQ(clip->Name(), "pair");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 44100);
    EXPECT_EQ(clip->FrameCount(), 3u);
    EXPECT_THAT(std::vector<std::int16_t>(clip->Samples().begin(), clip->Samples().end()),
                ::testing::ElementsAre(1, -1, 300, -300, 32767, -32768));
}

TEST(WavFile, OtherChunksAndTheExtensibleFormAreRead) {
    // A LIST chunk of odd size (padded) before fmt, and fmt in its extensible form.
    Bytes bytes = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                   'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Eight bytes of chunk header and 40 of body. Offsets into `format` therefore run 8 ahead of
    // those in the body.
    Bytes format(8 + 40, 0);
    std::copy_n("fmt ", 4, format.begin());
    // The size counts the body alone, without the chunk's own eight bytes.
    Put32(format, 4, 40);
    // The code for the extensible form, which moves the real sample format into the sub-format
    // further on.
    Put16(format, 8, 0xFFFE);
    Put16(format, 10, 1);
    Put32(format, 12, 22050);
    // Bytes per second: 22050 frames of one 2-byte sample. The block size on the next line is that
    // same 2.
    Put32(format, 16, 44100);
    Put16(format, 20, 2);
    Put16(format, 22, 16);
    // The extension's length: 18 bytes of the body come before it, and 18 + 22 = 40.
    Put16(format, 24, 22);
    Put16(format, 32, 1); // the sub-format's code: PCM
    // Lands at offset 24: 12 bytes of RIFF header, 8 of LIST header, 3 of content and 1 of
    // padding. A reader that forgot the padding would look for this chunk a byte too early.
    bytes.insert(bytes.end(), format.begin(), format.end());
    // Four bytes are two mono samples, low byte first: 0x0010 is 16 and 0xFFF0 is -16.
    const Bytes data = {'d', 'a', 't', 'a', 4, 0, 0, 0, 0x10, 0x00, 0xF0, 0xFF};
    bytes.insert(bytes.end(), data.begin(), data.end());
    // The size in the RIFF header is still zero, and the file is read all the same.
    const auto clip = ReadWav(bytes, "x");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_THAT(std::vector<std::int16_t>(clip->Samples().begin(), clip->Samples().end()),
                ::testing::ElementsAre(16, -16));
}

// One way to damage the valid file. `name` becomes the end of the test's name, so it must be
// unique and hold only characters allowed there.
struct Malformed {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*spoil)(Bytes&);
    const char* reason;
};

class WavRefusal : public ::testing::TestWithParam<Malformed> {};

// Each case starts from a fresh valid file and spoils it, so the reason given can come only from
// that one change.
TEST_P(WavRefusal, IsRefusedWithTheReason) {
    Bytes bytes = Stereo();
    GetParam().spoil(bytes);
    try {
        ReadWav(bytes, "bad");
        // Reached only when ReadWav returns. It records the failure without throwing, so the
        // handler below cannot swallow it.
        ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
        // The whole message is compared and not just a part, so any rewording in the reader must
        // be repeated in the table.
        EXPECT_EQ(std::string(e.what()), GetParam().reason);
    }
}

// Offsets are those of the valid file: format code at 20, channels at 22, rate at 24, block size
// at 32, bits at 34, data size at 40. CutShort drops two bytes while the data size still says 12,
// NoData ends the file right after fmt, and NoFormat renames that chunk so it is not found.
INSTANTIATE_TEST_SUITE_P(
    Files, WavRefusal,
    ::testing::Values(
        Malformed{"NotRiff", [](Bytes& b) { b[0] = 'X'; }, "not a RIFF/WAVE file"},
        Malformed{"Empty", [](Bytes& b) { b.clear(); }, "not a RIFF/WAVE file"},
        Malformed{"Float", [](Bytes& b) { Put16(b, 20, 3); },
                  "32-bit float samples, not 16-bit PCM"},
        Malformed{"Mp3", [](Bytes& b) { Put16(b, 20, 0x55); }, "MP3 samples, not 16-bit PCM"},
        Malformed{"EightBit", [](Bytes& b) { Put16(b, 34, 8); }, "8-bit samples, not 16-bit PCM"},
        Malformed{"ThreeChannels",
                  [](Bytes& b) {
                      Put16(b, 22, 3);
                      // Three 2-byte samples make a block of 6. Left at 4, the block size would be
                      // a second mistake in the same file.
                      Put16(b, 32, 6);
                  },
                  "3 channels: a sound is mono or stereo"},
        Malformed{"WrongBlock", [](Bytes& b) { Put16(b, 32, 2); },
                  "a block of 2 bytes for 2 16-bit channel(s)"},
        Malformed{"SlowRate", [](Bytes& b) { Put32(b, 24, 100); },
                  "a sample rate of 100 Hz, outside 8000 to 192000 Hz"},
        Malformed{"CutShort", [](Bytes& b) { b.resize(b.size() - 2); },
                  "the chunk \"data\" runs past the end of the file"},
        Malformed{"HalfFrame",
                  [](Bytes& b) {
                      // 10 bytes are two and a half frames of 4 bytes.
                      Put32(b, 40, 10);
                      // The file is shortened to match the new size, so the data chunk ends
                      // exactly where the file does.
                      b.resize(44 + 10);
                  },
                  "the data chunk (10 bytes) is not a whole number of frames"},
        Malformed{"NoData", [](Bytes& b) { b.resize(36); }, "no data chunk"},
        Malformed{"NoFormat", [](Bytes& b) { b[12] = 'x'; }, "no fmt chunk"}),
    [](const ::testing::TestParamInfo<Malformed>& p) { return std::string(p.param.name); });

class SoundContent : public ::testing::Test {
protected:
    SoundContent() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
        RegisterEngineScripts(engine.Scripts());
        // Load and the asset names inside scenes are relative to this folder, the same one that
        // Write fills.
        ContentLibrary::Of(engine).SetRoot(folder.Path());
    }
    // Takes a path relative to the folder and makes its parent folders first, since opening a file
    // does not create them. Binary mode keeps bytes equal to a newline from being translated on
    // some platforms.
    void Write(const std::string& path, const Bytes& bytes) {
        std::filesystem::create_directories((folder.Path() / path).parent_path());
        std::ofstream out(folder.Path() / path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& path, const std::string& text) {
        Write(path, Bytes(text.begin(), text.end()));
    }

    // Members are destroyed in reverse order: the engine goes first, while the log it writes to
    // and the folder it reads from still exist.
    platform::testing_support::TempFolder folder;
    LogCapture log;
    Engine engine;
};

TEST_F(SoundContent, AWavFileIsAClipUnderItsPath) {
    Write("sounds/pair.wav", Stereo());
    AudioClip* clip = ContentLibrary::Of(engine).Load<AudioClip>("sounds/pair.wav");
    ASSERT_NE(clip, nullptr);
    // The path is kept whole as the clip's key, while the name is the file name without folder or
    // extension.
    EXPECT_EQ(clip->Path(), "sounds/pair.wav");
    EXPECT_EQ(clip->Name(), "pair");
    EXPECT_EQ(clip->FrameCount(), 3u);
}

// A scene whose source names a malformed file does not load at all: one error, naming the file,
// and nothing is left to play.
TEST_F(SoundContent, AMalformedWavIsRefusedNamingTheFileAndNothingPlays) {
    Bytes spoiled = Stereo();
    // Offset 34 holds the bits per sample. The block size still says 4, yet it is the 24 bits that
    // get reported.
    Put16(spoiled, 34, 24);
    Write("sounds/bad.wav", spoiled);
    Write("scenes/s.json", R"({"nodes": [{"id": 1, "name": "Speaker", "scripts": [
        {"id": 2, "type": "AudioSource",
         "fields": {"clip": {"asset": "sounds/bad.wav"}, "playOnEnable": true}}]}]})");
    // The list's only scene, so it is the index 0 loaded next.
    engine.SetBuildList({{"s", ContentSceneBuilder(folder.Path(), "scenes/s.json")}});
    EXPECT_FALSE(engine.LoadSceneNow(0));
    // A frame in which a source left over from the failed load would have its chance to play on
    // enabling.
    engine.Step(kFrame);

    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_THAT(log.Entries().front().text,
                ::testing::HasSubstr("sounds/bad.wav: 24-bit samples, not 16-bit PCM"));
    EXPECT_EQ(engine.FindNode("Speaker"), nullptr);
    EXPECT_EQ(AudioMixer::Current().PlayingCount(), 0u);
    // The refused file leaves no half-made clip among the engine's assets either.
    EXPECT_TRUE(engine.Assets().All<AudioClip>().empty());
}

} // namespace
} // namespace platform::testing
