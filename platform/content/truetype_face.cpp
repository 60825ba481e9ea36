// Reading TrueType tables with checked offsets; see truetype_face.h.
#include "platform/content/truetype_face.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {
namespace {

using Bytes = std::span<const unsigned char>;

// Big-endian, as are the other readers here. None checks bounds: each caller must first prove that
// the bytes lie inside the file.
std::uint32_t U16(Bytes bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 8) | bytes[at + 1];
}

std::uint32_t U32(Bytes bytes, std::size_t at) {
    return (U16(bytes, at) << 16) | U16(bytes, at + 2);
}

// Narrowing to 16 bits first turns the top bit into the sign: FF FF reads as -1, not 65535.
std::int32_t S16(Bytes bytes, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(U16(bytes, at)));
}

// Where a table lies, counted from the start of the file. Entries from the directory are known to
// fit in the file, so later checks need only compare with the table's length.
struct Table {
    std::size_t offset;
    std::size_t length;
};

// The tables of a single font, or the reason it has none usable.
std::string ReadTableDirectory(Bytes bytes, std::map<std::string, Table>& tables) {
    if (bytes.size() < 12) {
        return "not a TrueType font: the file is too short";
    }
    const std::uint32_t version = U32(bytes, 0);
    if (version == 0x74746366u) { // "ttcf"
        return "font collections are not supported; give a single .ttf font";
    }
    if (version == 0x4F54544Fu) { // "OTTO"
        return "not a TrueType font: it holds CFF outlines";
    }
    if (version != 0x00010000u && version != 0x74727565u) { // 1.0 or "true"
        return "not a TrueType font";
    }
    const std::size_t count = U16(bytes, 4);
    // The header takes 12 bytes and each record 16, so a font of 10 tables needs at least 172
    // bytes. Checking this once covers every record read in the loop.
    if (12 + 16 * count > bytes.size()) {
        return "not a TrueType font: its table directory is cut short";
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * i;
        std::string tag;
        for (std::size_t c = 0; c < 4; ++c) {
            const unsigned char letter = bytes[record + c];
            // Bytes that are not printable ASCII become '?', which keeps the tag fit for an error
            // line.
            tag.push_back(letter >= 0x20 && letter < 0x7F ? static_cast<char>(letter) : '?');
        }
        // Both values are held in 64 bits so that two large 32-bit numbers cannot wrap to a small
        // sum and pass the check.
        const std::uint64_t offset = U32(bytes, record + 8);
        const std::uint64_t length = U32(bytes, record + 12);
        if (offset + length > bytes.size()) {
            return "not a TrueType font: table '" + tag + "' lies outside the file";
        }
        // The first of a tag, as a reader searching the directory finds it.
        tables.emplace(tag,
                       Table{static_cast<std::size_t>(offset), static_cast<std::size_t>(length)});
    }
    return {};
}

// For fonts whose directory could be read but whose contents cannot be used; the directory's own
// errors have their own wording.
std::string Unusable(const std::string& why) {
    return "not a usable TrueType font: " + why;
}

std::string GlyphError(int glyph, const std::string& why) {
    return Unusable("glyph " + std::to_string(glyph) + " " + why);
}

// Parts of composite glyphs followed for one glyph at most, over all its levels; real glyphs
// have a handful, and a glyph made of itself would otherwise be followed without end.
constexpr std::size_t kMostGlyphParts = 64;
// Depth starts at 0 for the glyph asked for and grows by one for each composite entered. A
// composite at depth 9 is refused, which also ends a glyph that contains itself; a simple glyph at
// that depth is still drawn.
constexpr int kDeepestGlyphParts = 8;

} // namespace

// Checks what later calls depend on, in order: the directory, the needed tables, the glyph count,
// the character map, the index format and the advance widths. Any failure returns nullopt with the
// reason in `error`; on success `error` is empty. Character map contents and glyph outlines are
// checked only when they are looked up.
std::optional<TrueTypeFace> TrueTypeFace::Open(Bytes bytes, std::string& error) {
    std::map<std::string, Table> tables;
    if (error = ReadTableDirectory(bytes, tables); !error.empty()) {
        return std::nullopt;
    }
    struct Need {
        const char* tag;
        std::size_t minLength;
    };
    // The character map's header, the head table up to the index format, the metrics header
    // up to its count of metrics, the metrics and the glyph outlines with their index.
    const Need needed[] = {{"cmap", 4}, {"head", 54}, {"hhea", 36},
                           {"hmtx", 0}, {"loca", 0},  {"glyf", 0}};
    // A minimum of 0 asks only that the table be present. How long those tables must be depends on
    // values read later: the metric count for hmtx, and the glyph looked up for loca and glyf.
    for (const Need& need : needed) {
        const auto it = tables.find(need.tag);
        if (it == tables.end()) {
            error = Unusable(std::string("no '") + need.tag + "' table");
            return std::nullopt;
        }
        if (it->second.length < need.minLength) {
            error = Unusable(std::string("table '") + need.tag + "' is too short");
            return std::nullopt;
        }
    }
    TrueTypeFace face(bytes);
    // Without a maxp table the count stays at this upper bound, and the length of loca decides in
    // GlyphRange which glyphs exist.
    face.m_glyphCount = 0xFFFF;
    if (const auto maxp = tables.find("maxp"); maxp != tables.end()) {
        if (maxp->second.length < 6) {
            error = Unusable("table 'maxp' is too short");
            return std::nullopt;
        }
        face.m_glyphCount = static_cast<int>(U16(bytes, maxp->second.offset + 4));
    }
    const Table cmap = tables.at("cmap");
    const std::size_t encodings = U16(bytes, cmap.offset + 2);
    if (4 + 8 * encodings > cmap.length) {
        error = Unusable("its character map is cut short");
        return std::nullopt;
    }
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < encodings; ++i) {
        const std::size_t record = cmap.offset + 4 + 8 * i;
        // The offset counts from the start of cmap, not of the file. Only the two bytes of the
        // format field are proven to fit here; GlyphIndex checks the rest as its format requires.
        // Records for maps that would not be chosen are checked too, so one bad record refuses the
        // font.
        const std::size_t subtable = U32(bytes, record + 4);
        if (subtable + 2 > cmap.length) {
            error = Unusable("a character map lies outside its table");
            return std::nullopt;
        }
        const std::uint32_t platformId = U16(bytes, record);
        const std::uint32_t encoding = U16(bytes, record + 2);
        // Unicode maps: any of the Unicode platform, the BMP or full ones of Windows'; the last
        // one listed is used.
        if (platformId == 0 || (platformId == 3 && (encoding == 1 || encoding == 10))) {
            chosen = subtable;
        }
    }
    if (!chosen) {
        error = Unusable("it has no Unicode character map");
        return std::nullopt;
    }
    // The length runs to the end of the cmap table, not to the length the map states for itself,
    // so lookups are bounded by bytes that really exist.
    face.m_cmap = {cmap.offset + *chosen, cmap.length - *chosen};

    const Table head = tables.at("head");
    const std::int32_t format = S16(bytes, head.offset + 50);
    if (format != 0 && format != 1) {
        error = Unusable("its glyph index has an unknown format");
        return std::nullopt;
    }
    // Long offsets are 4-byte entries in bytes; short ones are 2-byte entries in units of two
    // bytes. GlyphRange decodes both.
    face.m_longOffsets = format == 1;
    const Table hhea = tables.at("hhea");
    face.m_ascent = S16(bytes, hhea.offset + 4);
    face.m_descent = S16(bytes, hhea.offset + 6);
    face.m_lineGap = S16(bytes, hhea.offset + 8);
    face.m_longMetrics = static_cast<int>(U16(bytes, hhea.offset + 34));
    const Table hmtx = tables.at("hmtx");
    // Each long metric takes 4 bytes. A count of 0 is refused because Advance falls back on the
    // last metric, at index count - 1, which would then be -1.
    if (face.m_longMetrics == 0 || 4 * static_cast<std::size_t>(face.m_longMetrics) > hmtx.length) {
        error = Unusable("its advance widths are cut short");
        return std::nullopt;
    }
    face.m_hmtx = {hmtx.offset, hmtx.length};
    face.m_loca = {tables.at("loca").offset, tables.at("loca").length};
    face.m_glyf = {tables.at("glyf").offset, tables.at("glyf").length};
    return face;
}

// Two kinds of failure are kept apart: 0, the missing glyph, means the font does not map the
// character, while nullopt means that the map is damaged where the answer should be. The format is
// read at each call and selects the layout.
std::optional<int> TrueTypeFace::GlyphIndex(int codepoint) const {
    const Bytes b = m_bytes;
    const std::size_t at = m_cmap.offset;
    const std::size_t length = m_cmap.length;
    // Takes an end offset counted from the start of the map, not of the file.
    const auto fits = [length](std::size_t end) { return end <= length; };
    if (codepoint < 0) {
        return 0;
    }
    const auto c = static_cast<std::uint32_t>(codepoint);
    switch (U16(b, at)) {
    case 0: { // one byte per character below 256
        if (!fits(6)) {
            return std::nullopt;
        }
        // The stated length includes the 6-byte header. A stated 262 gives 256 entries; anything
        // below 6 gives none instead of wrapping around.
        const std::uint32_t entries = U16(b, at + 2) >= 6 ? U16(b, at + 2) - 6 : 0;
        if (c >= entries) {
            return 0;
        }
        // The entry count came from the map's own claim, so the byte itself must still be checked
        // against the table.
        if (!fits(6 + c + 1)) {
            return std::nullopt;
        }
        return static_cast<int>(b[at + 6 + c]);
    }
    case 6: { // a dense run of characters
        if (!fits(10)) {
            return std::nullopt;
        }
        const std::uint32_t first = U16(b, at + 6);
        const std::uint32_t count = U16(b, at + 8);
        // With first 32 and count 95 the run covers 32 to 126. Character 65 is then entry 33, read
        // at byte 10 + 66 = 76 of the map.
        if (c < first || c >= first + count) {
            return 0;
        }
        if (!fits(10 + 2 * (c - first) + 2)) {
            return std::nullopt;
        }
        return static_cast<int>(U16(b, at + 10 + 2 * (c - first)));
    }
    case 4: { // segments of the basic plane
        if (!fits(14)) {
            return std::nullopt;
        }
        if (c > 0xFFFF) {
            return 0;
        }
        const std::size_t segments = U16(b, at + 6) / 2;
        // A 14-byte header, four arrays of 2 bytes per segment and 2 bytes of padding after the
        // first array. With 2 segments the ends start at 14, the starts at 20, the deltas at 24
        // and the range offsets at 28, finishing at 32.
        if (!fits(16 + 8 * segments)) {
            return std::nullopt;
        }
        const std::size_t ends = at + 14;
        const std::size_t starts = ends + 2 * segments + 2;
        const std::size_t deltas = starts + 2 * segments;
        const std::size_t rangeOffsets = deltas + 2 * segments;
        // The first segment ending at or after the character: the ends are sorted.
        std::size_t low = 0;
        std::size_t high = segments;
        while (low < high) {
            const std::size_t mid = (low + high) / 2;
            if (U16(b, ends + 2 * mid) < c) {
                low = mid + 1;
            } else {
                high = mid;
            }
        }
        if (low == segments) {
            return 0;
        }
        // The search looked at segment ends only, so the character may still fall in the gap
        // before this segment.
        const std::uint32_t start = U16(b, starts + 2 * low);
        if (c < start || c > U16(b, ends + 2 * low)) {
            return 0;
        }
        const std::uint32_t delta = U16(b, deltas + 2 * low);
        const std::uint32_t rangeOffset = U16(b, rangeOffsets + 2 * low);
        // The delta works modulo 65536, which lets it act as a negative number: character 65 with
        // delta 65507 sums to 65572 and wraps to glyph 36.
        if (rangeOffset == 0) {
            return static_cast<int>((c + delta) & 0xFFFFu);
        }
        // The range offset counts bytes from the position of its own field, so the address starts
        // at that field and then moves 2 bytes for each character past the segment's start. The
        // result is a file position, hence the comparison with at + length.
        const std::size_t glyphAt = rangeOffsets + 2 * low + rangeOffset + 2 * (c - start);
        if (glyphAt + 2 > at + length) {
            return std::nullopt;
        }
        const std::uint32_t glyph = U16(b, glyphAt);
        // A stored 0 means no glyph and must stay 0; adding the delta would turn it into an
        // unrelated glyph.
        return glyph == 0 ? 0 : static_cast<int>((glyph + delta) & 0xFFFFu);
    }
    case 12:
    case 13: { // groups of characters over all planes
        if (!fits(16)) {
            return std::nullopt;
        }
        const std::size_t groups = U32(b, at + 12);
        // Dividing the space left, instead of multiplying the count by 12, keeps a huge count from
        // overflowing. The check above guarantees that length - 16 is not negative.
        if (groups > (length - 16) / 12) {
            return std::nullopt;
        }
        std::size_t low = 0;
        std::size_t high = groups;
        // The search relies on groups being sorted and not overlapping. Each holds a first
        // character, a last character and a glyph.
        while (low < high) {
            const std::size_t mid = (low + high) / 2;
            const std::size_t group = at + 16 + 12 * mid;
            if (c < U32(b, group)) {
                high = mid;
            } else if (c > U32(b, group + 4)) {
                low = mid + 1;
            } else {
                const std::uint32_t glyph = U32(b, group + 8);
                // Format 12 numbers the glyphs of a group consecutively, format 13 gives the whole
                // group one glyph. In a group starting at character 1000 with glyph 500, character
                // 1002 is glyph 502 in the first and 500 in the second.
                const std::uint32_t index = U16(b, at) == 12 ? glyph + (c - U32(b, group)) : glyph;
                return index > 0xFFFFu ? std::optional<int>() : static_cast<int>(index);
            }
        }
        return 0;
    }
    default:
        return 0;
    }
}

// Glyphs past the last long metric share its advance: with 3 metrics, glyph 10 reads metric 2, at
// byte 8. Open guarantees that the metric exists for any glyph that is not negative; the caller
// must not pass a negative one.
int TrueTypeFace::Advance(int glyph) const {
    const int metric = std::min(glyph, m_longMetrics - 1);
    return static_cast<int>(U16(m_bytes, m_hmtx.offset + 4 * static_cast<std::size_t>(metric)));
}

// Finds a glyph's bytes from two neighbouring index entries, its own start and the next glyph's
// start. A length of 0 is a valid answer and means the glyph has no outline; nullopt means the
// glyph or its data does not exist.
std::optional<TrueTypeFace::Range> TrueTypeFace::GlyphRange(int glyph) const {
    if (glyph < 0 || glyph >= m_glyphCount) {
        return std::nullopt;
    }
    const std::size_t entry = m_longOffsets ? 4 : 2;
    const auto index = static_cast<std::size_t>(glyph);
    // Entries index and index + 1 are both read, so the index must reach the end of the second
    // one.
    if ((index + 2) * entry > m_loca.length) {
        return std::nullopt;
    }
    const std::size_t at = m_loca.offset + index * entry;
    const std::size_t start = m_longOffsets ? U32(m_bytes, at) : 2 * U16(m_bytes, at);
    const std::size_t end = m_longOffsets ? U32(m_bytes, at + entry) : 2 * U16(m_bytes, at + entry);
    // Short entries 50 and 80 give bytes 100 to 160, a length of 60. A glyph that is not empty
    // needs at least 10 bytes, for its contour count and box, which callers then read without
    // another check.
    if (start > end || end > m_glyf.length || (start != end && end - start < 10)) {
        return std::nullopt;
    }
    return Range{m_glyf.offset + start, end - start};
}

// Decodes a glyph made of contours: the last point of each contour, the instructions, the flags,
// the x values and then the y values. Expects at least 10 bytes and a contour count that is not
// negative, both settled by AppendOutline. Steps are added only after all points are read, so a
// failure leaves `out` as it was.
bool TrueTypeFace::AppendSimple(const Range& outline, std::vector<OutlineStep>& out,
                                std::size_t& points, std::string& error) const {
    const Bytes b = m_bytes;
    const auto contours = static_cast<std::size_t>(S16(b, outline.offset));
    const std::size_t end = outline.offset + outline.length;
    if (contours == 0) {
        return true;
    }
    const std::size_t endPoints = outline.offset + 10;
    // The last 2 bytes are the instruction length, read below to skip the instructions.
    if (endPoints + 2 * contours + 2 > end) {
        error = "lies outside its table";
        return false;
    }
    std::vector<std::size_t> lasts(contours);
    for (std::size_t k = 0; k < contours; ++k) {
        lasts[k] = U16(b, endPoints + 2 * k);
        // Strictly rising ends give every contour at least one point and make the last end the
        // highest index. Ends 3 and 7 mean 8 points, in contours 0 to 3 and 4 to 7.
        if (k > 0 && lasts[k] <= lasts[k - 1]) {
            error = "has its contours out of order";
            return false;
        }
    }
    const std::size_t count = lasts.back() + 1;
    // The count runs on over all parts of a composite, so the limit holds for the whole drawn
    // glyph. It is checked before space for the points is allocated.
    points += count;
    if (points > kMostGlyphPoints) {
        error = "has " + std::to_string(points) + " outline points, more than the " +
                std::to_string(kMostGlyphPoints) + " a glyph may have";
        return false;
    }
    std::size_t cursor = endPoints + 2 * contours;
    cursor += 2 + U16(b, cursor); // past the instructions
    // Moves past `size` bytes if they fit, and the caller then reads them just behind the cursor.
    // An instruction length that carried the cursor past the glyph is caught by the first call.
    const auto take = [&](std::size_t size) {
        if (cursor + size > end) {
            return false;
        }
        cursor += size;
        return true;
    };
    struct Point {
        std::int32_t x;
        std::int32_t y;
        bool on;
    };
    std::vector<std::uint8_t> flags(count);
    for (std::size_t i = 0; i < count;) {
        if (!take(1)) {
            error = "lies outside its table";
            return false;
        }
        const std::uint8_t flag = b[cursor - 1];
        std::size_t repeat = 1;
        // Flag bit 8 says the next byte counts further points with the same flag: a count of 3
        // covers 4 points. Repeats beyond the last point are dropped.
        if ((flag & 8) != 0) {
            if (!take(1)) {
                error = "lies outside its table";
                return false;
            }
            repeat += b[cursor - 1];
        }
        for (; repeat > 0 && i < count; --repeat) {
            flags[i++] = flag;
        }
    }
    std::vector<Point> read(count);
    // Coordinates are deltas: short ones a byte with a sign flag, long ones two bytes, or none
    // when the "same" flag says the coordinate repeats. Kept as 16 bits, as the format stores.
    const auto readAxis = [&](std::uint8_t shortFlag, std::uint8_t sameFlag, auto member) {
        std::int32_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if ((flags[i] & shortFlag) != 0) {
                if (!take(1)) {
                    return false;
                }
                const std::int32_t delta = b[cursor - 1];
                // For a one-byte delta the "same" flag is the sign: a byte of 5 adds 5 when it is
                // set and subtracts 5 when it is clear.
                value += (flags[i] & sameFlag) != 0 ? delta : -delta;
            } else if ((flags[i] & sameFlag) == 0) {
                if (!take(2)) {
                    return false;
                }
                value += S16(b, cursor - 2);
            }
            read[i].*member = static_cast<std::int16_t>(value);
        }
        return true;
    };
    // Both axes advance the same cursor, and all x values are stored before the y values, so the x
    // call must come first; || guarantees that order.
    if (!readAxis(2, 16, &Point::x) || !readAxis(4, 32, &Point::y)) {
        error = "lies outside its table";
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        read[i].on = (flags[i] & 1) != 0;
    }
    const auto step = [&out](OutlineStep::Kind kind, std::int32_t x, std::int32_t y,
                             std::int32_t cx, std::int32_t cy) {
        out.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                       static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy), kind});
    };
    std::size_t first = 0;
    for (const std::size_t last : lasts) {
        // A contour may start off the curve: it then starts on the midpoint to the next point,
        // or on the next point when that one is on the curve, and comes back round to it.
        std::size_t i = first;
        const Point& p = read[i];
        const bool startOff = !p.on;
        std::int32_t sx = p.x;
        std::int32_t sy = p.y;
        if (startOff && i + 1 <= last) {
            const Point& next = read[i + 1];
            if (!next.on) {
                sx = (p.x + next.x) >> 1;
                sy = (p.y + next.y) >> 1;
            } else {
                sx = next.x;
                sy = next.y;
                // The next point is now the start, so the loop below must not draw to it again.
                // The skipped first point returns as the control point of the closing curve.
                ++i;
            }
        }
        step(OutlineStep::Move, sx, sy, 0, 0);
        bool wasOff = false;
        std::int32_t cx = 0;
        std::int32_t cy = 0;
        for (++i; i <= last; ++i) {
            const Point& q = read[i];
            if (!q.on) {
                // Two control points in a row imply a curve point halfway between them. Controls
                // (10, 0) and (20, 10) end the first curve at (15, 5), and the second point then
                // controls the next curve.
                if (wasOff) {
                    step(OutlineStep::Curve, (cx + q.x) >> 1, (cy + q.y) >> 1, cx, cy);
                }
                cx = q.x;
                cy = q.y;
                wasOff = true;
            } else {
                if (wasOff) {
                    step(OutlineStep::Curve, q.x, q.y, cx, cy);
                } else {
                    step(OutlineStep::Line, q.x, q.y, 0, 0);
                }
                wasOff = false;
            }
        }
        // Closing a contour that began off the curve: a pending control point first curves to its
        // midpoint with the first point, then the first point controls the curve back to the
        // start.
        if (startOff) {
            if (wasOff) {
                step(OutlineStep::Curve, (cx + p.x) >> 1, (cy + p.y) >> 1, cx, cy);
            }
            step(OutlineStep::Curve, sx, sy, p.x, p.y);
        } else if (wasOff) {
            step(OutlineStep::Curve, sx, sy, cx, cy);
        } else {
            step(OutlineStep::Line, sx, sy, 0, 0);
        }
        first = last + 1;
    }
    return true;
}

// Appends the steps of a glyph, calling itself for the parts of a composite. Errors are phrases
// without a subject, such as "lies outside its table", because Outline puts the glyph's number in
// front.
bool TrueTypeFace::AppendOutline(int glyph, int depth, std::vector<OutlineStep>& out,
                                 std::size_t& points, std::string& error) const {
    const std::optional<Range> range = GlyphRange(glyph);
    if (!range) {
        error = "lies outside its table";
        return false;
    }
    if (range->length == 0) {
        return true; // a glyph without an outline (a space)
    }
    // A negative contour count marks a composite; zero or more is the number of contours that
    // follow.
    if (S16(m_bytes, range->offset) >= 0) {
        return AppendSimple(*range, out, points, error);
    }
    // A composite: part records (flags, glyph, offsets and a transform whose size the flags
    // give) until one without "more components"; each part drawn moved and transformed.
    constexpr std::uint32_t kWordArguments = 0x0001;
    constexpr std::uint32_t kOffsets = 0x0002;
    constexpr std::uint32_t kScale = 0x0008;
    constexpr std::uint32_t kMoreComponents = 0x0020;
    constexpr std::uint32_t kXYScale = 0x0040;
    constexpr std::uint32_t kTwoByTwo = 0x0080;
    const Bytes b = m_bytes;
    std::size_t record = range->offset + 10;
    const std::size_t end = range->offset + range->length;
    std::size_t parts = 0;
    for (bool more = true; more;) {
        if (++parts > kMostGlyphParts || depth > kDeepestGlyphParts) {
            error = "is made of too many parts";
            return false;
        }
        if (record + 4 > end) {
            error = "lies outside its table";
            return false;
        }
        const std::uint32_t flags = U16(b, record);
        const int part = static_cast<int>(U16(b, record + 2));
        const bool words = (flags & kWordArguments) != 0;
        // At most one transform is read, the smallest winning if several flags are set: one scale
        // for both axes, one for each axis, or a full 2x2 matrix. The size is needed before the
        // bounds check and to find the next record.
        const std::size_t transformSize = (flags & kScale) != 0      ? 2
                                          : (flags & kXYScale) != 0  ? 4
                                          : (flags & kTwoByTwo) != 0 ? 8
                                                                     : 0;
        if (record + 4 + (words ? 4 : 2) + transformSize > end) {
            error = "lies outside its table";
            return false;
        }
        // Starts as the identity. The first four values are the matrix by columns, the last two
        // the offset: x becomes m[0]x + m[2]y + m[4], and y becomes m[1]x + m[3]y + m[5].
        float m[6] = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
        std::size_t at = record + 4;
        if ((flags & kOffsets) != 0) {
            m[4] = static_cast<float>(words ? S16(b, at) : static_cast<std::int8_t>(b[at]));
            m[5] = static_cast<float>(words ? S16(b, at + 2) : static_cast<std::int8_t>(b[at + 1]));
        }
        at += words ? 4 : 2;
        const auto f2dot14 = [&](std::size_t offset) {
            // Fixed point with 14 fraction bits: 0x4000 is 1.0, 0x2000 is 0.5, and the range is -2
            // to just under 2.
            return static_cast<float>(S16(b, offset)) / 16384.0f;
        };
        if ((flags & kScale) != 0) {
            m[0] = m[3] = f2dot14(at);
        } else if ((flags & kXYScale) != 0) {
            m[0] = f2dot14(at);
            m[3] = f2dot14(at + 2);
        } else if ((flags & kTwoByTwo) != 0) {
            m[0] = f2dot14(at);
            m[1] = f2dot14(at + 2);
            m[2] = f2dot14(at + 4);
            m[3] = f2dot14(at + 6);
        }
        record = at + transformSize;
        more = (flags & kMoreComponents) != 0;

        // The part is drawn into a list of its own so that its transform does not touch parts
        // already in `out`. The point count is passed on, not restarted.
        std::vector<OutlineStep> drawn;
        std::string why;
        if (!AppendOutline(part, depth + 1, drawn, points, why)) {
            // The choice rests on how the message begins, so rewording an error that starts with
            // "has " or "is made" changes what is reported for the composite.
            error = why.rfind("has ", 0) == 0 || why.rfind("is made", 0) == 0
                        ? why
                        : "is made of a part it does not have";
            return false;
        }
        // The part's points scaled by the lengths of the transform's columns, as the rasteriser
        // has always drawn composites.
        const float sm = std::sqrt(m[0] * m[0] + m[1] * m[1]);
        const float sn = std::sqrt(m[2] * m[2] + m[3] * m[3]);
        const auto coordinate = [](float value, std::int16_t& outValue) {
            // Converting a float outside the 16-bit range would be undefined behaviour. The lower
            // bound is -32769 because conversion drops the fraction, so -32768.5 still fits;
            // writing the test as a negation also refuses NaN.
            if (!(value > -32769.0f && value < 32768.0f)) {
                return false;
            }
            outValue = static_cast<std::int16_t>(value);
            return true;
        };
        for (OutlineStep& s : drawn) {
            // Both are copied first: s.x is overwritten before the new y is computed, and that
            // still needs the old x.
            const float x = s.x;
            const float y = s.y;
            bool ok = coordinate(sm * (m[0] * x + m[2] * y + m[4]), s.x) &&
                      coordinate(sn * (m[1] * x + m[3] * y + m[5]), s.y);
            if (s.kind == OutlineStep::Curve) {
                const float cx = s.cx;
                const float cy = s.cy;
                ok = ok && coordinate(sm * (m[0] * cx + m[2] * cy + m[4]), s.cx) &&
                     coordinate(sn * (m[1] * cx + m[3] * cy + m[5]), s.cy);
            }
            if (!ok) {
                error = "is drawn outside the coordinates a glyph may have";
                return false;
            }
        }
        out.insert(out.end(), drawn.begin(), drawn.end());
    }
    return true;
}

// Gives the steps of one glyph and a box that holds them, or nullopt with an error naming the
// glyph. A glyph without an outline succeeds with no steps.
std::optional<GlyphOutline> TrueTypeFace::Outline(int glyph, std::string& error) const {
    const std::optional<Range> range = GlyphRange(glyph);
    if (!range) {
        error = GlyphError(glyph, "lies outside its table");
        return std::nullopt;
    }
    GlyphOutline outline;
    if (range->length == 0) {
        return outline;
    }
    const Bytes b = m_bytes;
    GlyphBox& box = outline.box;
    // The order in the file is least x, least y, greatest x, greatest y, after the 2-byte contour
    // count.
    box = {S16(b, range->offset + 2), S16(b, range->offset + 4), S16(b, range->offset + 6),
           S16(b, range->offset + 8)};
    if (box.x0 > box.x1 || box.y0 > box.y1) {
        error = GlyphError(glyph, "has an inverted box");
        return std::nullopt;
    }
    std::size_t points = 0;
    std::string why;
    if (!AppendOutline(glyph, 0, outline.steps, points, why)) {
        error = GlyphError(glyph, why);
        return std::nullopt;
    }
    // The box the glyph claims, grown to hold every point it is drawn with: the rasteriser
    // writes only inside the box it is given.
    const auto hold = [&box](int x, int y) {
        box.x0 = std::min(box.x0, x);
        box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x);
        box.y1 = std::max(box.y1, y);
    };
    // Control points are included as well: a curve stays within the triangle of its ends and its
    // control point, so a box around all three holds it. A claimed right edge of 100 grows to 120
    // if a point lies there.
    for (const OutlineStep& s : outline.steps) {
        hold(s.x, s.y);
        if (s.kind == OutlineStep::Curve) {
            hold(s.cx, s.cy);
        }
    }
    return outline;
}

} // namespace platform
