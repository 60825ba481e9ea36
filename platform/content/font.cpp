// TrueType checks. The rasteriser reads tables without range checks, so the table directory and
// the tables it reads on opening are checked against the file's size first: a truncated or
// foreign file is refused with a reason instead of being read past its end.
#include "platform/content/font.h"

#include <cstdint>
#include <map>
#include <stb_truetype.h>
#include <stdexcept>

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
    return {};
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
