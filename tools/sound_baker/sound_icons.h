// The sound toggle's three icons, drawn like the haptics toggle's: a white speaker on a transparent
// 96 x 96 square, sending out two waves when sound is on, crossed out beside its cone when it is
// off, and dimmed and struck through from corner to corner when there is no sound output at all.
// Relies on the item baker's drawing canvas and the letter baker's PNG encoder.
#pragma once

#include <cstdint>
#include <vector>

namespace tuft::tools {

inline constexpr int kIconSize = 96;

enum class SoundIcon { On, Off, NoOutput };

std::vector<std::uint8_t> SoundIconPng(SoundIcon icon);

} // namespace tuft::tools
