// DelayedCallScheduler: an owned slot table of records (generations, one list per owner for
// cancelling), a heap on due time for running. See delayed_call_scheduler.h for the timing rules.
#include "platform/routines/delayed_call_scheduler.h"

#include "platform/log/log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

constexpr std::string_view kLabelPrefix = "delayed call ";

struct DueLater {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        return a.time > b.time || (a.time == b.time && a.sequence > b.sequence);
    }
};

std::string Describe(const GameCodeTarget* owner) {
    return owner != nullptr ? owner->DescribeForLog() : std::string("no owner");
}

} // namespace

std::string_view DelayedCallScheduler::Record::Name() const {
    return std::string_view(label).substr(kLabelPrefix.size());
}

DelayedCallScheduler::DelayedCallScheduler(const FrameClock& clock) : m_clock(clock) {}

bool DelayedCallScheduler::Schedule(const GameCodeTarget* owner, std::string_view methodName,
                                    float delaySeconds, Call call) {
    if (!call) {
        Log::Error("Delayed call '" + std::string(methodName) + "' on " + Describe(owner) +
                   " was not scheduled: no method of that name can be called by name");
        return false;
    }
    if (std::isnan(delaySeconds)) {
        Log::Error("Delayed call '" + std::string(methodName) + "' on " + Describe(owner) +
                   " was not scheduled: its delay is not a number");
        return false;
    }

    const std::uint32_t index = m_records.Add(owner);
    Record& record = m_records[index];
    record.call = std::move(call);
    record.label.assign(kLabelPrefix);
    record.label.append(methodName);

    CompactIfMostlyStale();
    m_heap.push_back({m_clock.gameTime + static_cast<double>(delaySeconds), m_nextSequence++, index,
                      m_records.Generation(index)});
    std::push_heap(m_heap.begin(), m_heap.end(), DueLater{});
    return true;
}

std::size_t DelayedCallScheduler::Cancel(const GameCodeTarget* owner, std::string_view methodName) {
    return CancelWhere(owner,
                       [methodName](const Record& record) { return record.Name() == methodName; });
}

std::size_t DelayedCallScheduler::CancelAll(const GameCodeTarget* owner) {
    return CancelWhere(owner, [](const Record&) { return true; });
}

template <class Matches>
std::size_t DelayedCallScheduler::CancelWhere(const GameCodeTarget* owner, Matches matches) {
    // The cancelled calls are destroyed only after the walk: their captures are game code and may
    // call back in. The following record is read before a record is released.
    std::vector<Call> dropped;
    std::uint32_t index = m_records.First(owner);
    while (index != kNone) {
        const std::uint32_t following = m_records.Next(index);
        if (matches(m_records[index])) {
            dropped.push_back(std::move(m_records[index].call));
            Release(index, true);
        }
        index = following;
    }
    return dropped.size();
}

bool DelayedCallScheduler::IsPending(const GameCodeTarget* owner,
                                     std::string_view methodName) const {
    for (std::uint32_t index = m_records.First(owner); index != kNone;
         index = m_records.Next(index)) {
        if (m_records[index].Name() == methodName) {
            return true;
        }
    }
    return false;
}

void DelayedCallScheduler::RunDue() {
    if (m_inPass) {
        Log::Error("DelayedCallScheduler::RunDue was called from inside a delayed call; the call "
                   "was ignored");
        return;
    }
    m_inPass = true;
    const std::uint64_t cutoff =
        m_nextSequence; // calls scheduled from here on wait for a later pass
    const double now = m_clock.gameTime;
    m_heldBack.clear();
    while (!m_heap.empty() && m_heap.front().time <= now) {
        std::pop_heap(m_heap.begin(), m_heap.end(), DueLater{});
        const Due due = m_heap.back();
        m_heap.pop_back();
        if (!m_records.IsCurrentUnchecked(due.index, due.generation)) {
            --m_staleCount;
            continue;
        }
        if (due.sequence >= cutoff) {
            m_heldBack.push_back(due);
            continue;
        }
        // Taken out before it runs, so that the call sees itself as no longer pending and may
        // schedule its own name again.
        Record& record = m_records[due.index];
        const Call call = std::move(record.call);
        const std::string label = std::move(record.label);
        const GameCodeTarget* owner = m_records.Owner(due.index);
        Release(due.index, false);
        GuardedCall(label, owner, call);
    }
    for (const Due& held : m_heldBack) {
        m_heap.push_back(held);
        std::push_heap(m_heap.begin(), m_heap.end(), DueLater{});
    }
    m_inPass = false;
}

void DelayedCallScheduler::Release(std::uint32_t index, bool stillInHeap) {
    Record& record = m_records[index];
    record.call = nullptr;
    record.label.clear();
    m_records.Unlink(index);
    m_records.Recycle(index);
    if (stillInHeap) {
        ++m_staleCount;
    }
}

void DelayedCallScheduler::CompactIfMostlyStale() {
    // Cancelled long delays would otherwise stay in the heap until their due time.
    if (m_staleCount < 64 || m_staleCount * 2 < m_heap.size()) {
        return;
    }
    std::erase_if(m_heap, [this](const Due& due) {
        return !m_records.IsCurrentUnchecked(due.index, due.generation);
    });
    std::make_heap(m_heap.begin(), m_heap.end(), DueLater{});
    m_staleCount = 0;
}

} // namespace platform
