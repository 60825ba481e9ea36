// `MotionBatch`: the straight position and scale motions of one routine host, stepped together in
// one loop over a flat array rather than as one resumed routine each.
//
// A batched motion still has its own routine, so that its handle works as every motion's does
// (RoutineHost::StopOne, StopAll, a scene load, IsRunning): the routine waits the delay and makes
// the first step itself, exactly where a standard routine would, then joins the batch and parks on
// a wait that never ends. From the next frame on the batch makes its steps, at step 6 of the
// frame where the host's one driver routine resumes, in the order the motions joined: the same
// arithmetic as the standard routine (action_routine.h), the exact end value and the callback one
// frame after t reaches 1, then the batch stops the parked routine. Stopping the routine (its
// frame is destroyed) takes the motion out of the batch.
//
// The kinds: a local or a world position moved in a straight line and a local scale. Curved
// moves, rotations, bounces, shakes and the UI motions keep their own routines.
// Relies on the scene (nodes, frame time), the routine scheduler and the game-code boundary.
#pragma once

#include "motion/vexmor_operation.h"
#include "platform/core/engine_object.h"
#include "platform/core/game_code_boundary.h"
#include "platform/math/vec3.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/scene/scene_node.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace VexmorLibrary::Core::Actions::detail {

enum class BatchedKind : std::uint8_t { LocalPosition, Position, Scale };

// The curves a step evaluates in place (easing.h has them inline); any other is called through
// its pointer.
enum class BatchedEase : std::uint8_t {
    Other,
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic
};

// What a step reads and writes of a motion, 48 bytes: the values as dense as the floor's, since a
// step streams through them.
struct BatchedLane {
    platform::Vec3 start;
    platform::Vec3 end;
    float t = 0.0f;
    float duration = 0.0f;
    platform::Handle<platform::SceneNode> target;
};
static_assert(sizeof(BatchedLane) <= 48, "a step streams through these; keep them small");

// A motion as it joins: its lane, and what it moves.
struct BatchedMotion : BatchedLane {
    BatchedKind kind = BatchedKind::LocalPosition;
};

// Which step a motion takes: the plain one (a local position or scale through a curve evaluated
// in place), the full one (a world position, a curve called through its pointer), or none.
enum class BatchedState : std::uint8_t { Ended, Plain, Full };

// What a step tests of a motion, kept apart so that the lanes stay dense.
struct BatchedTag {
    BatchedState state = BatchedState::Ended;
    BatchedKind kind = BatchedKind::LocalPosition;
    BatchedEase ease = BatchedEase::Other;
};

class MotionBatch {
public:
    static constexpr std::uint32_t kNoId = 0xFFFFFFFFu;

    // An id for a motion whose routine is being started; its routine handle follows through
    // Claim once the start returns.
    std::uint32_t Reserve();
    // Names the routine of the motion last reserved (a none handle: none was reserved).
    void Claim(platform::RoutineHandle routine);
    // The motion makes its later steps here from the frame after this one.
    void Join(std::uint32_t id, const BatchedMotion& motion, std::function<void()> onComplete,
              VexmorOperation::EaseMethod ease);
    // Its routine's frame is going: it makes no more steps, and the id is free again.
    void Leave(std::uint32_t id);

    // One frame's steps, for the host `host` (named in error lines).
    void Step(const platform::GameCodeTarget* host);
    bool Empty() const { return m_liveCount == 0; }

private:
    // What only the full step and the bookkeeping read.
    struct Cold {
        std::function<void()> onComplete;
        // The easing called straight when it is a plain function; else the kept EaseMethod.
        float (*plain)(float) = nullptr;
        VexmorOperation::EaseMethod ease;
        std::uint32_t id = 0;
    };

    struct IdSlot {
        std::uint32_t position = 0; // in the arrays, while joined
        platform::RoutineHandle routine;
        bool joined = false;
        bool inUse = false;
        std::uint32_t nextFree = kNoId;
    };

    // The step of the motion at `index` in full: the end, a missing node, a curve called through
    // its pointer, a world position. It may run game code, which may grow the arrays.
    void StepOne(std::size_t index, float step, const platform::GameCodeTarget* host);
    // The eased value of t for the motion at `index`, as FrameEase gives it (action_routine.h).
    float Eased(std::size_t index, float t);
    // Ends the motion at `index`: no more steps, its routine stopped.
    void End(std::size_t index);
    void Compact();

    // By position, in the order the motions joined.
    std::vector<BatchedLane> m_lanes;
    std::vector<BatchedTag> m_tags;
    // Motions join at the end, so the ones that joined during frame m_freshFrame (and make their
    // first batched step the frame after) are those from m_freshFrom on.
    std::uint64_t m_freshFrame = ~std::uint64_t{0};
    std::size_t m_freshFrom = 0;
    std::vector<Cold> m_cold;
    std::vector<IdSlot> m_ids;
    std::uint32_t m_freeIds = kNoId;
    std::uint32_t m_lastReserved = kNoId;
    std::size_t m_liveCount = 0;
    bool m_anyEnded = false;
    bool m_stepping = false;
};

} // namespace VexmorLibrary::Core::Actions::detail
