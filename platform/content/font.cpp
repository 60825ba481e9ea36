// TrueType checks. The rasteriser reads tables without range checks, so the table directory and
// the tables it reads on opening are checked against the file's size first: a truncated or
// foreign file is refused with a reason instead of being read past its end.
#include "platform/content/font.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stb_truetype.h>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

std::uint32_t ReadU16(std::span<const unsigned char> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 8) | bytes[at + 1];
}

std::uint32_t ReadU32(std::span<const unsigned char> bytes, std::size_t at) {
    return (ReadU16(bytes, at) << 16) | ReadU16(bytes, at + 2);
}

struct Table {
    std::size_t offset;
    std::size_t length;
};

// The tables of a single font, or the reason it has none usable.
std::string ReadTableDirectory(std::span<const unsigned char> bytes,
                               std::map<std::string, Table>& tables) {
    if (bytes.size() < 12) {
        return "not a TrueType font: the file is too short";
    }
    const std::uint32_t version = ReadU32(bytes, 0);
    if (version == 0x74746366u) { // "ttcf"
        return "font collections are not supported; give a single .ttf font";
    }
    if (version == 0x4F54544Fu) { // "OTTO"
        return "not a TrueType font: it holds CFF outlines";
    }
    if (version != 0x00010000u && version != 0x74727565u) { // 1.0 or "true"
        return "not a TrueType font";
    }
    const std::size_t count = ReadU16(bytes, 4);
    if (12 + 16 * count > bytes.size()) {
        return "not a TrueType font: its table directory is cut short";
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * i;
        std::string tag;
        for (std::size_t c = 0; c < 4; ++c) {
            const unsigned char letter = bytes[record + c];
            tag.push_back(letter >= 0x20 && letter < 0x7F ? static_cast<char>(letter) : '?');
        }
        const std::uint64_t offset = ReadU32(bytes, record + 8);
        const std::uint64_t length = ReadU32(bytes, record + 12);
        if (offset + length > bytes.size()) {
            return "not a TrueType font: table '" + tag + "' lies outside the file";
        }
        tables[tag] = Table{static_cast<std::size_t>(offset), static_cast<std::size_t>(length)};
    }
    return {};
}

std::string CheckTablesReadOnOpening(std::span<const unsigned char> bytes,
                                     const std::map<std::string, Table>& tables) {
    struct Need {
        const char* tag;
        std::size_t minLength;
    };
    // What opening reads: the character map's header, the head table up to the index format,
    // the metrics headers, and the glyph outlines with their index.
    const Need needed[] = {{"cmap", 4}, {"head", 54}, {"hhea", 36},
                           {"hmtx", 0}, {"loca", 0},  {"glyf", 0}};
    for (const Need& need : needed) {
        const auto it = tables.find(need.tag);
        if (it == tables.end()) {
            return std::string("not a usable TrueType font: no '") + need.tag + "' table";
        }
        if (it->second.length < need.minLength) {
            return std::string("not a usable TrueType font: table '") + need.tag + "' is too short";
        }
    }
    if (const auto maxp = tables.find("maxp"); maxp != tables.end() && maxp->second.length < 6) {
        return "not a usable TrueType font: table 'maxp' is too short";
    }
    const Table cmap = tables.at("cmap");
    const std::size_t encodings = ReadU16(bytes, cmap.offset + 2);
    if (4 + 8 * encodings > cmap.length) {
        return "not a usable TrueType font: its character map is cut short";
    }
    for (std::size_t i = 0; i < encodings; ++i) {
        const std::size_t subtable = ReadU32(bytes, cmap.offset + 4 + 8 * i + 4);
        if (subtable + 2 > cmap.length) {
            return "not a usable TrueType font: a character map lies outside its table";
        }
    }
    return {};
}

std::int32_t ReadS16(std::span<const unsigned char> bytes, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(ReadU16(bytes, at)));
}

// Outline points of one drawn glyph at most. The rasteriser sorts a glyph's edges with an
// insertion sort, so its time grows with the square of their count: a forged glyph of a few
// hundred thousand points takes seconds, where the glyphs of real text have a few hundred.
constexpr std::size_t kMostGlyphPoints = 4096;

// Where a glyph's outline lies in the outline table, or {0, 0} when it lies outside it.
struct GlyphSpan {
    std::size_t start = 0;
    std::size_t end = 0;
};

// The outline points of a simple glyph (contour count >= 0) at `outline`, `length` bytes long;
// nullopt when its contour ends do not fit in it.
std::optional<std::size_t> SimpleGlyphPoints(std::span<const unsigned char> bytes,
                                             std::size_t outline, std::size_t length) {
    const std::int32_t contours = ReadS16(bytes, outline);
    if (contours == 0) {
        return 0;
    }
    const auto count = static_cast<std::size_t>(contours);
    if (10 + 2 * count > length) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(ReadU16(bytes, outline + 10 + 2 * (count - 1))) + 1;
}

// The outlines of the glyphs text is drawn with (printable ASCII), as the rasteriser reads them:
// each glyph's place in the index within the index table, its outline within the outline table,
// a box whose corners are in order (an inverted box makes the rasteriser write a negative width),
// and at most kMostGlyphPoints outline points, a composite glyph's over its parts (each part a
// simple glyph in the table: the rasteriser would follow parts of parts without end).
std::string CheckDrawnGlyphs(std::span<const unsigned char> bytes,
                             const std::map<std::string, Table>& tables,
                             const stbtt_fontinfo& info) {
    const Table head = tables.at("head");
    const Table loca = tables.at("loca");
    const Table glyf = tables.at("glyf");
    const bool longOffsets = ReadS16(bytes, head.offset + 50) != 0;
    const std::size_t entry = longOffsets ? 4 : 2;
    // A glyph's outline within the outline table, or nullopt when its index or outline lies
    // outside the tables.
    const auto spanOf = [&](std::size_t index) -> std::optional<GlyphSpan> {
        if ((index + 2) * entry > loca.length) {
            return std::nullopt;
        }
        const std::size_t at = loca.offset + index * entry;
        const std::size_t start = longOffsets ? ReadU32(bytes, at) : 2 * ReadU16(bytes, at);
        const std::size_t end =
            longOffsets ? ReadU32(bytes, at + entry) : 2 * ReadU16(bytes, at + entry);
        if (start > end || end > glyf.length || (start != end && end - start < 10)) {
            return std::nullopt;
        }
        return GlyphSpan{start, end};
    };
    const auto tooMany = [](int glyph, std::size_t points) {
        return "not a usable TrueType font: glyph " + std::to_string(glyph) + " has " +
               std::to_string(points) + " outline points, more than the " +
               std::to_string(kMostGlyphPoints) + " a glyph may have";
    };
    for (int c = 32; c < 127; ++c) {
        const int glyph = stbtt_FindGlyphIndex(&info, c);
        if (glyph < 0 || glyph >= info.numGlyphs) {
            return "not a usable TrueType font: character " + std::to_string(c) +
                   " maps to a glyph it does not have";
        }
        const auto index = static_cast<std::size_t>(glyph);
        if ((index + 2) * entry > loca.length) {
            return "not a usable TrueType font: the glyph index is cut short";
        }
        const std::size_t at = loca.offset + index * entry;
        const std::size_t start = longOffsets ? ReadU32(bytes, at) : 2 * ReadU16(bytes, at);
        const std::size_t end =
            longOffsets ? ReadU32(bytes, at + entry) : 2 * ReadU16(bytes, at + entry);
        if (start == end) {
            continue; // a glyph without an outline (a space)
        }
        if (start > end || end > glyf.length || end - start < 10) {
            return "not a usable TrueType font: glyph " + std::to_string(glyph) +
                   " lies outside its table";
        }
        const std::size_t outline = glyf.offset + start;
        if (ReadS16(bytes, outline + 2) > ReadS16(bytes, outline + 6) ||
            ReadS16(bytes, outline + 4) > ReadS16(bytes, outline + 8)) {
            return "not a usable TrueType font: glyph " + std::to_string(glyph) +
                   " has an inverted box";
        }
        if (ReadS16(bytes, outline) >= 0) {
            const std::optional<std::size_t> points =
                SimpleGlyphPoints(bytes, outline, end - start);
            if (!points) {
                return "not a usable TrueType font: glyph " + std::to_string(glyph) +
                       " lies outside its table";
            }
            if (*points > kMostGlyphPoints) {
                return tooMany(glyph, *points);
            }
            continue;
        }
        // A composite: part records (flags, glyph, offsets and a transform whose size the flags
        // give) until one without "more components".
        constexpr std::uint32_t kWordArguments = 0x0001;
        constexpr std::uint32_t kScale = 0x0008;
        constexpr std::uint32_t kMoreComponents = 0x0020;
        constexpr std::uint32_t kXYScale = 0x0040;
        constexpr std::uint32_t kTwoByTwo = 0x0080;
        std::size_t points = 0;
        std::size_t record = outline + 10;
        const std::size_t outlineEnd = glyf.offset + end;
        for (bool more = true; more;) {
            if (record + 4 > outlineEnd) {
                return "not a usable TrueType font: glyph " + std::to_string(glyph) +
                       " lies outside its table";
            }
            const std::uint32_t flags = ReadU16(bytes, record);
            const std::size_t part = ReadU16(bytes, record + 2);
            record += 4 + ((flags & kWordArguments) != 0 ? 4 : 2) +
                      ((flags & kScale) != 0      ? 2
                       : (flags & kXYScale) != 0  ? 4
                       : (flags & kTwoByTwo) != 0 ? 8
                                                  : 0);
            more = (flags & kMoreComponents) != 0;
            const std::optional<GlyphSpan> span =
                part < static_cast<std::size_t>(info.numGlyphs) ? spanOf(part) : std::nullopt;
            if (!span || record > outlineEnd) {
                return "not a usable TrueType font: glyph " + std::to_string(glyph) +
                       " is made of a part it does not have";
            }
            if (span->start == span->end) {
                continue;
            }
            const std::size_t partOutline = glyf.offset + span->start;
            if (ReadS16(bytes, partOutline) < 0) {
                return "not a usable TrueType font: glyph " + std::to_string(glyph) +
                       " is made of composite parts";
            }
            const std::optional<std::size_t> partPoints =
                SimpleGlyphPoints(bytes, partOutline, span->end - span->start);
            if (!partPoints) {
                return "not a usable TrueType font: glyph " + std::to_string(part) +
                       " lies outside its table";
            }
            points += *partPoints;
            if (points > kMostGlyphPoints) {
                return tooMany(glyph, points);
            }
        }
    }
    return {};
}

} // namespace

std::string CheckTrueType(std::span<const unsigned char> bytes) {
    std::map<std::string, Table> tables;
    if (std::string error = ReadTableDirectory(bytes, tables); !error.empty()) {
        return error;
    }
    if (std::string error = CheckTablesReadOnOpening(bytes, tables); !error.empty()) {
        return error;
    }
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, bytes.data(), 0) == 0) {
        return "not a usable TrueType font: it has no Unicode character map";
    }
    return CheckDrawnGlyphs(bytes, tables, info);
}

Font::Font(std::vector<unsigned char> bytes, std::string name) : m_bytes(std::move(bytes)) {
    SetName(std::move(name));
    if (const std::string error = CheckTrueType(m_bytes); !error.empty()) {
        throw std::invalid_argument("font '" + Name() + "': " + error);
    }
    stbtt_fontinfo info;
    stbtt_InitFont(&info, m_bytes.data(), 0);
    m_glyphCount = info.numGlyphs;
}

} // namespace platform
