// Reading a typed word against the letters' font: what plays, what is named as missing, and what
// is refused.
#include "letter_bake/letter_font.h"
#include "words/word_glyphs.h"

#include <gmock/gmock.h>

namespace tuft::words {
namespace {

using ::testing::HasSubstr;

TEST(WordGlyphs, PlaysWhatTheFontDrawsNamesWhatItLacksAndRefusesTheRest) {
    const std::vector<std::uint8_t> font = tools::ReadLetterFont();
    struct Case {
        const char* text;
        std::vector<std::uint32_t> glyphs;
        const char* notice; // part of the notice line; "" for none
        const char* error;  // part of the error line; "" for none
    };
    const Case cases[] = {
        {"Zoë 42", {'Z', 'o', 0xEB, '4', '2'}, "", ""},
        {" ΩЖ\té ", {0x3A9, 0x416, 0xE9}, "", ""},
        {"ANNA", {'A', 'N', 'N', 'A'}, "", ""},
        {"A\xE4\xB8\xAD"
         "B",
         {'A', 'B'},
         "no glyph for \xE4\xB8\xAD; the rest of the word plays",
         ""},
        {"abcdefghijkl", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l'}, "", ""},
        {"", {}, "", "the word is empty"},
        {"   \t ", {}, "", "the word is empty"},
        {"abcdefghijklm", {}, "", "at most 12 glyphs, \"abcdefghijklm\" has 13"},
        {"\xE4\xB8\xAD", {}, "", "no glyph of"},
        {"A\xFF", {}, "", "not UTF-8"},
        {"\xC0\xAF", {}, "", "not UTF-8"}, // an overlong "/"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const WordGlyphs word = ReadWordGlyphs(c.text, font);
        EXPECT_EQ(word.glyphs, c.glyphs);
        if (*c.error != '\0') {
            EXPECT_THAT(word.error, HasSubstr(c.error));
        } else {
            EXPECT_TRUE(word.Ok()) << word.error;
        }
        if (*c.notice != '\0') {
            EXPECT_THAT(word.notice, HasSubstr(c.notice));
        } else {
            EXPECT_EQ(word.notice, "");
        }
    }
}

} // namespace
} // namespace tuft::words
