// The batch's step loop and the bookkeeping that ties each batched motion to its routine.
#include "motion/actions/motion_batch.h"

#include "motion/actions/action_routine.h"
#include "platform/scene/engine.h"

#include <exception>
#include <utility>

namespace VexmorLibrary::Core::Actions::detail {

namespace {

using EasingTools::Easing;

constexpr std::uint64_t kNever = ~std::uint64_t{0};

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

// The eased value of t, as FrameEase gives it (action_routine.h). The polynomial curves cannot
// give NaN (t never is: AdvanceFraction makes it a number, at worst an infinity), so only the
// others go through NumberOr.
float Eased(const BatchedMotion& motion, const MotionBatch::Cold& cold) {
    const float t = motion.t;
    // Tests rather than a jump table: a batch mostly runs a curve or two, and a predicted branch
    // is cheaper than an indirect jump.
    const BatchedEase ease = motion.ease;
    if (ease == BatchedEase::OutQuad) {
        return Easing::EaseOutQuad(t);
    }
    if (ease == BatchedEase::Linear) {
        return Easing::EaseLinear(t);
    }
    if (ease == BatchedEase::InOutQuad) {
        return Easing::EaseInOutQuad(t);
    }
    if (ease == BatchedEase::InQuad) {
        return Easing::EaseInQuad(t);
    }
    if (ease == BatchedEase::OutCubic) {
        return Easing::EaseOutCubic(t);
    }
    if (ease == BatchedEase::InCubic) {
        return Easing::EaseInCubic(t);
    }
    if (ease == BatchedEase::InOutCubic) {
        return Easing::EaseInOutCubic(t);
    }
    return cold.plain != nullptr ? NumberOr(cold.plain(t), t) : EasedFraction(cold.ease, t);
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
    IdSlot& slot = m_ids[id];
    slot.joined = true;
    slot.position = static_cast<std::uint32_t>(m_hot.size());
    m_hot.push_back(motion);
    BatchedMotion& joined = m_hot.back();
    float (*const plain)(float) = PlainEaseOf(ease);
    joined.live = true;
    joined.ease = CodeOf(plain);
    joined.stepFrom = platform::Engine::Current().Time().FrameCount() + 1;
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
        BatchedMotion& motion = m_hot[slot.position];
        if (motion.live) {
            motion.live = false;
            motion.stepFrom = kNever;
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
    // The array is compacted by the next step, not here: stopping every motion stays linear.
}

void MotionBatch::End(std::size_t index) {
    BatchedMotion& motion = m_hot[index];
    if (!motion.live) {
        return; // its routine was stopped meanwhile (by a callback, say)
    }
    motion.live = false;
    motion.stepFrom = kNever;
    --m_liveCount;
    m_anyEnded = true;
    IdSlot& slot = m_ids[m_cold[index].id];
    slot.joined = false;
    // Destroying the parked routine's frame gives the id back (Leave).
    platform::Engine::Current().Routines().Stop(slot.routine);
}

void MotionBatch::Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_hot.size(); ++i) {
        if (!m_hot[i].live) {
            continue;
        }
        if (kept != i) {
            m_hot[kept] = m_hot[i];
            m_cold[kept] = std::move(m_cold[i]);
        }
        m_ids[m_cold[kept].id].position = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    m_hot.resize(kept);
    m_cold.resize(kept);
    m_anyEnded = false;
}

void MotionBatch::Step(const platform::GameCodeTarget* host) {
    const platform::FrameTime& time = platform::Engine::Current().Time();
    const float step = time.DeltaTime();
    const std::uint64_t frame = time.FrameCount();
    m_stepping = true;
    // Motions joining during the loop (from callbacks) are appended past `count`, and made their
    // first step already; callbacks may grow the arrays, so no reference is held across one.
    const std::size_t count = m_hot.size();
    for (std::size_t i = 0; i < count; ++i) {
        BatchedMotion& motion = m_hot[i];
        if (frame < motion.stepFrom) {
            continue;
        }
        platform::SceneNode* node = motion.target.Get();
        if (node == nullptr) [[unlikely]] {
            // As the standard routine ends: the missing-reference error its step would throw.
            try {
                (void)motion.target.Require();
            } catch (...) {
                platform::ReportGameCodeError(std::current_exception(), "routine", host);
            }
            End(i);
            continue;
        }
        if (motion.t < 1.0f) [[likely]] {
            // AdvanceFraction without its test: a duration that is not positive completed t on
            // the routine's own first step, so a motion still below 1 here has a positive one.
            motion.t = motion.t + step / motion.duration;
            const float e = Eased(motion, m_cold[i]);
            const platform::Vec3 from = motion.start;
            const platform::Vec3 to = motion.end;
            // Each kind's clamp and blend, as its action's ApplyStep has them.
            if (motion.kind == BatchedKind::LocalPosition) {
                node->SetLocalPosition(from + AtLeast0(AtMost1(e)) * (to - from));
            } else if (motion.kind == BatchedKind::Position) {
                node->SetPosition(from + platform::mathf::Clamp01(e) * (to - from));
            } else {
                node->SetLocalScale(from + platform::mathf::Clamp01(e) * (to - from));
            }
            continue;
        }
        switch (motion.kind) {
        case BatchedKind::LocalPosition:
            node->SetLocalPosition(motion.end);
            break;
        case BatchedKind::Position:
            node->SetPosition(motion.end);
            break;
        case BatchedKind::Scale:
            node->SetLocalScale(motion.end);
            break;
        }
        const std::function<void()> onComplete = std::move(m_cold[i].onComplete);
        CallCompletion(onComplete);
        End(i);
    }
    m_stepping = false;
    if (m_anyEnded) {
        Compact();
    }
}

} // namespace VexmorLibrary::Core::Actions::detail
