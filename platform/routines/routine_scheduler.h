// RoutineScheduler: starts TimedRoutines, keeps them while they wait, and resumes them at the two
// points of the frame where the frame loop calls it.
//
//   step 6  ResumeFrameWaits()   next-frame waits, game-seconds and real-seconds waits
//   step 9  ResumeEndOfFrame()   end-of-frame waits
//
// Every wait lasts into a later pass: a next-frame or seconds wait never ends in the frame it began
// (a wait of zero seconds or less included), and an end-of-frame wait begun during step 9 ends at
// the next frame's step 9. The routines a pass resumes run in the order they began waiting.
//
// Routines belong to an owner (the script that started them, or null). StopAll(owner) is what the
// engine calls when that script's node is deactivated or destroyed; its routines never resume
// again. A routine may stop itself or start others while it runs. An exception escaping a routine
// is reported through the game-code boundary and ends that routine only.
//
// The scheduler reads the frame clock through the reference it was given and never writes it. It
// owns the coroutine frames it holds and destroys them when it is destroyed. It is not thread-safe.
#pragma once

#include "platform/core/game_code_boundary.h"
#include "platform/routines/frame_clock.h"
#include "platform/routines/owned_slot_table.h"
#include "platform/routines/timed_routine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Names a started routine. Stays harmless once the routine has ended: IsRunning says false and
// Stop does nothing, even after its slot has been reused.
struct RoutineHandle {
    static constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;

    std::uint32_t index = kNoIndex;
    std::uint32_t generation = 0;

    bool IsNone() const { return index == kNoIndex; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameClock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. Returns a none handle (and logs an error) for
    // an empty routine; a routine that ends in that first run returns a handle that is no longer
    // running.
    RoutineHandle Start(const GameCodeTarget* owner, TimedRoutine routine);

    // Ends the routine: it never resumes. From inside the routine itself it ends at its next
    // suspension instead, since its frame cannot be destroyed while it executes.
    void Stop(RoutineHandle handle);
    // Stop for every routine of the owner, in time proportional to that owner's routines.
    void StopAll(const GameCodeTarget* owner);

    bool IsRunning(RoutineHandle handle) const;
    std::size_t LiveCount() const { return m_slots.LiveCount(); }
    std::size_t LiveCount(const GameCodeTarget* owner) const;

    // Step 6 of the frame.
    void ResumeFrameWaits();
    // Step 9 of the frame.
    void ResumeEndOfFrame();

private:
    // What the slot table keeps per routine; its generation and owner list are the table's.
    struct Slot {
        TimedRoutine::Handle routine;
        // GameSeconds or RealSeconds while an entry for it sits in that heap; None otherwise.
        RoutineWait timedWait = RoutineWait::None;
    };
    using Slots = OwnedSlotTable<Slot>;
    static constexpr std::uint32_t kNone = Slots::kNone;

    // A routine waiting in a list; `sequence` orders waits by when they began. The frame travels
    // with the entry, so that a resume reads the entry, the slot's generation and the frame only.
    struct Waiter {
        // Built in place: a Waiter assembled on the stack and copied as a whole costs a stalled
        // store-to-load forward on every resume.
        Waiter(TimedRoutine::Handle r, std::uint32_t i, std::uint32_t g, std::uint64_t s)
            : routine(r), index(i), generation(g), sequence(s) {}
        TimedRoutine::Handle routine;
        std::uint32_t index;
        std::uint32_t generation;
        std::uint64_t sequence;
    };

    struct TimedWaiter {
        double due;
        std::uint64_t sequence;
        std::uint32_t index;
        std::uint32_t generation;
    };

    // A min-heap on (due, sequence). Entries of stopped routines stay until popped or compacted.
    struct TimedQueue {
        std::vector<TimedWaiter> heap;
        std::size_t staleCount = 0;
    };

    // Resumes m_resuming in order. Routines waiting again for PassWait join `passList`, which
    // the pass's own re-waits are merged into at its end.
    template <RoutineWait PassWait>
    void ResumeAll(std::vector<Waiter>& passList);
    void MergeInto(std::vector<Waiter>& target, const std::vector<Waiter>& other);
    // After a suspension: frees a stopped or ended routine, or queues its next wait.
    void Settle(std::uint32_t index, RoutineWait wait);
    void PushTimed(TimedQueue& queue, double due, const Waiter& waiter);
    void CollectDue(TimedQueue& queue, double now, std::uint64_t cutoff);
    void CompactIfMostlyStale(TimedQueue& queue);
    // Makes the routine no longer live (handles go stale, owner list unlinked) without touching
    // its frame; Free then destroys the frame and recycles the slot.
    void Detach(std::uint32_t index);
    // What every stopped routine needs besides leaving its owner's list.
    void NoteStopped(Slot& slot);
    void Free(std::uint32_t index);
    // Whether the routine in the slot is executing now (perhaps with a routine it started on top).
    bool IsExecuting(const Slot& slot) const {
        return slot.routine.promise().wait == RoutineWait::None;
    }
    std::uint64_t NextSequence();
    // Within a pass the frame cannot change: sequences are then taken without NextSequence.
    void NoteFrameForSequences();
    // Waits that began at or after this sequence began in the current frame.
    std::uint64_t CurrentFrameCutoff() const;
    bool EnterPass(const char* name);

    const FrameClock& m_clock;
    Slots m_slots;

    std::vector<Waiter> m_nextFrame;
    std::vector<Waiter> m_endOfFrame;
    TimedQueue m_gameTimed;
    TimedQueue m_realTimed;

    // Kept between passes so that a pass allocates nothing once warm.
    std::vector<Waiter> m_resuming;
    std::vector<Waiter> m_dueTimed;
    std::vector<Waiter> m_merged;
    std::vector<TimedWaiter> m_heldBack;

    std::uint64_t m_nextSequence = 0;
    std::uint64_t m_sequenceFrame = ~std::uint64_t{0};
    std::uint64_t m_firstSequenceOfFrame = 0;
    bool m_inPass = false;
    bool m_closing = false;
};

} // namespace platform
