// The sound toggle's two icons, drawn like the haptics toggle's: a white speaker on a transparent
// 96 x 96 square, sending out two waves when sound is on, crossed out when it is off.
// Relies on the item baker's drawing canvas and the letter baker's PNG encoder.
#pragma once

#include <cstdint>
#include <vector>

namespace tuft::tools {

inline constexpr int kIconSize = 96;

std::vector<std::uint8_t> SoundIconPng(bool on);

} // namespace tuft::tools
