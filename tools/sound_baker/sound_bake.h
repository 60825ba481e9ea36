// The game's sounds, synthesised: each recipe below makes one mono 16-bit clip at kSoundRate, and
// BakeSounds writes them all as WAV files under content/sounds/. Deterministic: the same build
// bakes the same bytes on every run and every machine (synth.h), so the committed files are
// exactly what a rerun makes.
//   needle_stroke  a dry tick of the needle punching the wool (each turn of the stroke)
//   felting        a soft, breathy wool texture, looping, that the stroke speed makes louder and
//                  higher
//   trimming       the trimmer's buzz, looping
//   drop           a round pop of a piece landing
//   validate       two rising chime notes
//   win            the win jingle: an arpeggio into a held chord
//   tap            a short click for every button
//   unlock         a sparkling rising run for a new item
//   locked         two dull knocks for a tap on an item that is still locked
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tuft::tools {

struct BakedSound {
    std::string name; // the file's stem
    bool loops = false;
    std::vector<std::int16_t> samples;
};

// Every sound, in the order listed above.
std::vector<BakedSound> SynthesizeSounds();

// Writes sounds/<name>.wav under `contentRoot` for every sound, then the sound toggle's icons
// sprites/ui/sound_on.png, sound_off.png and sound_none.png; returns the content paths written, in
// order. Throws std::runtime_error when a file cannot be written.
std::vector<std::string> BakeSounds(const std::filesystem::path& contentRoot);

} // namespace tuft::tools
