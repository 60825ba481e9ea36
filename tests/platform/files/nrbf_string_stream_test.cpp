// The one-string MS-NRBF stream: the data file's worked example byte by byte, length prefixes of
// every size, and the streams reading refuses.
#include "platform/files/nrbf_string_stream.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

// Compares the writer and the reader with a 31-byte stream spelled out by hand, so that a mistake
// shared by both cannot cancel out in a round trip. Bytes builds such data from numbers, which
// keeps zero bytes that a plain literal would end at. The refusal tests derive their broken
// streams from the same sample, changing, cutting or extending it at known offsets. The UTF-8
// check that text has to pass is then tested by itself.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        out += static_cast<char>(v);
    }
    return out;
}

// The example data file: an object whose one int field a is 1.
const std::string kExampleText = R"({"a":1})";
// Offsets used throughout: record type at 0, root id at 1, header id at 5, major version at 9,
// minor at 13, string record at 17, object id at 18, length at 22, text from 23, end record at 30.
// The four-byte numbers are little-endian. kExampleText must be defined above, as it is read
// during this initialization.
const std::string kExample =
    Bytes({0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 6, 1, 0, 0, 0, 7}) +
    kExampleText + Bytes({11});

TEST(NrbfStringStream, WritesTheExampleFileAndReadsItBack) {
    const std::string stream = WriteNrbfStringStream(kExampleText);
    EXPECT_EQ(stream, kExample);
    ASSERT_EQ(stream.size(), 31u);
    EXPECT_EQ(stream[22], 7);
    EXPECT_EQ(stream.back(), 11);
    EXPECT_EQ(ReadNrbfStringStream(stream), kExampleText);
}

TEST(NrbfStringStream, LengthPrefixesGrowSevenBitsAByte) {
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    // The low seven bits go first, and the high bit says that another byte follows. 300 is 2 * 128
    // + 44, so it becomes 44 + 0x80 = 0xAC, then 2. The other lengths sit on the edges where a
    // further byte becomes necessary.
    const Case cases[] = {
        {0, Bytes({0})},
        {127, Bytes({0x7F})},
        {128, Bytes({0x80, 0x01})},
        {300, Bytes({0xAC, 0x02})},
        {16383, Bytes({0xFF, 0x7F})},
        {16384, Bytes({0x80, 0x80, 0x01})},
        {2097152, Bytes({0x80, 0x80, 0x80, 0x01})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        const std::string stream = WriteNrbfStringStream(text);
        EXPECT_EQ(stream.substr(22, c.prefix.size()), c.prefix);
        // 22 bytes before the prefix and one end byte after the text: length 300 gives 22 + 2 +
        // 300 + 1 = 325.
        EXPECT_EQ(stream.size(), 22 + c.prefix.size() + c.length + 1);
        EXPECT_EQ(ReadNrbfStringStream(stream), text);
    }
    const std::string utf8 = "tuft \xC3\xA9\xE2\x82\xAC\xF0\x9F\xA7\xB6"; // é, €, a yarn ball
    EXPECT_EQ(ReadNrbfStringStream(WriteNrbfStringStream(utf8)), utf8);
}

// The example with bytes [at, at + count) replaced.
std::string ExampleWith(std::size_t at, std::size_t count, const std::string& replacement) {
    std::string stream = kExample;
    stream.replace(at, count, replacement);
    return stream;
}

// A stream around `text` with a hand-made length prefix.
std::string WithPrefix(const std::string& prefix, const std::string& text) {
    return kExample.substr(0, 22) + prefix + text + Bytes({11});
}

TEST(NrbfStringStream, RefusesEveryOtherShape) {
    struct Case {
        std::string name;
        std::string bytes;
        std::string message; // a fragment of the error
    };
    // Most rows damage one field and leave the rest intact, so the error can come from that field
    // alone. Length 100 at byte 22 leaves 7 text bytes and the end record, hence "8 bytes left".
    // The prefix 0x87 0x00 also decodes to 7 but is not the shortest form. Four 0xFF bytes and
    // 0x07 would be exactly 2^31 - 1, so 0x08 is over. At byte 24, 0xC3 is followed by 'a', which
    // cannot continue it.
    const Case cases[] = {
        {"empty", "", "at byte 0: the stream ends before the serialization header"},
        {"another record first", ExampleWith(0, 1, Bytes({1})),
         "at byte 0: record type 1, expected the serialization header (0)"},
        {"root id", ExampleWith(1, 1, Bytes({2})), "at byte 1: the root object id is 2"},
        {"header id", ExampleWith(5, 4, Bytes({0, 0, 0, 0})), "the header id is 0, expected -1"},
        {"major version", ExampleWith(9, 1, Bytes({2})), "the major version is 2"},
        {"minor version", ExampleWith(13, 1, Bytes({1})), "the minor version is 1"},
        {"a class record, not a string", ExampleWith(17, 1, Bytes({5})),
         "at byte 17: record type 5, expected a string object (6)"},
        {"object id", ExampleWith(18, 1, Bytes({2})), "at byte 18: the string's object id is 2"},
        {"length over five bytes", WithPrefix(Bytes({0x80, 0x80, 0x80, 0x80, 0x81}), ""),
         "at byte 22: the string's length runs over 5 bytes"},
        {"length above 2^31 - 1", WithPrefix(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x08}), ""),
         "length is above 2^31 - 1"},
        {"padded length", WithPrefix(Bytes({0x87, 0x00}), "1234567"),
         "padded with empty high bytes"},
        {"length past the end", ExampleWith(22, 1, Bytes({100})),
         "a string of 100 bytes runs past the end (8 bytes left)"},
        {"prefix cut short", kExample.substr(0, 22) + Bytes({0x80}),
         "at byte 23: the stream ends before the end of the string's length"},
        {"invalid UTF-8", ExampleWith(24, 1, Bytes({0xC3})), "at byte 24: the string is not valid"},
        {"another record last", ExampleWith(30, 1, Bytes({12})),
         "at byte 30: record type 12, expected the message end (11)"},
        {"no end record", kExample.substr(0, 30), "at byte 30: the stream ends before the message"},
        {"trailing bytes", kExample + Bytes({11, 0}), "at byte 31: 2 bytes after the message end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadNrbfStringStream(c.bytes);
            // Reached when the reader accepts the stream; without it such a row would pass
            // unnoticed.
            ADD_FAILURE() << "read without an error";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(NrbfStringStream, RefusesTheExampleCutShortAnywhere) {
    // Stops at 30 bytes, one short of the whole sample, which is valid.
    for (std::size_t size = 0; size < kExample.size(); ++size) {
        EXPECT_THROW(ReadNrbfStringStream(kExample.substr(0, size)), FileError) << size;
    }
}

TEST(NrbfStringStream, WritingRefusesTextThatIsNotUtf8) {
    // 0xE9 opens a three-byte sequence, and the text ends right after it.
    EXPECT_THROW(WriteNrbfStringStream("caf\xE9"), FileError);
}

TEST(Utf8Validation, FindsTheFirstInvalidByte) {
    struct Case {
        std::string text;
        // The index where the bad sequence starts, not the byte that breaks it: in C3 A9 C3 28 the
        // answer is 2, although 28 at index 3 is the mismatch. Empty means that the whole text is
        // valid.
        std::optional<std::size_t> firstBad;
    };
    // F4 8F BF BF in the second row is U+10FFFF, the highest code point, so it must pass while F4
    // 90 80 80 is refused.
    const Case cases[] = {
        {"plain", std::nullopt},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\xA7\xB6\xF4\x8F\xBF\xBF", std::nullopt},
        {"a\x80", 1},            // a lone continuation byte
        {"ab\xC0\x80", 2},       // an overlong NUL
        {"\xE0\x80\xAF", 0},     // an overlong three-byte form
        {"x\xED\xA0\x80", 1},    // a surrogate
        {"\xF4\x90\x80\x80", 0}, // above U+10FFFF
        {"ok\xE2\x82", 2},       // cut short
        {"\xC3\xA9\xC3\x28", 2}, // a second byte that is no continuation
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindInvalidUtf8(c.text), c.firstBad) << c.text;
    }
}

} // namespace
} // namespace platform::testing
