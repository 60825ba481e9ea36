// Polygons are fanned from their points' mean (every filled shape of a drawing is star-shaped
// about it); strokes become a strip either side of the line with half-disc caps. Buffer layout:
// positions, normals, colours, then 16-bit indices, each view tightly packed.
#include "tools/item_baker/piece_mesh.h"

#include "letter_bake/gltf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <numbers>
#include <stdexcept>

namespace tuft::tools {
namespace {

using Json = nlohmann::ordered_json;

// Appends one shape's vertices and triangles to a mesh that several shapes share, in one colour
// and at one height. Indices count from the start of the whole mesh, so a new builder can carry on
// where the previous one stopped. It holds a reference to the mesh, which must outlive it.
class MeshBuilder {
public:
    MeshBuilder(PieceMesh& mesh, const Rgba& colour, float height)
        : m_mesh(mesh), m_colour{colour[0], colour[1], colour[2]}, m_height(height) {}

    // Puts drawing point (x, y) at (-x, height, y). Negating x is also what makes a triangle that
    // runs counter-clockwise in the drawing face +y: (0,0), (1,0), (0,1) become (0,0,0), (-1,0,0),
    // (0,0,1) at height 0, whose cross product points up. Returns the new vertex's index for use
    // in Triangle.
    std::uint32_t Vertex(Point2 p) {
        m_mesh.positions.push_back({-p[0], m_height, p[1]});
        m_mesh.normals.push_back({0.0f, 1.0f, 0.0f});
        m_mesh.colours.push_back(m_colour);
        return static_cast<std::uint32_t>(m_mesh.positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        m_mesh.triangles.insert(m_mesh.triangles.end(), {a, b, c});
    }
    // A fan of `rim` (counter-clockwise) about `centre`; closed when `closed`.
    void Fan(Point2 centre, const std::vector<Point2>& rim, bool closed) {
        // The rim must not be empty. Four closed rim points give five vertices and four triangles:
        // three from the loop and the one that joins the last point to the first.
        const std::uint32_t hub = Vertex(centre);
        const std::uint32_t first = Vertex(rim.front());
        std::uint32_t previous = first;
        for (std::size_t i = 1; i < rim.size(); ++i) {
            const std::uint32_t next = Vertex(rim[i]);
            Triangle(hub, previous, next);
            previous = next;
        }
        if (closed) {
            Triangle(hub, previous, first);
        }
    }

private:
    PieceMesh& m_mesh;
    std::array<float, 3> m_colour;
    float m_height;
};

// Shoelace sum, positive when the points run counter-clockwise. j starts at the last point, so the
// closing edge is counted too; the square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
float SignedArea(const std::vector<Point2>& points) {
    float area = 0.0f;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        area += points[j][0] * points[i][1] - points[i][0] * points[j][1];
    }
    return area / 2.0f;
}

// Returns pieces + 1 points, both ends included, running counter-clockwise from the start angle; 6
// pieces put 7 points 30 degrees apart.
std::vector<Point2> HalfCircle(Point2 centre, float radius, float fromDegrees, int pieces) {
    std::vector<Point2> points;
    for (int i = 0; i <= pieces; ++i) {
        const float a =
            (fromDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(pieces)) *
            std::numbers::pi_v<float> / 180.0f;
        points.push_back({centre[0] + radius * std::cos(a), centre[1] + radius * std::sin(a)});
    }
    return points;
}

// Takes its points by value because it may reverse them: Fan expects a counter-clockwise rim, and
// a clockwise one would give triangles facing down.
void AddFill(MeshBuilder& builder, std::vector<Point2> points) {
    if (SignedArea(points) < 0.0f) {
        std::reverse(points.begin(), points.end());
    }
    Point2 mean{0.0f, 0.0f};
    for (const Point2& p : points) {
        mean[0] += p[0] / static_cast<float>(points.size());
        mean[1] += p[1] / static_cast<float>(points.size());
    }
    builder.Fan(mean, points, true);
}

void AddStroke(MeshBuilder& builder, const std::vector<Point2>& points, float width) {
    const float half = width / 2.0f;
    const std::size_t count = points.size();
    std::vector<Point2> normals;
    for (std::size_t i = 0; i < count; ++i) {
        // A point's direction runs from its previous to its next neighbour; an end point stands in
        // for the neighbour it lacks. This needs two points, which BuildPieceMesh checks.
        const Point2 a = points[i == 0 ? 0 : i - 1];
        const Point2 b = points[i + 1 == count ? i : i + 1];
        const float length = std::hypot(b[0] - a[0], b[1] - a[1]);
        // The direction turned a quarter counter-clockwise, so it points to the line's left. For
        // (0,0) to (2,0) it is (0,1), and a width of 1 puts left at y = 0.5 and right at y = -0.5.
        normals.push_back({-(b[1] - a[1]) / length, (b[0] - a[0]) / length});
    }
    std::vector<std::uint32_t> left;
    std::vector<std::uint32_t> right;
    for (std::size_t i = 0; i < count; ++i) {
        left.push_back(builder.Vertex(
            {points[i][0] + normals[i][0] * half, points[i][1] + normals[i][1] * half}));
        right.push_back(builder.Vertex(
            {points[i][0] - normals[i][0] * half, points[i][1] - normals[i][1] * half}));
    }
    for (std::size_t i = 0; i + 1 < count; ++i) {
        builder.Triangle(right[i], right[i + 1], left[i + 1]);
        builder.Triangle(right[i], left[i + 1], left[i]);
    }
    constexpr int kCapPieces = 6;
    const auto degrees = [](Point2 n) {
        return std::atan2(n[1], n[0]) * 180.0f / std::numbers::pi_v<float>;
    };
    // Start: from the left side round the back to the right; end: from the right round the front.
    builder.Fan(points.front(),
                HalfCircle(points.front(), half, degrees(normals.front()), kCapPieces), false);
    // Adding 180 degrees starts this cap at the right side. With a normal at 90 degrees the first
    // cap sweeps 90 to 270 and this one 270 to 450, both counter-clockwise. They stay open because
    // the straight side lies along the strip's end.
    builder.Fan(points.back(),
                HalfCircle(points.back(), half, degrees(normals.back()) + 180.0f, kCapPieces),
                false);
}

template <typename T>
void Append(std::vector<std::uint8_t>& buffer, const T& value) {
    const auto at = buffer.size();
    buffer.resize(at + sizeof(T));
    std::memcpy(buffer.data() + at, &value, sizeof(T));
}

} // namespace

PieceMesh BuildPieceMesh(const ItemArt& art) {
    PieceMesh mesh;
    float height = 0.0f;
    for (const ArtShape& shape : art.shapes) {
        if (shape.points.size() < (shape.stroke ? 2u : 3u)) {
            throw std::invalid_argument("a piece's shape needs at least " +
                                        std::string(shape.stroke ? "two" : "three") + " points");
        }
        MeshBuilder builder(mesh, shape.colour, height);
        if (shape.stroke) {
            AddStroke(builder, shape.points, shape.width);
        } else {
            AddFill(builder, shape.points);
        }
        // Raised after each shape, so later shapes lie over earlier ones: 0, 0.004, 0.008. A
        // drawing without shapes yields an empty mesh, which WritePieceGltf refuses.
        height += kPieceLayerStep;
    }
    return mesh;
}

std::string WritePieceGltf(const std::string& name, const PieceMesh& mesh) {
    const std::size_t count = mesh.positions.size();
    // The upper limit makes the highest index 65534, so indices fit 16 bits and 65535, which glTF
    // reserves for primitive restart, stays out of use.
    if (count == 0 || count > std::numeric_limits<std::uint16_t>::max() ||
        mesh.normals.size() != count || mesh.colours.size() != count || mesh.triangles.empty() ||
        mesh.triangles.size() % 3 != 0) {
        throw std::invalid_argument(name + ": a piece needs matching attributes and whole "
                                           "triangles over at most 65535 vertices");
    }
    std::vector<std::uint8_t> buffer;
    Json views = Json::array();
    // Call it straight after appending a block: the length is whatever the buffer has gained since
    // begin.
    auto view = [&](std::size_t begin, int target) {
        views.push_back({{"buffer", 0},
                         {"byteOffset", begin},
                         {"byteLength", buffer.size() - begin},
                         {"target", target}});
    };
    std::array<float, 3> low = mesh.positions.front();
    std::array<float, 3> high = low;
    // This order fixes views 0, 1 and 2, which the accessors below refer to by number. Each value
    // takes 12 bytes, so the indices that follow start on a multiple of four.
    for (const auto* attribute : {&mesh.positions, &mesh.normals, &mesh.colours}) {
        const std::size_t begin = buffer.size();
        for (const auto& value : *attribute) {
            Append(buffer, value);
        }
        view(begin, 34962);
    }
    for (const auto& p : mesh.positions) {
        for (std::size_t k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    }
    const std::size_t indexBegin = buffer.size();
    for (const std::uint32_t index : mesh.triangles) {
        if (index >= count) {
            throw std::invalid_argument(name + ": a triangle index is past the vertices");
        }
        Append(buffer, static_cast<std::uint16_t>(index));
    }
    view(indexBegin, 34963);
    // Padding comes after the index view is recorded, so it counts toward the buffer's length but
    // not the view's; 15 indices take 30 bytes and get 2 more.
    while (buffer.size() % 4 != 0) {
        buffer.push_back(0);
    }
    auto bound = [](const std::array<float, 3>& v) {
        return Json::array(
            {static_cast<double>(v[0]), static_cast<double>(v[1]), static_cast<double>(v[2])});
    };
    Json accessors = Json::array();
    accessors.push_back({{"bufferView", 0},
                         {"componentType", 5126},
                         {"count", count},
                         {"type", "VEC3"},
                         {"min", bound(low)},
                         {"max", bound(high)}});
    accessors.push_back(
        {{"bufferView", 1}, {"componentType", 5126}, {"count", count}, {"type", "VEC3"}});
    accessors.push_back(
        {{"bufferView", 2}, {"componentType", 5126}, {"count", count}, {"type", "VEC3"}});
    accessors.push_back({{"bufferView", 3},
                         {"componentType", 5123},
                         {"count", mesh.triangles.size()},
                         {"type", "SCALAR"}});
    const Json primitive = {{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"COLOR_0", 2}}},
                            {"indices", 3},
                            {"mode", 4}};
    const Json document = {
        {"asset", {{"version", "2.0"}, {"generator", "tuft-bake-items"}}},
        {"scene", 0},
        {"scenes", Json::array({{{"nodes", Json::array({0})}}})},
        {"nodes", Json::array({{{"name", name}, {"mesh", 0}}})},
        {"meshes", Json::array({{{"name", name}, {"primitives", Json::array({primitive})}}})},
        {"accessors", accessors},
        {"bufferViews", views},
        {"buffers",
         Json::array({{{"byteLength", buffer.size()},
                       {"uri", "data:application/octet-stream;base64," + Base64(buffer)}}})}};
    return document.dump(2) + "\n";
}

} // namespace tuft::tools
