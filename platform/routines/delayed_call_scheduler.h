// DelayedCallScheduler: calls of a script's methods by name, after a delay in game time.
//
// The script layer resolves the method name to a callable (through the script's own list of
// methods that may be called by name) and schedules it here; the frame loop runs what is due at
// step 6 with RunDue(). A call runs when the game time has reached the time it was scheduled at
// plus its delay, in due order, ties in the order they were scheduled. A delay of zero or less runs
// at the next RunDue; a call scheduled while RunDue runs (by a delayed call) waits for a later one.
// The pass begins when RunDue is called: a call scheduled earlier in the frame, even by a routine
// resumed earlier in step 6, counts as scheduled before it.
//
// Pending calls are keyed by owner and method name for cancelling: Cancel(owner, name) when a
// script asks, CancelAll(owner) when the script is destroyed. Deactivating a node cancels nothing.
// Each call runs through the game-code boundary, so an exception in one is logged and the others
// still run.
//
// Reads the frame clock through the reference it was given. Not thread-safe.
#pragma once

#include "platform/core/game_code_boundary.h"
#include "platform/routines/frame_clock.h"
#include "platform/routines/owned_slot_table.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DelayedCallScheduler {
public:
    using Call = std::function<void()>;

    explicit DelayedCallScheduler(const FrameClock& clock);
    DelayedCallScheduler(const DelayedCallScheduler&) = delete;
    DelayedCallScheduler& operator=(const DelayedCallScheduler&) = delete;

    // Schedules `call` as `methodName` of `owner`. An empty call is how the script layer reports a
    // name the script does not list: the error is logged here, naming the method and the owner,
    // and nothing is scheduled. A NaN delay is refused the same way. Returns whether it was
    // scheduled.
    bool Schedule(const GameCodeTarget* owner, std::string_view methodName, float delaySeconds,
                  Call call);

    // Cancels every pending call of that name on that owner; returns how many.
    std::size_t Cancel(const GameCodeTarget* owner, std::string_view methodName);
    // Cancels every pending call of the owner; returns how many.
    std::size_t CancelAll(const GameCodeTarget* owner);

    bool IsPending(const GameCodeTarget* owner, std::string_view methodName) const;
    std::size_t PendingCount() const { return m_records.LiveCount(); }

    // Step 6 of the frame: runs the calls that are due.
    void RunDue();

private:
    // What the slot table keeps per pending call; its generation and owner list are the table's.
    struct Record {
        Call call;
        // "delayed call <name>": what the boundary names in an error line; the name is its tail.
        std::string label;

        std::string_view Name() const;
    };
    using Records = OwnedSlotTable<Record>;
    static constexpr std::uint32_t kNone = Records::kNone;

    struct Due {
        double time;
        std::uint64_t sequence;
        std::uint32_t index;
        std::uint32_t generation;
    };

    template <class Matches>
    std::size_t CancelWhere(const GameCodeTarget* owner, Matches matches);
    // Unlinks and frees the record. `stillInHeap`: its heap entry stays behind, stale.
    void Release(std::uint32_t index, bool stillInHeap);
    void CompactIfMostlyStale();

    const FrameClock& m_clock;
    Records m_records;

    // A min-heap on (time, sequence); entries of cancelled calls stay until popped or compacted.
    std::vector<Due> m_heap;
    std::size_t m_staleCount = 0;
    std::vector<Due> m_heldBack;

    std::uint64_t m_nextSequence = 0;
    bool m_inPass = false;
};

} // namespace platform
