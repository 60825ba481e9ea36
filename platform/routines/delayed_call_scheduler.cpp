// DelayedCallScheduler: records with generations, one list per owner for cancelling, a heap on due
// time for running. See delayed_call_scheduler.h for the timing rules.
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

    const std::uint32_t index = AllocateRecord();
    OwnerCalls& calls = m_owners.try_emplace(owner).first->second;
    calls.owner = owner;

    Record& record = m_records[index];
    record.call = std::move(call);
    record.label.assign(kLabelPrefix);
    record.label.append(methodName);
    record.owner = owner;
    record.ownerCalls = &calls;
    record.prev = kNone;
    record.next = calls.head;
    if (calls.head != kNone) {
        m_records[calls.head].prev = index;
    }
    calls.head = index;
    ++calls.count;
    ++m_pendingCount;

    CompactIfMostlyStale();
    m_heap.push_back({m_clock.gameTime + static_cast<double>(delaySeconds), m_nextSequence++, index,
                      record.generation});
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
    const auto found = m_owners.find(owner);
    if (found == m_owners.end()) {
        return 0;
    }
    // The cancelled calls are destroyed only after the walk: their captures are game code and may
    // call back in. The owner's entry may be erased by the last Release, so it is read up front.
    std::vector<Call> dropped;
    const std::uint32_t total = found->second.count;
    std::uint32_t index = found->second.head;
    for (std::uint32_t seen = 0; seen < total; ++seen) {
        const std::uint32_t following = m_records[index].next;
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
    const auto found = m_owners.find(owner);
    if (found == m_owners.end()) {
        return false;
    }
    for (std::uint32_t index = found->second.head; index != kNone; index = m_records[index].next) {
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
        Record& record = m_records[due.index];
        if (record.generation != due.generation) {
            --m_staleCount;
            continue;
        }
        if (due.sequence >= cutoff) {
            m_heldBack.push_back(due);
            continue;
        }
        // Taken out before it runs, so that the call sees itself as no longer pending and may
        // schedule its own name again.
        const Call call = std::move(record.call);
        const std::string label = std::move(record.label);
        const GameCodeTarget* owner = record.owner;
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
    OwnerCalls* calls = record.ownerCalls;
    if (record.prev != kNone) {
        m_records[record.prev].next = record.next;
    } else {
        calls->head = record.next;
    }
    if (record.next != kNone) {
        m_records[record.next].prev = record.prev;
    }
    ++record.generation;
    record.call = nullptr;
    record.label.clear();
    record.owner = nullptr;
    record.ownerCalls = nullptr;
    record.prev = kNone;
    record.next = m_freeHead;
    m_freeHead = index;
    --m_pendingCount;
    if (stillInHeap) {
        ++m_staleCount;
    }
    if (--calls->count == 0) {
        m_owners.erase(calls->owner);
    }
}

void DelayedCallScheduler::CompactIfMostlyStale() {
    // Cancelled long delays would otherwise stay in the heap until their due time.
    if (m_staleCount < 64 || m_staleCount * 2 < m_heap.size()) {
        return;
    }
    std::erase_if(m_heap, [this](const Due& due) {
        return m_records[due.index].generation != due.generation;
    });
    std::make_heap(m_heap.begin(), m_heap.end(), DueLater{});
    m_staleCount = 0;
}

std::uint32_t DelayedCallScheduler::AllocateRecord() {
    if (m_freeHead != kNone) {
        const std::uint32_t index = m_freeHead;
        m_freeHead = m_records[index].next;
        return index;
    }
    m_records.emplace_back();
    return static_cast<std::uint32_t>(m_records.size() - 1);
}

} // namespace platform
