// Where the letters' font is found: the file $TUFT_LETTER_FONT names, else DejaVu Sans Bold where
// the Debian package fonts-dejavu-core installs it (the path is fixed when the project is
// configured, TUFT_LETTER_FONT in CMake). The content tool's bake script and the game look in the
// same place, so a letter the game bakes comes from the font the table's letters came from.
// Relies on the environment and glyph_field.h's font reader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tuft::tools {

std::filesystem::path LetterFontPath();

// The font's bytes; throws std::runtime_error naming the file when it cannot be read.
std::vector<std::uint8_t> ReadLetterFont();

} // namespace tuft::tools
