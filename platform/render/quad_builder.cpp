// Building flat triangles; see quad_builder.h.
#include "platform/render/quad_builder.h"

#include "platform/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

namespace {

constexpr float kPi = 3.14159265358979f;

FlatVertex Vertex(Vec3 p, Vec2 uv, Rgba c) {
    return {p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
}

// The point of `rect` at fraction (s, t) with its texture coordinate and colour.
FlatVertex PointAt(const Rect& rect, const Rect& uv, const CornerColors& colors, float s, float t) {
    // Position, texture and colour use the same fractions, so a partly filled rectangle shows a
    // cut-off part of the image rather than a squeezed one.
    return Vertex({rect.x + rect.width * s, rect.y + rect.height * t, 0.0f},
                  {uv.x + uv.width * s, uv.y + uv.height * t}, ColorAt(colors, s, t));
}

// Where a ray from (cs, ct) at `angle` (radians, counter-clockwise from +s) leaves the unit
// square, in fractions of the rectangle.
Vec2 ExitPoint(float cs, float ct, float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    float best = 1e30f;
    // A component this small is rounding noise and its wall is skipped. From cs = 0 at a quarter
    // turn, the cosine can come out slightly negative; dividing by it would give distance 0 and
    // collapse the point onto the start.
    if (dx > 1e-6f) {
        best = std::min(best, (1.0f - cs) / dx);
    } else if (dx < -1e-6f) {
        best = std::min(best, -cs / dx);
    }
    if (dy > 1e-6f) {
        best = std::min(best, (1.0f - ct) / dy);
    } else if (dy < -1e-6f) {
        best = std::min(best, -ct / dy);
    }
    // Rounding can put the point slightly outside the square, which would sample beyond the uv
    // rectangle.
    return {std::clamp(cs + dx * best, 0.0f, 1.0f), std::clamp(ct + dy * best, 0.0f, 1.0f)};
}

} // namespace

// Corners run anticlockwise from bottom left, so the top edge blends from c[3] to c[2]. At (0.5,
// 0.5) the result is the average of all four.
Rgba ColorAt(const CornerColors& c, float s, float t) {
    const Rgba bottom = Rgba::LerpUnclamped(c[0], c[1], s);
    const Rgba top = Rgba::LerpUnclamped(c[3], c[2], s);
    return Rgba::LerpUnclamped(bottom, top, t);
}

// Appends two triangles that share the diagonal from bottom left to top right, without clearing
// `out`.
void AppendQuad(std::vector<FlatVertex>& out, const Rect& rect, const Rect& uv,
                const CornerColors& colors) {
    const FlatVertex bl = PointAt(rect, uv, colors, 0.0f, 0.0f);
    const FlatVertex br = PointAt(rect, uv, colors, 1.0f, 0.0f);
    const FlatVertex tr = PointAt(rect, uv, colors, 1.0f, 1.0f);
    const FlatVertex tl = PointAt(rect, uv, colors, 0.0f, 1.0f);
    out.insert(out.end(), {bl, br, tr, bl, tr, tl});
}

void AppendFilled(std::vector<FlatVertex>& out, const Rect& rect, const Rect& uv,
                  const CornerColors& colors, FillMethod method, float amount, int origin,
                  bool clockwise) {
    amount = mathf::Clamp01(amount);
    // An empty fill has to stop here, because the radial path below emits at least four segments,
    // which would all be degenerate.
    if (amount <= 0.0f) {
        return;
    }
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        const bool horizontal = method == FillMethod::Horizontal;
        // Origin 1 fills from the right or top, and other values from the left or bottom. An
        // amount of 0.25 covers 0.75 to 1 for origin 1 and 0 to 0.25 otherwise.
        const bool fromFar = origin == 1;
        float s0 = 0.0f;
        float s1 = 1.0f;
        (fromFar ? s0 : s1) = fromFar ? 1.0f - amount : amount;
        const float x0 = horizontal ? s0 : 0.0f;
        const float x1 = horizontal ? s1 : 1.0f;
        const float y0 = horizontal ? 0.0f : s0;
        const float y1 = horizontal ? 1.0f : s1;
        const FlatVertex bl = PointAt(rect, uv, colors, x0, y0);
        const FlatVertex br = PointAt(rect, uv, colors, x1, y0);
        const FlatVertex tr = PointAt(rect, uv, colors, x1, y1);
        const FlatVertex tl = PointAt(rect, uv, colors, x0, y1);
        out.insert(out.end(), {bl, br, tr, bl, tr, tl});
        return;
    }

    // Centre (in fractions), start angle and the sweep of a full fill.
    float cs = 0.5f;
    float ct = 0.5f;
    float start = 0.0f;
    float sweep = 2.0f * kPi;
    // The remainder of a negative number is negative in C++, so 4 is added before the second
    // remainder: origin -1 becomes 3 and the tables are never read out of range.
    const int o = ((origin % 4) + 4) % 4;
    if (method == FillMethod::Radial360) {
        // Origins: bottom, right, top, left.
        const float starts[] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
        start = starts[o];
    } else if (method == FillMethod::Radial180) {
        const float centres[4][2] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        // Anticlockwise from the edge's start; clockwise from its other end.
        const float starts[] = {0.0f, -0.5f * kPi, kPi, 0.5f * kPi};
        cs = centres[o][0];
        ct = centres[o][1];
        start = starts[o];
        sweep = kPi;
    } else {
        // Corners go bottom left, top left, top right, bottom right. Each start angle points along
        // an edge, so the anticlockwise quarter turn stays inside the rectangle.
        const float centres[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
        const float starts[] = {0.0f, -0.5f * kPi, kPi, 0.5f * kPi};
        cs = centres[o][0];
        ct = centres[o][1];
        start = starts[o];
        sweep = 0.5f * kPi;
    }
    // A full turn ends where it began, so Radial360 keeps its start angle and just reverses
    // direction.
    if (clockwise) {
        // The same sweep mirrored: start at the far end and turn the other way.
        start += (method == FillMethod::Radial360) ? 0.0f : sweep;
    }
    const float direction = clockwise ? -1.0f : 1.0f;
    const float filled = sweep * amount;
    // Enough segments that every rectangle corner the sweep passes is (nearly) hit.
    const int segments = std::max(4, static_cast<int>(std::ceil(64.0f * filled / (2.0f * kPi))));
    const FlatVertex centre = PointAt(rect, uv, colors, cs, ct);
    Vec2 previous = ExitPoint(cs, ct, start);
    // Builds a fan of separate triangles around the centre. Each angle is computed from i rather
    // than added up, so error does not accumulate towards the end. A clockwise fill reverses the
    // triangles' winding.
    for (int i = 1; i <= segments; ++i) {
        const float angle =
            start + direction * filled * static_cast<float>(i) / static_cast<float>(segments);
        const Vec2 next = ExitPoint(cs, ct, angle);
        out.push_back(centre);
        out.push_back(PointAt(rect, uv, colors, previous.x, previous.y));
        out.push_back(PointAt(rect, uv, colors, next.x, next.y));
        previous = next;
    }
}

// The two vectors reach from the centre to the edges, so the quad is twice as wide and high as
// their lengths.
void AppendBillboard(std::vector<FlatVertex>& out, Vec3 centre, Vec3 halfRight, Vec3 halfUp,
                     const Rect& uv, Rgba color) {
    AppendWorldQuad(out,
                    {centre - halfRight - halfUp, centre + halfRight - halfUp,
                     centre + halfRight + halfUp, centre - halfRight + halfUp},
                    uv, color);
}

// Points are expected in the order bottom left, bottom right, top right, top left, which ties p[0]
// to the uv rectangle's origin; another order would turn or mirror the image.
void AppendWorldQuad(std::vector<FlatVertex>& out, const std::array<Vec3, 4>& p, const Rect& uv,
                     Rgba color) {
    const FlatVertex bl = Vertex(p[0], {uv.x, uv.y}, color);
    const FlatVertex br = Vertex(p[1], {uv.x + uv.width, uv.y}, color);
    const FlatVertex tr = Vertex(p[2], {uv.x + uv.width, uv.y + uv.height}, color);
    const FlatVertex tl = Vertex(p[3], {uv.x, uv.y + uv.height}, color);
    out.insert(out.end(), {bl, br, tr, bl, tr, tl});
}

} // namespace platform::render
