// Choosing the rub's points on the letter, and showing them; see letter_hint_path.h.
#include "gameflow/letter_hint_path.h"

#include "platform/mesh/mesh.h"
#include "platform/serialization/field_visitor.h"

#include <algorithm>
#include <limits>

namespace gameflow {

std::optional<HintPath::Ends> LetterHintPath::ScreenEnds() {
    StepManager* level = m_Level.Get();
    const platform::SceneNode* surface = m_Surface.Get();
    // ChoosePoints dereferences m_Level and reads the current level data without tests of its own,
    // so these checks must come before it.
    if (level == nullptr || surface == nullptr || !level->HasCurrentLevelData()) {
        return std::nullopt;
    }
    if (m_ChosenFor != level->CurrentLevelKey()) {
        // The key is stored before the outcome is known, so a level without usable points is
        // remembered as such and not searched again on each call.
        m_ChosenFor = level->CurrentLevelKey();
        m_HavePoints = ChoosePoints();
    }
    if (!m_HavePoints) {
        return std::nullopt;
    }
    platform::Vec2 screen[4];
    for (int i = 0; i < 4; ++i) {
        // The points are kept in mesh space and projected anew on each call, which follows a
        // moving pad or camera. One point without a screen position gives up the whole rub.
        const std::optional<platform::Vec2> p = ScreenOfWorld(surface->TransformPoint(m_Points[i]));
        if (!p) {
            return std::nullopt;
        }
        screen[i] = *p;
    }
    // Each diagonal from its left end; the first whose left end is the higher one.
    std::optional<Ends> rub;
    for (int d = 0; d < 4 && !rub; d += 2) {
        // Pairs 0-1 and 2-3 are the diagonals. With ends (300, 100) and (700, 700) the left one is
        // lower, so the loop goes on to the second pair.
        const bool firstLeft = screen[d].x <= screen[d + 1].x;
        const platform::Vec2 left = firstLeft ? screen[d] : screen[d + 1];
        const platform::Vec2 right = firstLeft ? screen[d + 1] : screen[d];
        if (left.y >= right.y) {
            rub = Ends{left, right};
        }
    }
    // If both diagonals rise to the right, the first is used in its stored order.
    return rub ? rub : Ends{screen[0], screen[1]};
}

bool LetterHintPath::ChoosePoints() {
    StepManager& level = *m_Level;
    const platform::Mesh* mesh = level.CurrentLevelData().Grass.Get();
    if (mesh == nullptr) {
        return false;
    }
    const std::vector<platform::Vec3>& vertices = mesh->Vertices();
    const std::vector<int>& letter = level.VerticesToModifyIndex();
    // The negative test must precede the cast, which would turn -1 into a huge index. Indices
    // outside the mesh are skipped in both passes below.
    const auto valid = [&](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < vertices.size();
    };
    constexpr float kFar = std::numeric_limits<float>::max();
    // The box starts inside out so that the first valid vertex sets both corners. If it is still
    // inverted after the loop, no index was valid.
    platform::Vec2 lo{kFar, kFar};
    platform::Vec2 hi{-kFar, -kFar};
    for (const int index : letter) {
        if (valid(index)) {
            const platform::Vec3& v = vertices[static_cast<std::size_t>(index)];
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
        }
    }
    if (lo.x > hi.x) {
        return false;
    }
    const platform::Vec2 size = hi - lo;
    for (int end = 0; end < 4; ++end) {
        // For a box from (0, 0) to (10, 20), the share (0.3, 0.7) aims at (3, 14).
        const platform::Vec2 aim = lo + platform::Vec2::Scale(size, kAims[end]);
        float best = kFar;
        for (const int index : letter) {
            if (!valid(index)) {
                continue;
            }
            const platform::Vec3& v = vertices[static_cast<std::size_t>(index)];
            const platform::Vec2 d = platform::Vec2{v.x, v.y} - aim;
            // Squared distance orders the vertices as the true one would, without a root. Depth is
            // left out of the comparison, yet the whole vertex is stored, since placing it on the
            // pad needs its z. On a tie the earlier vertex in the list stays, and several ends may
            // share one vertex when the letter has few.
            const float distance = d.x * d.x + d.y * d.y;
            if (distance < best) {
                best = distance;
                m_Points[end] = v;
            }
        }
    }
    return true;
}

void LetterHintPath::VisitFields(platform::FieldVisitor& visitor) {
    HintPath::VisitFields(visitor);
    platform::Field(visitor, "m_Level", m_Level);
    platform::Field(visitor, "m_Surface", m_Surface);
}

} // namespace gameflow
