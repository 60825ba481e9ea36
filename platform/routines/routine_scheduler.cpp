// RoutineScheduler: an owned slot table (generations, one list per owner), plain lists for frame
// waits and heaps for seconds waits. See routine_scheduler.h for the timing rules.
#include "platform/routines/routine_scheduler.h"

#include "platform/log/log.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>

namespace platform {

namespace {

// Heap order for std::push_heap and friends: the earliest due (then the earliest begun) on top.
struct DueLater {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        return a.due > b.due || (a.due == b.due && a.sequence > b.sequence);
    }
};

struct BySequence {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        return a.sequence < b.sequence;
    }
};

std::string Describe(const GameCodeTarget* owner) {
    return owner != nullptr ? owner->DescribeForLog() : std::string("no owner");
}

} // namespace

RoutineScheduler::RoutineScheduler(const FrameClock& clock) : m_clock(clock) {}

RoutineScheduler::~RoutineScheduler() {
    // Destroying a frame runs the destructors of the routine's locals, which are game code and may
    // call back in: every routine is made stale before the first frame goes.
    m_closing = true;
    m_slots.UnlinkEverything();
    std::vector<TimedRoutine::Handle> frames;
    for (std::uint32_t index = 0; index < m_slots.Size(); ++index) {
        Slot& slot = m_slots[index];
        if (slot.routine) {
            frames.push_back(slot.routine);
            slot.routine = {};
        }
    }
    for (TimedRoutine::Handle frame : frames) {
        frame.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(const GameCodeTarget* owner, TimedRoutine routine) {
    if (routine.IsEmpty()) {
        Log::Error("A routine of " + Describe(owner) +
                   " was not started: it is empty (moved from or started already)");
        return {};
    }
    if (m_closing) {
        return {}; // the routine's frame is freed with `routine`
    }
    const std::uint32_t index = m_slots.Add(owner);
    Slot& slot = m_slots[index];
    slot.routine = routine.Release();
    slot.routine.promise().owner = owner;
    slot.timedWait = RoutineWait::None;

    const RoutineHandle handle{index, m_slots.Generation(index)};
    TimedRoutine::Handle frame = slot.routine;
    frame.promise().wait = RoutineWait::None;
    frame.resume();
    Settle(index, frame.promise().wait);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) {
        return;
    }
    const bool executing = IsExecuting(m_slots[handle.index]);
    Detach(handle.index);
    if (executing) {
        m_slots[handle.index].routine.promise().stopRequested = true;
    } else {
        Free(handle.index);
    }
}

void RoutineScheduler::StopAll(const GameCodeTarget* owner) {
    // Everything is unlinked before any frame is destroyed, so that destructors calling back in
    // see no half-stopped list. Slots to free are chained through their own links.
    std::uint32_t index = m_slots.UnlinkAll(owner);
    std::uint32_t toFree = kNone;
    while (index != kNone) {
        Slot& slot = m_slots[index];
        const std::uint32_t following = m_slots.Next(index);
        NoteStopped(slot);
        if (IsExecuting(slot)) {
            slot.routine.promise().stopRequested = true;
            m_slots.SetNext(index, kNone);
        } else {
            m_slots.SetNext(index, toFree);
            toFree = index;
        }
        index = following;
    }
    while (toFree != kNone) {
        const std::uint32_t following = m_slots.Next(toFree);
        Free(toFree);
        toFree = following;
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return m_slots.IsCurrent(handle.index, handle.generation) && m_slots[handle.index].routine;
}

std::size_t RoutineScheduler::LiveCount(const GameCodeTarget* owner) const {
    return m_slots.Count(owner);
}

template <RoutineWait PassWait>
void RoutineScheduler::ResumeAll(std::vector<Waiter>& passList) {
    NoteFrameForSequences();
    // The hot path. A routine that waits again for what this pass resumes keeps its entry, moved
    // down in place: no push, no call, and the only memory touched besides the entry is the slot's
    // generation (a dense array) and the coroutine frame, which the entry names itself. Everything
    // else goes through Settle. Routines started during the pass may grow m_slots, never
    // m_resuming.
    Waiter* read = m_resuming.data();
    Waiter* const end = read + m_resuming.size();
    Waiter* write = read;
    for (; read != end; ++read) {
        const Waiter waiter = *read;
        if (!m_slots.IsCurrentUnchecked(waiter.index, waiter.generation)) {
            continue; // stopped since it began waiting
        }
        TimedRoutine::Handle routine = waiter.routine;
        TimedRoutine::promise_type& promise = routine.promise();
        promise.wait = RoutineWait::None;
        routine.resume();
        // The frame is still alive here even if the routine stopped itself: Settle frees it.
        const RoutineWait wait = promise.wait;
        if (wait == PassWait && !promise.stopRequested) {
            // In the common case nothing was dropped before it and only the sequence changes.
            if (write != read) {
                write->routine = routine;
                write->index = waiter.index;
                write->generation = waiter.generation;
            }
            write->sequence = m_nextSequence++;
            ++write;
        } else {
            Settle(waiter.index, wait);
        }
    }
    m_resuming.erase(m_resuming.begin() + (write - m_resuming.data()), m_resuming.end());

    // passList holds the waits begun otherwise since the pass began: by routines it started, or
    // earlier in the frame. Both lists rise in sequence.
    if (passList.empty()) {
        passList.swap(m_resuming);
    } else {
        MergeInto(passList, m_resuming);
    }
    m_resuming.clear();
}

void RoutineScheduler::ResumeFrameWaits() {
    if (!EnterPass("ResumeFrameWaits")) {
        return;
    }
    const std::uint64_t cutoff = CurrentFrameCutoff();

    m_resuming.swap(m_nextFrame);
    // Sequences rise along the list, so the waits begun earlier in this frame form its tail: they
    // stay for the next frame.
    std::size_t dueCount = m_resuming.size();
    while (dueCount > 0 && m_resuming[dueCount - 1].sequence >= cutoff) {
        --dueCount;
    }
    if (dueCount < m_resuming.size()) {
        const auto firstKept = m_resuming.begin() + static_cast<std::ptrdiff_t>(dueCount);
        m_nextFrame.insert(m_nextFrame.end(), firstKept, m_resuming.end());
        m_resuming.erase(firstKept, m_resuming.end());
    }

    m_dueTimed.clear();
    CollectDue(m_gameTimed, m_clock.gameTime, cutoff);
    CollectDue(m_realTimed, m_clock.realTime, cutoff);
    if (!m_dueTimed.empty()) {
        std::sort(m_dueTimed.begin(), m_dueTimed.end(), BySequence{});
        MergeInto(m_resuming, m_dueTimed);
    }

    ResumeAll<RoutineWait::NextFrame>(m_nextFrame);
    m_inPass = false;
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (!EnterPass("ResumeEndOfFrame")) {
        return;
    }
    // Waits begun during this pass go to the emptied list: they end at the next frame's step 9.
    m_resuming.swap(m_endOfFrame);
    ResumeAll<RoutineWait::EndOfFrame>(m_endOfFrame);
    m_inPass = false;
}

bool RoutineScheduler::EnterPass(const char* name) {
    if (m_inPass) {
        Log::Error(std::string("RoutineScheduler::") + name +
                   " was called while a pass was running; the call was ignored");
        return false;
    }
    m_inPass = true;
    return true;
}

void RoutineScheduler::MergeInto(std::vector<Waiter>& target, const std::vector<Waiter>& other) {
    m_merged.clear();
    std::merge(target.begin(), target.end(), other.begin(), other.end(),
               std::back_inserter(m_merged), BySequence{});
    target.swap(m_merged);
}

void RoutineScheduler::Settle(std::uint32_t index, RoutineWait wait) {
    Slot& slot = m_slots[index];
    if (slot.routine.promise().stopRequested) {
        Free(index);
        return;
    }
    if (wait == RoutineWait::Finished) {
        Detach(index);
        Free(index);
        return;
    }
    const std::uint64_t sequence = NextSequence();
    const std::uint32_t generation = m_slots.Generation(index);
    switch (wait) {
    case RoutineWait::EndOfFrame:
        m_endOfFrame.emplace_back(slot.routine, index, generation, sequence);
        return;
    case RoutineWait::GameSeconds:
    case RoutineWait::RealSeconds: {
        float seconds = slot.routine.promise().seconds;
        if (std::isnan(seconds)) {
            Log::Error("A routine of " + Describe(slot.routine.promise().owner) +
                       " waited NaN seconds; it waits one frame instead");
            seconds = 0.0f;
        }
        const bool game = wait == RoutineWait::GameSeconds;
        const double now = game ? m_clock.gameTime : m_clock.realTime;
        slot.timedWait = wait;
        PushTimed(game ? m_gameTimed : m_realTimed, now + static_cast<double>(seconds),
                  Waiter(slot.routine, index, generation, sequence));
        return;
    }
    case RoutineWait::NextFrame:
    case RoutineWait::None:
    case RoutineWait::Finished:
        break;
    }
    // NextFrame; None is not reached, since every suspension of a routine body sets its wait.
    m_nextFrame.emplace_back(slot.routine, index, generation, sequence);
}

void RoutineScheduler::PushTimed(TimedQueue& queue, double due, const Waiter& waiter) {
    CompactIfMostlyStale(queue);
    queue.heap.push_back({due, waiter.sequence, waiter.index, waiter.generation});
    std::push_heap(queue.heap.begin(), queue.heap.end(), DueLater{});
}

void RoutineScheduler::CollectDue(TimedQueue& queue, double now, std::uint64_t cutoff) {
    std::vector<TimedWaiter>& heap = queue.heap;
    m_heldBack.clear();
    while (!heap.empty() && heap.front().due <= now) {
        std::pop_heap(heap.begin(), heap.end(), DueLater{});
        const TimedWaiter top = heap.back();
        heap.pop_back();
        if (!m_slots.IsCurrentUnchecked(top.index, top.generation)) {
            --queue.staleCount;
        } else if (top.sequence >= cutoff) {
            m_heldBack.push_back(top); // begun this frame: a later frame at the earliest
        } else {
            Slot& slot = m_slots[top.index];
            slot.timedWait = RoutineWait::None; // no longer in the heap
            m_dueTimed.emplace_back(slot.routine, top.index, top.generation, top.sequence);
        }
    }
    for (const TimedWaiter& held : m_heldBack) {
        heap.push_back(held);
        std::push_heap(heap.begin(), heap.end(), DueLater{});
    }
}

void RoutineScheduler::CompactIfMostlyStale(TimedQueue& queue) {
    // Long waits of stopped routines would otherwise stay until their due time.
    if (queue.staleCount < 64 || queue.staleCount * 2 < queue.heap.size()) {
        return;
    }
    std::erase_if(queue.heap, [this](const TimedWaiter& waiter) {
        return !m_slots.IsCurrentUnchecked(waiter.index, waiter.generation);
    });
    std::make_heap(queue.heap.begin(), queue.heap.end(), DueLater{});
    queue.staleCount = 0;
}

void RoutineScheduler::NoteStopped(Slot& slot) {
    if (slot.timedWait == RoutineWait::GameSeconds) {
        ++m_gameTimed.staleCount;
    } else if (slot.timedWait == RoutineWait::RealSeconds) {
        ++m_realTimed.staleCount;
    }
    slot.timedWait = RoutineWait::None;
}

void RoutineScheduler::Detach(std::uint32_t index) {
    m_slots.Unlink(index);
    NoteStopped(m_slots[index]);
}

void RoutineScheduler::Free(std::uint32_t index) {
    Slot& slot = m_slots[index];
    TimedRoutine::Handle routine = slot.routine;
    slot.routine = {};
    m_slots.Recycle(index);
    routine.destroy(); // last: may run game code that calls back in
}

void RoutineScheduler::NoteFrameForSequences() {
    if (m_clock.frame != m_sequenceFrame) {
        m_sequenceFrame = m_clock.frame;
        m_firstSequenceOfFrame = m_nextSequence;
    }
}

std::uint64_t RoutineScheduler::NextSequence() {
    NoteFrameForSequences();
    return m_nextSequence++;
}

std::uint64_t RoutineScheduler::CurrentFrameCutoff() const {
    return m_sequenceFrame == m_clock.frame ? m_firstSequenceOfFrame : m_nextSequence;
}

} // namespace platform
