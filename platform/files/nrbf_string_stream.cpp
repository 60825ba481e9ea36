// Writing and reading the one-string MS-NRBF stream; see nrbf_string_stream.h for the layout.
#include "platform/files/nrbf_string_stream.h"

#include <cstdint>
#include <limits>

namespace platform {

namespace {

// Writes and reads the stream in one front-to-back pass each, over the same constants, so both
// sides agree on record types and ids. The writer checks the whole text first and then appends
// field by field. The reader moves a Reader through the fields in the same order, and each step
// either consumes its field or throws a FileError naming a byte offset. Both sides use
// FindInvalidUtf8, so a text that can be written also passes when read.
constexpr std::uint8_t kHeaderRecord = 0;
constexpr std::uint8_t kStringObjectRecord = 6;
constexpr std::uint8_t kMessageEndRecord = 11;
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
constexpr std::int32_t kObjectId = 1;
constexpr std::size_t kMaxLengthPrefixBytes = 5;
constexpr std::uint32_t kMaxLength =
    static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());

// Shifting gives little-endian bytes on any machine: 1 becomes 01 00 00 00 and -1 becomes FF FF FF
// FF. The unsigned copy keeps the shifts plain for negative values.
void AppendInt32(std::string& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((bits >> shift) & 0xFFu);
    }
}

std::string Where(std::size_t offset) {
    return "MS-NRBF stream: at byte " + std::to_string(offset) + ": ";
}

[[noreturn]] void Fail(std::size_t offset, const std::string& what) {
    throw FileError(Where(offset) + what);
}

// Reads the stream front to back; every read checks there are bytes left.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t Offset() const { return m_offset; }
    std::size_t Left() const { return m_bytes.size() - m_offset; }

    std::uint8_t Byte(std::string_view what) {
        if (Left() < 1) {
            Fail(m_offset, "the stream ends before " + std::string(what));
        }
        return static_cast<std::uint8_t>(m_bytes[m_offset++]);
    }

    std::int32_t Int32(std::string_view what) {
        if (Left() < 4) {
            Fail(m_offset, "the stream ends inside " + std::string(what));
        }
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(m_bytes[m_offset++]))
                    << (8 * i);
        }
        return static_cast<std::int32_t>(bits);
    }

    void Expect(std::string_view what, std::int32_t expected) {
        // Kept from before the read, so the message points at the start of the wrong value and not
        // behind it.
        const std::size_t at = m_offset;
        const std::int32_t value = Int32(what);
        if (value != expected) {
            Fail(at, std::string(what) + " is " + std::to_string(value) + ", expected " +
                         std::to_string(expected));
        }
    }

    void ExpectRecord(std::uint8_t expected, std::string_view name) {
        const std::size_t at = m_offset;
        const std::uint8_t type = Byte(name);
        if (type != expected) {
            Fail(at, "record type " + std::to_string(type) + ", expected " + std::string(name) +
                         " (" + std::to_string(expected) + ")");
        }
    }

    // Collects 7 bits a byte, lowest first: AC 02 gives 0x2C, then 2 << 7, which is 44 + 256 =
    // 300.
    std::uint32_t LengthPrefix() {
        const std::size_t at = m_offset;
        std::uint32_t length = 0;
        for (std::size_t i = 0; i < kMaxLengthPrefixBytes; ++i) {
            const std::uint8_t byte = Byte("the end of the string's length");
            const std::uint32_t group = byte & 0x7Fu;
            // The fifth group is shifted by 28, so 7 is the largest that keeps the length within
            // 2^31 - 1.
            if (i == kMaxLengthPrefixBytes - 1 && group > 0x07u) {
                Fail(at, "the string's length is above 2^31 - 1");
            }
            length |= group << (7 * i);
            if ((byte & 0x80u) == 0) {
                // 80 00 would be a second way to write 0. The first byte is exempt, since a lone
                // 00 is the length of an empty text.
                if (i > 0 && group == 0) {
                    Fail(at, "the string's length is padded with empty high bytes");
                }
                return length;
            }
        }
        Fail(at, "the string's length runs over 5 bytes");
    }

    // The caller must have checked `count` against Left(): substr would cut an over-long count
    // short, but the offset would still move past the end.
    std::string_view Take(std::size_t count) {
        std::string_view taken = m_bytes.substr(m_offset, count);
        m_offset += count;
        return taken;
    }

private:
    std::string_view m_bytes;
    std::size_t m_offset = 0;
};

// The length of the UTF-8 sequence starting with `lead`, or 0 when `lead` cannot start one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0; // a continuation byte, an overlong two-byte lead (C0, C1), or above U+10FFFF
}

} // namespace

// The index given is that of the sequence's first byte, even when a later byte is the bad one: "a"
// followed by E2 82 gives 1, as the lead asks for three bytes and two are left.
std::optional<std::size_t> FindInvalidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        if (length == 0 || text.size() - i < static_cast<std::size_t>(length)) {
            return i;
        }
        // The second byte's range rules out overlong forms, surrogates and code points above
        // U+10FFFF; later bytes need only be continuations.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // Examples of what the second byte gives away: E0 9F BF would be U+07FF, which fits in two
        // bytes, ED A0 80 the surrogate U+D800, and F4 90 80 80 the value 0x110000, just above the
        // last code point.
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F;
        } else if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
        for (int k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            const unsigned char min = k == 1 ? low : 0x80;
            const unsigned char max = k == 1 ? high : 0xBF;
            if (byte < min || byte > max) {
                return i;
            }
        }
        i += static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

std::string WriteNrbfStringStream(std::string_view text) {
    if (text.size() > kMaxLength) {
        throw FileError("MS-NRBF stream: a text of " + std::to_string(text.size()) +
                        " bytes is longer than the format allows (2^31 - 1)");
    }
    if (std::optional<std::size_t> bad = FindInvalidUtf8(text)) {
        throw FileError("MS-NRBF stream: the text is not valid UTF-8 at byte " +
                        std::to_string(*bad));
    }
    std::string out;
    // Covers the 22 bytes before the length, up to 5 for the length and 1 for the end record, 28
    // in all besides the text.
    out.reserve(text.size() + 32);
    out += static_cast<char>(kHeaderRecord);
    AppendInt32(out, kRootId);
    AppendInt32(out, kHeaderId);
    AppendInt32(out, kMajorVersion);
    AppendInt32(out, kMinorVersion);
    out += static_cast<char>(kStringObjectRecord);
    AppendInt32(out, kObjectId);
    auto length = static_cast<std::uint32_t>(text.size());
    // Runs at least once, so an empty text still gets its length byte 0. For 300 it writes 2C with
    // the high bit set, AC, then 02.
    do {
        auto group = static_cast<std::uint8_t>(length & 0x7Fu);
        length >>= 7;
        if (length != 0) {
            group |= 0x80u;
        }
        out += static_cast<char>(group);
    } while (length != 0);
    out += text;
    out += static_cast<char>(kMessageEndRecord);
    return out;
}

std::string ReadNrbfStringStream(std::string_view bytes) {
    Reader reader(bytes);
    reader.ExpectRecord(kHeaderRecord, "the serialization header");
    reader.Expect("the root object id", kRootId);
    reader.Expect("the header id", kHeaderId);
    reader.Expect("the major version", kMajorVersion);
    reader.Expect("the minor version", kMinorVersion);
    reader.ExpectRecord(kStringObjectRecord, "a string object");
    reader.Expect("the string's object id", kObjectId);
    const std::size_t lengthAt = reader.Offset();
    const std::uint32_t length = reader.LengthPrefix();
    // Has to come before Take, and the error points at the length, the field that is wrong.
    if (length > reader.Left()) {
        Fail(lengthAt, "a string of " + std::to_string(length) + " bytes runs past the end (" +
                           std::to_string(reader.Left()) + " bytes left)");
    }
    const std::size_t textAt = reader.Offset();
    const std::string_view text = reader.Take(length);
    if (std::optional<std::size_t> bad = FindInvalidUtf8(text)) {
        // FindInvalidUtf8 counts from the start of the text; adding textAt gives the position in
        // the stream.
        Fail(textAt + *bad, "the string is not valid UTF-8");
    }
    reader.ExpectRecord(kMessageEndRecord, "the message end");
    if (reader.Left() != 0) {
        Fail(reader.Offset(), std::to_string(reader.Left()) + " bytes after the message end");
    }
    // Copied out, because `text` only views the caller's bytes.
    return std::string(text);
}

} // namespace platform
