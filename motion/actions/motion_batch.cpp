// The batch's step loop and the bookkeeping that ties each batched motion to its routine.
#include "motion/actions/motion_batch.h"

#include "motion/actions/action_routine.h"
#include "platform/scene/engine.h"

#include <exception>
#include <utility>

namespace VexmorLibrary::Core::Actions::detail {

namespace {

using EasingTools::Easing;

BatchedEase CodeOf(float (*plain)(float)) {
    if (plain == &Easing::EaseLinear) {
        return BatchedEase::Linear;
    }
    if (plain == &Easing::EaseInQuad) {
        return BatchedEase::InQuad;
    }
    if (plain == &Easing::EaseOutQuad) {
        return BatchedEase::OutQuad;
    }
    if (plain == &Easing::EaseInOutQuad) {
        return BatchedEase::InOutQuad;
    }
    if (plain == &Easing::EaseInCubic) {
        return BatchedEase::InCubic;
    }
    if (plain == &Easing::EaseOutCubic) {
        return BatchedEase::OutCubic;
    }
    if (plain == &Easing::EaseInOutCubic) {
        return BatchedEase::InOutCubic;
    }
    return BatchedEase::Other;
}

// The curves evaluated in place (every code but Other), as FrameEase gives them (action_routine.h).
// They cannot give NaN (t never is: AdvanceFraction makes it a number, at worst an infinity), so
// they skip NumberOr. Tests rather than a jump table: a batch mostly runs a curve or two, and a
// predicted branch is cheaper than an indirect jump.
inline float EasedInPlace(BatchedEase ease, float t) {
    if (ease == BatchedEase::OutQuad) [[likely]] {
        return Easing::EaseOutQuad(t);
    }
    switch (ease) {
    case BatchedEase::Linear:
        return Easing::EaseLinear(t);
    case BatchedEase::InOutQuad:
        return Easing::EaseInOutQuad(t);
    case BatchedEase::InQuad:
        return Easing::EaseInQuad(t);
    case BatchedEase::OutCubic:
        return Easing::EaseOutCubic(t);
    case BatchedEase::InCubic:
        return Easing::EaseInCubic(t);
    default:
        return Easing::EaseInOutCubic(t);
    }
}

// AtLeast0(AtMost1(e)), with the branches laid out for a curve inside [0, 1].
inline float Within01(float e) {
    if (e < 1.0f) [[likely]] {
        if (e > 0.0f) [[likely]] {
            return e;
        }
        return 0.0f;
    }
    return 1.0f;
}

// The plain steps from `i` on (BatchedState::Plain) of motions below their end on a node that is
// there. Returns the first motion (before `count`) that needs StepOne, or `count`.
//
// Kept out of line and free of calls, so that the arrays, the frame's step and the constants stay
// in registers across the whole run: reloaded from memory every motion, after the store into the
// node, they made the step up to twice as slow in some process layouts (where the stack lies
// relative to the nodes).
[[gnu::noinline]] std::size_t StepPlain(BatchedLane* lanes, const BatchedTag* tags, std::size_t i,
                                        std::size_t count, float step) {
    for (; i < count; ++i) {
        const BatchedTag tag = tags[i];
        if (tag.state != BatchedState::Plain) [[unlikely]] {
            if (tag.state == BatchedState::Ended) {
                continue;
            }
            return i;
        }
        BatchedLane& lane = lanes[i];
        platform::SceneNode* node = lane.target.Get();
        // "Not below 1" rather than "at least 1", so that NaN goes on to StepOne as well.
        if (node == nullptr || !(lane.t < 1.0f)) [[unlikely]] {
            return i;
        }
        // AdvanceFraction without its test: a duration that is not positive completed t on the
        // routine's own first step, so a motion still below 1 here has a positive one.
        lane.t = lane.t + step / lane.duration;
        const float e = EasedInPlace(tag.ease, lane.t);
        const platform::Vec3 from = lane.start;
        const platform::Vec3 to = lane.end;
        // Each kind's clamp and blend, as its action's ApplyStep has them.
        if (tag.kind == BatchedKind::LocalPosition) [[likely]] {
            node->SetLocalPosition(from + Within01(e) * (to - from));
        } else {
            node->SetLocalScale(from + platform::mathf::Clamp01(e) * (to - from));
        }
    }
    return count;
}

} // namespace

std::uint32_t MotionBatch::Reserve() {
    std::uint32_t id = m_freeIds;
    if (id != kNoId) {
        m_freeIds = m_ids[id].nextFree;
    } else {
        id = static_cast<std::uint32_t>(m_ids.size());
        m_ids.emplace_back();
    }
    m_ids[id] = IdSlot{};
    m_ids[id].inUse = true;
    m_lastReserved = id;
    return id;
}

void MotionBatch::Claim(platform::RoutineHandle routine) {
    if (m_lastReserved != kNoId) {
        m_ids[m_lastReserved].routine = routine;
    }
    m_lastReserved = kNoId;
}

void MotionBatch::Join(std::uint32_t id, const BatchedMotion& motion,
                       std::function<void()> onComplete, VexmorOperation::EaseMethod ease) {
    if (m_liveCount == 0 && m_anyEnded && !m_stepping) {
        Compact();
    }
    const std::uint64_t frame = platform::Engine::Current().Time().FrameCount();
    if (m_freshFrame != frame) {
        m_freshFrame = frame;
        m_freshFrom = m_lanes.size();
    }
    IdSlot& slot = m_ids[id];
    slot.joined = true;
    slot.position = static_cast<std::uint32_t>(m_lanes.size());
    m_lanes.push_back(static_cast<const BatchedLane&>(motion));
    float (*const plain)(float) = PlainEaseOf(ease);
    const BatchedEase code = CodeOf(plain);
    const bool full = code == BatchedEase::Other || motion.kind == BatchedKind::Position;
    m_tags.push_back(
        BatchedTag{full ? BatchedState::Full : BatchedState::Plain, motion.kind, code});
    m_cold.push_back(Cold{std::move(onComplete), plain,
                          plain != nullptr ? VexmorOperation::EaseMethod() : std::move(ease), id});
    ++m_liveCount;
}

void MotionBatch::Leave(std::uint32_t id) {
    if (id >= m_ids.size() || !m_ids[id].inUse) {
        return;
    }
    IdSlot& slot = m_ids[id];
    if (slot.joined) {
        BatchedTag& tag = m_tags[slot.position];
        if (tag.state != BatchedState::Ended) {
            tag.state = BatchedState::Ended;
            --m_liveCount;
            m_anyEnded = true;
        }
    }
    slot = IdSlot{};
    slot.nextFree = m_freeIds;
    m_freeIds = id;
    if (m_lastReserved == id) {
        m_lastReserved = kNoId;
    }
    // The arrays are compacted by the next step, not here: stopping every motion stays linear.
}

void MotionBatch::End(std::size_t index) {
    BatchedTag& tag = m_tags[index];
    if (tag.state == BatchedState::Ended) {
        return; // its routine was stopped meanwhile (by a callback, say)
    }
    tag.state = BatchedState::Ended;
    --m_liveCount;
    m_anyEnded = true;
    IdSlot& slot = m_ids[m_cold[index].id];
    slot.joined = false;
    // Destroying the parked routine's frame gives the id back (Leave).
    platform::Engine::Current().Routines().Stop(slot.routine);
}

void MotionBatch::Compact() {
    const std::size_t size = m_lanes.size();
    std::size_t kept = 0;
    std::size_t freshFrom = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (i == m_freshFrom) {
            freshFrom = kept;
        }
        if (m_tags[i].state == BatchedState::Ended) {
            continue;
        }
        if (kept != i) {
            m_lanes[kept] = m_lanes[i];
            m_tags[kept] = m_tags[i];
            m_cold[kept] = std::move(m_cold[i]);
        }
        m_ids[m_cold[kept].id].position = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    m_freshFrom = m_freshFrom < size ? freshFrom : kept;
    m_lanes.resize(kept);
    m_tags.resize(kept);
    m_cold.resize(kept);
    m_anyEnded = false;
}

void MotionBatch::Step(const platform::GameCodeTarget* host) {
    const platform::FrameTime& time = platform::Engine::Current().Time();
    const float step = time.DeltaTime();
    m_stepping = true;
    // The motions that joined this frame make their first batched step the next one; those
    // joining during the loop (from callbacks) are appended past `count` and made their first
    // step already.
    const std::size_t count = m_freshFrame == time.FrameCount() ? m_freshFrom : m_lanes.size();
    // StepOne may run game code, which may grow the arrays: the run after it reads them afresh.
    for (std::size_t i = StepPlain(m_lanes.data(), m_tags.data(), 0, count, step); i < count;
         i = StepPlain(m_lanes.data(), m_tags.data(), i + 1, count, step)) {
        StepOne(i, step, host);
    }
    m_stepping = false;
    if (m_anyEnded) {
        Compact();
    }
}

float MotionBatch::Eased(std::size_t index, float t) {
    const BatchedEase ease = m_tags[index].ease;
    if (ease != BatchedEase::Other) {
        return EasedInPlace(ease, t);
    }
    if (float (*const plain)(float) = m_cold[index].plain; plain != nullptr) {
        return NumberOr(plain(t), t);
    }
    // Called from a local and put back after: the curve is game code, and a motion it starts
    // may move the array the curve is kept in while it runs.
    VexmorOperation::EaseMethod curve = std::move(m_cold[index].ease);
    float e = 0.0f;
    try {
        e = EasedFraction(curve, t);
    } catch (...) {
        m_cold[index].ease = std::move(curve);
        throw;
    }
    m_cold[index].ease = std::move(curve);
    return e;
}

void MotionBatch::StepOne(std::size_t index, float step, const platform::GameCodeTarget* host) {
    // No reference into the arrays is held across game code (a curve called through its pointer,
    // a callback).
    platform::SceneNode* node = m_lanes[index].target.Get();
    if (node == nullptr) {
        // As the standard routine ends: the missing-reference error its step would throw.
        try {
            (void)m_lanes[index].target.Require();
        } catch (...) {
            platform::ReportGameCodeError(std::current_exception(), "routine", host);
        }
        End(index);
        return;
    }
    const BatchedKind kind = m_tags[index].kind;
    if (m_lanes[index].t < 1.0f) {
        const float t = m_lanes[index].t + step / m_lanes[index].duration;
        m_lanes[index].t = t;
        const float e = Eased(index, t);
        const platform::Vec3 from = m_lanes[index].start;
        const platform::Vec3 to = m_lanes[index].end;
        if (kind == BatchedKind::LocalPosition) {
            node->SetLocalPosition(from + AtLeast0(AtMost1(e)) * (to - from));
        } else if (kind == BatchedKind::Position) {
            node->SetPosition(from + platform::mathf::Clamp01(e) * (to - from));
        } else {
            node->SetLocalScale(from + platform::mathf::Clamp01(e) * (to - from));
        }
        return;
    }
    const platform::Vec3 end = m_lanes[index].end;
    switch (kind) {
    case BatchedKind::LocalPosition:
        node->SetLocalPosition(end);
        break;
    case BatchedKind::Position:
        node->SetPosition(end);
        break;
    case BatchedKind::Scale:
        node->SetLocalScale(end);
        break;
    }
    const std::function<void()> onComplete = std::move(m_cold[index].onComplete);
    CallCompletion(onComplete);
    End(index);
}

} // namespace VexmorLibrary::Core::Actions::detail
