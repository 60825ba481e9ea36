// The start pad's tufts are gaussian bumps on a jittered lattice: irregular enough to read as
// wool, smooth enough for the deformation to push. The target's relief eases from the pad's rest
// level at the letter's edge to its full height inside, so the shaped letter has soft shoulders.
#include "letter_bake/letter_surface.h"

#include "platform/random/random.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tuft::tools {
namespace {

constexpr int kTuftsPerSide = 22;

// One tuft per cell, row by row. The first two numbers are offsets from the tuft's own cell, so At
// adds the cell's column and row before measuring a distance.
struct TuftLattice {
    std::vector<Float3> tufts; // centre x, centre y (units of cells), height 0..1

    // Each tuft takes three draws in a fixed order, so adding, dropping or reordering a draw
    // changes the pad every seed gives.
    explicit TuftLattice(std::uint64_t seed) {
        platform::Random random(seed);
        tufts.reserve(kTuftsPerSide * kTuftsPerSide);
        for (int i = 0; i < kTuftsPerSide * kTuftsPerSide; ++i) {
            const float jx = random.Range(-0.3f, 0.3f);
            const float jy = random.Range(-0.3f, 0.3f);
            const float h = random.Range(0.55f, 1.0f);
            tufts.push_back({jx, jy, h});
        }
    }

    // Height 0..1 at (u, v) in 0..1 over the square.
    float At(float u, float v) const {
        // Shifting by half a cell puts whole numbers on the unjittered tuft centres: u = 0.5 gives
        // 10.5, midway between tufts 10 and 11, and u = 0 gives -0.5, whose floor is -1.
        const float cx = u * static_cast<float>(kTuftsPerSide) - 0.5f;
        const float cy = v * static_cast<float>(kTuftsPerSide) - 0.5f;
        const int ix = static_cast<int>(std::floor(cx));
        const int iy = static_cast<int>(std::floor(cy));
        constexpr float kInvTwoSigma2 = 1.0f / (2.0f * 0.32f * 0.32f);
        float height = 0.0f;
        // Four cells each way are enough: with jitter up to 0.3, a tuft outside them is at least
        // 1.7 cells away, where its bump has fallen below a millionth. A larger jitter or a wider
        // bump needs a wider search.
        for (int dy = -1; dy <= 2; ++dy) {
            for (int dx = -1; dx <= 2; ++dx) {
                const int tx = ix + dx;
                const int ty = iy + dy;
                if (tx < 0 || ty < 0 || tx >= kTuftsPerSide || ty >= kTuftsPerSide) {
                    continue;
                }
                const Float3& t = tufts[static_cast<std::size_t>(ty * kTuftsPerSide + tx)];
                const float ddx = cx - (static_cast<float>(tx) + t[0]);
                const float ddy = cy - (static_cast<float>(ty) + t[1]);
                // The tallest bump wins instead of the sum, so overlapping tufts stay within 0..1
                // and keep a crease between them.
                height =
                    std::max(height, t[2] * std::exp(-(ddx * ddx + ddy * ddy) * kInvTwoSigma2));
            }
        }
        return height;
    }
};

// Needs edge1 above edge0, since their difference is the divisor. With edges 0.5 and 0.95, x =
// 0.725 gives t = 0.5 and a result of 0.5.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float GridFraction(int i, int gridSize) {
    return static_cast<float>(i) / static_cast<float>(gridSize - 1);
}

void RequireGridSize(int gridSize) {
    // Two is the least GridFraction can divide by. At 8192 a grid has 67,108,864 vertices, so the
    // int products that index it do not overflow.
    if (gridSize < 2 || gridSize > 8192) {
        throw std::invalid_argument("grid size must be 2..8192, got " + std::to_string(gridSize));
    }
}

// Normals of a height grid from central differences, in the grid's own order.
std::vector<Float3> GridNormals(const std::vector<Float3>& points, int gridSize) {
    std::vector<Float3> normals(points.size());
    // Clamping repeats the border vertex, so differences there become one-sided. The coordinate
    // lookup clamps the same way, which makes the divisor one spacing at the border and two
    // inside, and the slope stays right.
    auto z = [&](int i, int j) {
        return points[static_cast<std::size_t>(std::clamp(j, 0, gridSize - 1) * gridSize +
                                               std::clamp(i, 0, gridSize - 1))][2];
    };
    auto coordinate = [&](int i, int j, int axis) {
        return points[static_cast<std::size_t>(std::clamp(j, 0, gridSize - 1) * gridSize +
                                               std::clamp(i, 0, gridSize - 1))]
                     [static_cast<std::size_t>(axis)];
    };
    for (int j = 0; j < gridSize; ++j) {
        for (int i = 0; i < gridSize; ++i) {
            const float dx = coordinate(i + 1, j, 0) - coordinate(i - 1, j, 0);
            const float dy = coordinate(i, j + 1, 1) - coordinate(i, j - 1, 1);
            const float gx = (z(i + 1, j) - z(i - 1, j)) / dx;
            const float gy = (z(i, j + 1) - z(i, j - 1)) / dy;
            // A surface z(x, y) has the normal (-gx, -gy, 1) before scaling: flat ground gives (0,
            // 0, 1), and a slope of 1 along x gives about (-0.71, 0, 0.71).
            const float length = std::sqrt(gx * gx + gy * gy + 1.0f);
            normals[static_cast<std::size_t>(j * gridSize + i)] = {-gx / length, -gy / length,
                                                                   1.0f / length};
        }
    }
    return normals;
}

} // namespace

// One pass appends a vertex to start, target and uvs together, so one index means the same grid
// point in all three. Normals and triangles follow once the positions are complete.
LetterSurfaces BuildLetterSurfaces(const GlyphField& field, int gridSize, std::uint64_t seed,
                                   const SurfaceShape& shape) {
    RequireGridSize(gridSize);
    const TuftLattice lattice(seed);
    LetterSurfaces s;
    s.gridSize = gridSize;
    const auto count = static_cast<std::size_t>(gridSize) * static_cast<std::size_t>(gridSize);
    s.start.reserve(count);
    s.target.reserve(count);
    s.uvs.reserve(count);
    // The pushed tufts settle at half their height: the relief starts there at the letter's edge.
    const float restLevel = shape.tuftHeight * 0.5f;
    // Rows run up the letter (j = 0 at the bottom), so glTF's v (down the image) is 1 - v.
    for (int j = 0; j < gridSize; ++j) {
        const float v = GridFraction(j, gridSize);
        for (int i = 0; i < gridSize; ++i) {
            const float u = GridFraction(i, gridSize);
            const float x = (u - 0.5f) * shape.side;
            const float y = (v - 0.5f) * shape.side;
            const Float3 start{x, y, shape.tuftHeight * lattice.At(u, v)};
            const float letter = field.SampleBlurred(u, v);
            Float3 target = start;
            // With the default shape, coverage 0.5 puts the target at 0.025, 0.725 at 0.175, and
            // 0.95 or more at 0.325. The tuft height plays no part inside the letter.
            if (letter >= shape.letterLevel) {
                target[2] =
                    restLevel + shape.reliefHeight * SmoothStep(shape.letterLevel, 0.95f, letter);
            }
            // Must run before the push below, while the size of start is still this vertex's
            // index. Appending in grid order is what keeps the list ascending.
            if (target != start) {
                s.listed.push_back(static_cast<std::uint32_t>(s.start.size()));
            }
            s.start.push_back(start);
            s.target.push_back(target);
            s.uvs.push_back({u, 1.0f - v});
        }
    }
    // Normals read neighbours on both sides, so they wait for the whole grid. A vertex just
    // outside the letter can therefore have a different target normal although its position is
    // unchanged and it is not listed.
    s.startNormals = GridNormals(s.start, gridSize);
    s.targetNormals = GridNormals(s.target, gridSize);
    s.triangles.reserve(static_cast<std::size_t>(gridSize - 1) * (gridSize - 1) * 6);
    for (int j = 0; j + 1 < gridSize; ++j) {
        for (int i = 0; i + 1 < gridSize; ++i) {
            const auto a = static_cast<std::uint32_t>(j * gridSize + i);
            const auto b = a + 1;
            const auto c = a + static_cast<std::uint32_t>(gridSize);
            const auto d = c + 1;
            // a is the cell's lower left corner, b is to its right, c above it and d diagonal. On
            // a 64 grid the first cell gives 0, 1, 65 and 0, 65, 64.
            s.triangles.insert(s.triangles.end(), {a, b, d, a, d, c});
        }
    }
    return s;
}

// Samples the same points against the same level as BuildLetterSurfaces; a change to either test
// must be made in both.
std::size_t CountLetterVertices(const GlyphField& field, int gridSize, const SurfaceShape& shape) {
    RequireGridSize(gridSize);
    std::size_t count = 0;
    for (int j = 0; j < gridSize; ++j) {
        for (int i = 0; i < gridSize; ++i) {
            if (field.SampleBlurred(GridFraction(i, gridSize), GridFraction(j, gridSize)) >=
                shape.letterLevel) {
                ++count;
            }
        }
    }
    return count;
}

// Each round recounts the letter on a larger grid. A letter too thin to reach the minimum by 8192
// vertices a side ends in the exception from RequireGridSize.
int DenseGridSize(const GlyphField& field, const SurfaceShape& shape) {
    int gridSize = 720;
    for (;;) {
        const std::size_t letter = CountLetterVertices(field, gridSize, shape);
        if (letter >= kDenseListedMinimum) {
            return gridSize;
        }
        // Checked before the division below, which needs a count above zero.
        if (letter == 0) {
            throw std::runtime_error("the glyph covers no vertex of the pad");
        }
        // The letter's share of the square barely changes with the grid: grow by the shortfall.
        const double grow =
            std::sqrt(static_cast<double>(kDenseListedMinimum) / static_cast<double>(letter));
        // The count grows with the square of the side, hence the root: 100,000 letter vertices at
        // 720 give a factor of about 1.58 and a next size of 1139. The + 1 makes each round
        // advance whatever the rounding.
        gridSize = std::max(gridSize + 1, static_cast<int>(std::ceil(gridSize * grow)));
    }
}

} // namespace tuft::tools
