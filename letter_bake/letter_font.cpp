/*
 * Settles which font file the letters use, treating an empty environment value like an unset one,
 * and passes its path to the font reader.
 */
#include "letter_bake/letter_font.h"

#include "letter_bake/glyph_field.h"

#include <cstdlib>

namespace tuft::tools {

std::filesystem::path LetterFontPath() {
    const char* chosen = std::getenv("TUFT_LETTER_FONT");
    return chosen != nullptr && *chosen != '\0' ? std::filesystem::path(chosen)
                                                : std::filesystem::path(TUFT_LETTER_FONT);
}

std::vector<std::uint8_t> ReadLetterFont() {
    return ReadFontFile(LetterFontPath().string());
}

} // namespace tuft::tools
