// The drawings themselves. Outlines are their own shapes (a larger copy in ink painted first), so
// a picture and a mesh built from one drawing agree without either knowing about outlines.
// Angles are in degrees, counter-clockwise from +x.
#include "tools/item_baker/item_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <stdexcept>

namespace tuft::tools {
namespace {

constexpr Rgba kInk{0.16f, 0.10f, 0.11f, 1.0f};
constexpr Rgba kEyeWhite{0.99f, 0.98f, 0.96f, 1.0f};
constexpr Rgba kShine{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kGold{1.0f, 0.82f, 0.22f, 1.0f};
constexpr Rgba kCheek{0.98f, 0.58f, 0.64f, 1.0f};
constexpr Rgba kMouthRed{0.58f, 0.10f, 0.15f, 1.0f};
constexpr Rgba kMouthDark{0.32f, 0.04f, 0.08f, 1.0f};
constexpr Rgba kTongue{0.96f, 0.47f, 0.55f, 1.0f};
constexpr Rgba kTongueLine{0.78f, 0.28f, 0.36f, 1.0f};
constexpr Rgba kToothGap{0.78f, 0.74f, 0.74f, 1.0f};
constexpr Rgba kNose{0.86f, 0.38f, 0.46f, 1.0f};
constexpr Rgba kWoolWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kWoolRim{0.80f, 0.80f, 0.80f, 1.0f};
constexpr Rgba kWoolStrand{0.87f, 0.87f, 0.87f, 1.0f};
constexpr Rgba kCuff{0.52f, 0.74f, 0.96f, 1.0f};

// Stands for "no cut" in ClipY, and gives Bounds a starting box that any finite point will shrink
// onto.
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// Eye pair layout: both eyes on y = 0, this far either side of the middle.
constexpr float kEyeSpacing = 0.22f;
// With the outline an eye reaches 0.195 from its centre, which leaves 0.05 between the two rims
// (0.22 - 0.195 on each side of the middle). Past 0.22 the second eye's ink would paint over the
// first.
constexpr float kEyeRadius = 0.165f;
constexpr float kOutline = 0.03f;

Point2 Add(Point2 a, Point2 b) {
    return {a[0] + b[0], a[1] + b[1]};
}

Point2 OnCircle(Point2 centre, float radius, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return {centre[0] + radius * std::cos(a), centre[1] + radius * std::sin(a)};
}

// How many pieces an arc of `degrees` gets at `segments` per circle (at least 2).
int Pieces(float degrees, int segments) {
    // A 106 degree arc at 96 per circle gives 28.3, rounded up to 29 pieces. The absolute value
    // admits arcs that run clockwise, and the minimum of 2 keeps Arc's division by the count valid
    // even when both angles are equal.
    return std::max(
        2, static_cast<int>(std::ceil(std::abs(degrees) / 360.0f * static_cast<float>(segments))));
}

// Points start at +x and run counter-clockwise. The last one stops a step short of the first,
// because a filled shape closes itself and a repeated point would add an edge of no length.
std::vector<Point2> Ellipse(Point2 centre, float rx, float ry, int segments) {
    std::vector<Point2> points;
    for (int i = 0; i < segments; ++i) {
        const Point2 unit = OnCircle({0.0f, 0.0f}, 1.0f,
                                     360.0f * static_cast<float>(i) / static_cast<float>(segments));
        points.push_back({centre[0] + rx * unit[0], centre[1] + ry * unit[1]});
    }
    return points;
}

std::vector<Point2> Circle(Point2 centre, float radius, int segments) {
    return Ellipse(centre, radius, radius, segments);
}

// The part of a convex polygon between two horizontal lines (Sutherland-Hodgman, twice).
std::vector<Point2> ClipY(const std::vector<Point2>& polygon, float yMin, float yMax) {
    auto clip = [](const std::vector<Point2>& in, float level, bool keepBelow) {
        std::vector<Point2> out;
        // A point exactly on the line counts as inside for both directions, so it is kept once and
        // not also rebuilt as a crossing.
        const auto inside = [&](Point2 p) { return keepBelow ? p[1] <= level : p[1] >= level; };
        for (std::size_t i = 0; i < in.size(); ++i) {
            const Point2 a = in[i];
            const Point2 b = in[(i + 1) % in.size()];
            if (inside(a)) {
                out.push_back(a);
            }
            // The two ends lie on different sides here, so their y values differ and the division
            // cannot be by zero. For an edge from y 0.1 to -0.1 cut at 0.05, t is 0.25. The new
            // point takes the level itself, not an interpolated y, so the cut edge is exactly
            // horizontal.
            if (inside(a) != inside(b)) {
                const float t = (level - a[1]) / (b[1] - a[1]);
                out.push_back({a[0] + t * (b[0] - a[0]), level});
            }
        }
        return out;
    };
    std::vector<Point2> out = polygon;
    if (yMax != kNoLimit) {
        out = clip(out, yMax, true);
    }
    if (yMin != -kNoLimit) {
        out = clip(out, yMin, false);
    }
    return out;
}

// Cuts a polygon, not a true circle, so the ends of the flat edge lie on the chords. A band that
// misses the disc comes back as an empty list.
std::vector<Point2> DiscBand(Point2 centre, float radius, float yMin, float yMax, int segments) {
    return ClipY(Circle(centre, radius, segments), yMin, yMax);
}

// Both end points are included, giving one point more than there are pieces. When `to` is less
// than `from` the arc runs clockwise.
std::vector<Point2> Arc(Point2 centre, float radius, float from, float to, int segments) {
    const int pieces = Pieces(to - from, segments);
    std::vector<Point2> points;
    for (int i = 0; i <= pieces; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(pieces);
        points.push_back(OnCircle(centre, radius, from + (to - from) * t));
    }
    return points;
}

// Outer and inner points alternate, starting with a tip straight up. Five tips give ten points 36
// degrees apart; the even count makes the last point an inner one, so the outline closes correctly
// onto the first tip.
std::vector<Point2> Star(Point2 centre, float outer, float inner, int tips) {
    std::vector<Point2> points;
    for (int i = 0; i < tips * 2; ++i) {
        const float degrees = 90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(tips);
        points.push_back(OnCircle(centre, i % 2 == 0 ? outer : inner, degrees));
    }
    return points;
}

std::vector<Point2> RoundedRect(Point2 centre, float width, float height, float radius,
                                int segments) {
    // The corner arcs' centres, inset by the radius: a 0.17 x 0.16 box with radius 0.035 gives
    // 0.05 and 0.045. The radius must not exceed half the shorter side, or these turn negative and
    // the corners cross over.
    const float hx = width / 2.0f - radius;
    const float hy = height / 2.0f - radius;
    // Listed counter-clockwise from the top right so that corner c matches the quarter turn
    // starting at 90 * c degrees. The straight sides come from joining the end of one arc to the
    // start of the next, so another order would tangle the outline.
    const Point2 corners[] = {{hx, hy}, {-hx, hy}, {-hx, -hy}, {hx, -hy}};
    std::vector<Point2> points;
    for (int c = 0; c < 4; ++c) {
        const std::vector<Point2> corner =
            Arc(Add(centre, corners[c]), radius, 90.0f * static_cast<float>(c),
                90.0f * static_cast<float>(c + 1), segments);
        points.insert(points.end(), corner.begin(), corner.end());
    }
    return points;
}

// Collects shapes while a painter runs. The order of the calls is the order of painting, so
// whatever must lie underneath, such as an ink copy, has to be added first.
struct Drawing {
    ItemArt art;
    int segments;

    void Fill(std::vector<Point2> points, Rgba colour) {
        art.shapes.push_back({std::move(points), false, 0.0f, colour});
    }
    void Stroke(std::vector<Point2> points, float width, Rgba colour) {
        art.shapes.push_back({std::move(points), true, width, colour});
    }
    void Disc(Point2 centre, float radius, Rgba colour) {
        Fill(Circle(centre, radius, segments), colour);
    }
};

// --- eyes --------------------------------------------------------------------------------------

void OpenEye(Drawing& d, Point2 c, Point2 look) {
    d.Disc(c, kEyeRadius + kOutline, kInk);
    d.Disc(c, kEyeRadius, kEyeWhite);
    // `look` shifts the pupil from the eye's centre. Its length plus 0.09 must stay within the
    // eye's radius of 0.165 or the pupil spills over the outline; the offset used by the round
    // eyes reaches about 0.113.
    const Point2 pupil = Add(c, look);
    d.Disc(pupil, 0.09f, kInk);
    d.Disc(Add(pupil, {0.035f, 0.04f}), 0.032f, kShine);
}

void RoundEyes(Drawing& d) {
    // Only the position is mirrored. The look is the same for both eyes, so they gaze in one
    // direction.
    for (const float side : {-1.0f, 1.0f}) {
        OpenEye(d, {side * kEyeSpacing, 0.0f}, {0.012f, -0.02f});
    }
}

void SleepyEyes(Drawing& d) {
    for (const float side : {-1.0f, 1.0f}) {
        const Point2 c{side * kEyeSpacing, 0.0f};
        const float lid = 0.03f;
        d.Fill(DiscBand(c, kEyeRadius + kOutline, -kNoLimit, lid, d.segments), kInk);
        // The white and the pupil stop at y = -0.015, which is exactly the lower edge of the lid
        // stroke drawn below (centre 0.01, half width 0.025). Moving one without the other opens a
        // strip of ink or hides part of the eye.
        d.Fill(DiscBand(c, kEyeRadius, -kNoLimit, lid - 0.045f, d.segments), kEyeWhite);
        d.Fill(DiscBand(Add(c, {0.0f, -0.04f}), 0.085f, -kNoLimit, lid - 0.045f, d.segments), kInk);
        d.Disc(Add(c, {0.03f, -0.085f}), 0.024f, kShine);
        // The heavy lid reaches past the eye, with a lash at its outer end.
        const float reach = kEyeRadius + kOutline + 0.005f;
        d.Stroke({{c[0] - reach, lid - 0.02f}, {c[0] + reach, lid - 0.02f}}, 0.05f, kInk);
        const Point2 outer{c[0] + side * reach, lid - 0.02f};
        d.Stroke({outer, Add(outer, {side * 0.04f, -0.035f})}, 0.028f, kInk);
    }
}

void ClosedEye(Drawing& d, Point2 c) {
    // The arc passes through 270 degrees, so it sags: its lowest point is 0.06 below the eye's
    // centre. The lashes use the same raised centre and start at 0.165, inside the stroke's outer
    // edge of 0.1775, so no gap shows between them and the lid.
    d.Stroke(Arc(Add(c, {0.0f, 0.09f}), 0.15f, 205.0f, 335.0f, d.segments), 0.055f, kInk);
    for (const float degrees : {240.0f, 270.0f, 300.0f}) {
        d.Stroke({OnCircle(Add(c, {0.0f, 0.09f}), 0.165f, degrees),
                  OnCircle(Add(c, {0.0f, 0.09f}), 0.215f, degrees)},
                 0.028f, kInk);
    }
}

void WinkEyes(Drawing& d) {
    OpenEye(d, {-kEyeSpacing, 0.0f}, {0.012f, -0.02f});
    ClosedEye(d, {kEyeSpacing, 0.0f});
}

void StarryEyes(Drawing& d) {
    for (const float side : {-1.0f, 1.0f}) {
        const Point2 c{side * kEyeSpacing, -0.01f};
        d.Fill(Star(c, 0.235f, 0.125f, 5), kInk);
        d.Fill(Star(c, 0.18f, 0.09f, 5), kGold);
        d.Disc(Add(c, {-0.035f, 0.035f}), 0.03f, kShine);
    }
}

void GooglyEyes(Drawing& d) {
    const float radius = 0.19f;
    // The pupils are thrown to opposite corners. The first is about 0.106 off centre and 0.085 in
    // radius, so it comes to rest against the rim of the 0.19 white; a longer offset would push it
    // into the outline.
    const Point2 looks[] = {{0.075f, -0.075f}, {-0.07f, 0.075f}};
    for (int i = 0; i < 2; ++i) {
        const Point2 c{(i == 0 ? -1.0f : 1.0f) * 0.215f, 0.0f};
        d.Disc(c, radius + 0.022f, kInk);
        d.Disc(c, radius, kEyeWhite);
        const Point2 pupil = Add(c, looks[i]);
        d.Disc(pupil, 0.085f, kInk);
        d.Disc(Add(pupil, {0.03f, 0.035f}), 0.025f, kShine);
    }
}

void HappyEyes(Drawing& d) {
    for (const float side : {-1.0f, 1.0f}) {
        const Point2 c{side * kEyeSpacing, 0.0f};
        d.Fill(Ellipse(Add(c, {side * 0.05f, -0.15f}), 0.085f, 0.048f, d.segments), kCheek);
        // Passing through 90 degrees makes this arc bulge upwards, the reverse of ClosedEye.
        d.Stroke(Arc(Add(c, {0.0f, -0.05f}), 0.14f, 15.0f, 165.0f, d.segments), 0.065f, kInk);
    }
}

// --- mouths ------------------------------------------------------------------------------------

void SmileMouth(Drawing& d) {
    // The angles lie 53 degrees either side of straight down, which keeps the smile level. Its
    // middle line dips to y = -0.1 and its ends rise to about 0.02.
    d.Stroke(Arc({0.0f, 0.2f}, 0.3f, 217.0f, 323.0f, d.segments), 0.065f, kMouthRed);
}

void GrinMouth(Drawing& d) {
    const Point2 c{0.0f, 0.09f};
    d.Fill(DiscBand(c, 0.275f, -kNoLimit, c[1], d.segments), kMouthRed);
    d.Fill(DiscBand(c, 0.24f, -kNoLimit, c[1] - 0.035f, d.segments), kMouthDark);
    // The teeth share the radius of the dark opening, so their outer ends follow its curve and the
    // red rim stays 0.035 wide at the sides as well as along the top.
    d.Fill(DiscBand(c, 0.24f, c[1] - 0.1f, c[1] - 0.035f, d.segments), kEyeWhite);
    for (const float x : {-0.12f, -0.04f, 0.04f, 0.12f}) {
        d.Stroke({{x, c[1] - 0.1f}, {x, c[1] - 0.035f}}, 0.012f, kToothGap);
    }
}

void OhMouth(Drawing& d) {
    d.Fill(Ellipse({0.0f, 0.0f}, 0.14f, 0.17f, d.segments), kMouthRed);
    d.Fill(Ellipse({0.0f, -0.005f}, 0.095f, 0.125f, d.segments), kMouthDark);
}

void TongueMouth(Drawing& d) {
    const Point2 c{0.0f, 0.12f};
    d.Fill(DiscBand(c, 0.26f, -kNoLimit, c[1], d.segments), kMouthRed);
    d.Fill(DiscBand(c, 0.225f, -kNoLimit, c[1] - 0.035f, d.segments), kMouthDark);
    const Point2 tip{0.06f, -0.13f};
    // The tongue's red edge and its pink are cut at the same height, so no red line crosses the
    // top where it leaves the mouth. It hangs to y = -0.26, below the lip's lowest point of -0.14.
    d.Fill(DiscBand(tip, 0.13f, -kNoLimit, 0.0f, d.segments), kMouthRed);
    d.Fill(DiscBand(tip, 0.1f, -kNoLimit, 0.0f, d.segments), kTongue);
    d.Stroke({{tip[0], -0.03f}, {tip[0], -0.15f}}, 0.02f, kTongueLine);
}

void ToothMouth(Drawing& d) {
    // Painted before the lip, whose stroke then hides the top of the white, so the tooth seems to
    // grow from under it.
    d.Fill(RoundedRect({0.0f, -0.14f}, 0.17f, 0.16f, 0.035f, d.segments), kMouthRed);
    d.Fill(RoundedRect({0.0f, -0.135f}, 0.115f, 0.11f, 0.02f, d.segments), kEyeWhite);
    d.Stroke(Arc({0.0f, 0.2f}, 0.3f, 217.0f, 323.0f, d.segments), 0.065f, kMouthRed);
}

void CatMouth(Drawing& d) {
    d.Fill({{-0.06f, 0.17f}, {0.06f, 0.17f}, {0.0f, 0.1f}}, kNose);
    for (const float side : {-1.0f, 1.0f}) {
        // Each lower half circle ends at (0, 0.08), where the two join under the nose. Drawn after
        // it, their round ends cover the nose's lowest point.
        d.Stroke(Arc({side * 0.1f, 0.08f}, 0.1f, 180.0f, 360.0f, d.segments), 0.06f, kMouthRed);
    }
}

using Painter = void (*)(Drawing&);

// A list and not a map, because EyeArtNames reports the names in this order. An entry added here
// becomes both drawable and listed.
const std::vector<std::pair<std::string, Painter>>& EyePainters() {
    static const std::vector<std::pair<std::string, Painter>> painters{
        {"round", RoundEyes},   {"sleepy", SleepyEyes}, {"wink", WinkEyes},
        {"starry", StarryEyes}, {"googly", GooglyEyes}, {"happy", HappyEyes}};
    return painters;
}

const std::vector<std::pair<std::string, Painter>>& MouthPainters() {
    static const std::vector<std::pair<std::string, Painter>> painters{
        {"smile", SmileMouth},   {"grin", GrinMouth},   {"oh", OhMouth},
        {"tongue", TongueMouth}, {"tooth", ToothMouth}, {"cat", CatMouth}};
    return painters;
}

ItemArt Draw(const std::vector<std::pair<std::string, Painter>>& painters, const std::string& name,
             const char* row, int segments) {
    for (const auto& [known, painter] : painters) {
        if (known == name) {
            // Fewer than 8 segments are raised to 8, so curves stay recognisable whatever the
            // caller asks for.
            Drawing drawing{{}, std::max(segments, 8)};
            painter(drawing);
            // The explicit move is needed because `art` is a member of a local, which a plain
            // return would copy.
            return std::move(drawing.art);
        }
    }
    throw std::invalid_argument(std::string("no drawing for the ") + row + " \"" + name + "\"");
}

std::vector<std::string> NamesOf(const std::vector<std::pair<std::string, Painter>>& painters) {
    std::vector<std::string> names;
    for (const auto& entry : painters) {
        names.push_back(entry.first);
    }
    return names;
}

} // namespace

// A stroke's round ends and joins reach half its width beyond its points in every direction, so
// growing each point by that much is exact. With no points at all the box stays inside out, minima
// at +infinity and maxima at -infinity, and has no usable size.
std::array<float, 4> ItemArt::Bounds() const {
    std::array<float, 4> box{kNoLimit, kNoLimit, -kNoLimit, -kNoLimit};
    for (const ArtShape& shape : shapes) {
        const float grow = shape.stroke ? shape.width / 2.0f : 0.0f;
        for (const Point2& p : shape.points) {
            box[0] = std::min(box[0], p[0] - grow);
            box[1] = std::min(box[1], p[1] - grow);
            box[2] = std::max(box[2], p[0] + grow);
            box[3] = std::max(box[3], p[1] + grow);
        }
    }
    return box;
}

ItemArt EyesArt(const std::string& name, int segments) {
    return Draw(EyePainters(), name, "eyes", segments);
}

ItemArt MouthArt(const std::string& name, int segments) {
    return Draw(MouthPainters(), name, "mouth", segments);
}

const std::vector<std::string>& EyeArtNames() {
    static const std::vector<std::string> names = NamesOf(EyePainters());
    return names;
}

const std::vector<std::string>& MouthArtNames() {
    static const std::vector<std::string> names = NamesOf(MouthPainters());
    return names;
}

ItemArt FaceArt(const ItemArt& eyes, const ItemArt& mouth) {
    ItemArt face;
    const auto add = [&face](const ItemArt& part, float dy) {
        // Taken by value on purpose: the shift below changes the copy, so the caller's eyes and
        // mouth can be used again for other faces.
        for (ArtShape shape : part.shapes) {
            for (Point2& p : shape.points) {
                p[1] += dy;
            }
            face.shapes.push_back(std::move(shape));
        }
    };
    add(eyes, kFaceEyesY);
    add(mouth, kFaceMouthY);
    return face;
}

ItemArt SwatchArt(int segments) {
    Drawing d{{}, std::max(segments, 8)};
    d.Disc({0.0f, 0.0f}, 0.5f, kWoolRim);
    d.Disc({0.0f, 0.0f}, 0.455f, kWoolWhite);
    // Strands wound around the ball, kept inside its rim.
    const Point2 hub{0.62f, 0.5f};
    for (const float radius : {0.5f, 0.66f, 0.82f, 0.98f}) {
        std::vector<Point2> strand;
        // Twice the usual segments, because a strand is trimmed by dropping whole points; finer
        // steps let its ends come closer to the limit.
        for (const Point2& p : Arc(hub, radius, 150.0f, 300.0f, d.segments * 2)) {
            // With half the stroke's width added, a strand reaches at most 0.3875 from the centre,
            // clear of the rim at 0.455. Each circle crosses this limit at only two places, both
            // within the arc, so the points kept form one unbroken run and no stroke jumps across
            // a gap.
            if (std::hypot(p[0], p[1]) <= 0.37f) {
                strand.push_back(p);
            }
        }
        if (strand.size() >= 2) {
            d.Stroke(std::move(strand), 0.035f, kWoolStrand);
        }
    }
    return std::move(d.art);
}

ItemArt HintHandArt(int segments) {
    Drawing d{{}, std::max(segments, 8)};
    const float b = 0.035f;
    // The 0.07 is half of `finger`, the radius of the round end: 0.395 + 0.07 + 0.035 = 0.5.
    // Change it together with the finger's width, since BakeItems places the sprite's pivot at (0,
    // 0.5).
    const Point2 fingerTop{0.0f, 0.5f - 0.07f - b}; // the outline reaches 0.5
    const Point2 fingerBase{0.0f, 0.02f};
    const float finger = 0.14f;
    const Point2 palm{0.075f, -0.15f};
    const Point2 knuckles[] = {{0.115f, -0.005f}, {0.205f, -0.025f}};
    const Point2 thumbTip{-0.19f, -0.02f};
    const Point2 thumbBase{-0.07f, -0.17f};
    const Point2 cuff{0.075f, -0.395f};

    // The ink outline: every part grown by the outline's width, under the white.
    d.Fill(RoundedRect(cuff, 0.42f + 2.0f * b, 0.12f + 2.0f * b, 0.03f + b, d.segments), kInk);
    d.Stroke({fingerTop, fingerBase}, finger + 2.0f * b, kInk);
    // Adding twice the outline to the sides and once to the radius leaves the corner centres where
    // they are (0.095 across in both copies), so the ink is equally wide around the corners.
    d.Fill(RoundedRect(palm, 0.37f + 2.0f * b, 0.34f + 2.0f * b, 0.09f + b, d.segments), kInk);
    for (const Point2& k : knuckles) {
        d.Disc(k, 0.058f + b, kInk);
    }
    d.Stroke({thumbTip, thumbBase}, 0.12f + 2.0f * b, kInk);

    // White starts only once all the ink is down, so overlapping parts merge into one hand.
    // Finishing each part in turn would leave ink lines where the finger and thumb join the palm.
    d.Fill(RoundedRect(palm, 0.37f, 0.34f, 0.09f, d.segments), kEyeWhite);
    d.Stroke({fingerTop, fingerBase}, finger, kEyeWhite);
    for (const Point2& k : knuckles) {
        d.Disc(k, 0.058f, kEyeWhite);
    }
    d.Stroke({thumbTip, thumbBase}, 0.12f, kEyeWhite);
    // The palm's white ends at y = -0.32 and the cuff's blue begins at -0.335, so a thin line of
    // ink remains between them.
    d.Fill(RoundedRect(cuff, 0.42f, 0.12f, 0.03f, d.segments), kCuff);
    // Creases between the curled fingers and where the finger meets the palm.
    d.Stroke({{0.16f, -0.03f}, {0.16f, -0.09f}}, 0.018f, kInk);
    d.Stroke({{0.075f, -0.02f}, {0.075f, -0.09f}}, 0.018f, kInk);
    d.Stroke({{-0.035f, 0.12f}, {0.035f, 0.12f}}, 0.016f, kInk);
    return std::move(d.art);
}

} // namespace tuft::tools
