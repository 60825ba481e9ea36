// OwnedSlotTable: numbered slots with generations, each slot on the list of the owner it was added
// for. Both deferred-work schedulers keep their pending work in one: a slot's index and generation
// name the work from outside (a handle, a queue entry), the owner's list finds all of an owner's
// work in time proportional to it, and freed slots are reused without moving the others.
//
// A slot lives in three steps: Add (linked first in its owner's list, generation current), Unlink
// (out of the list, generation stale: every name of it reads as gone, but the slot is not reused
// yet, so its payload can still be read or handed back) and Recycle (on the free list). Between
// Unlink and Recycle the slot's `next` link is the caller's, to chain such slots without a buffer.
//
// Generations sit in their own dense array: the check that a queued name is still current touches
// nothing else. The owner lists are keyed by owner in a hash map, used only when work is added or
// an owner's work is looked up, never per queued entry. Not thread-safe.
#pragma once

#include "platform/core/game_code_boundary.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform {

template <class Payload>
class OwnedSlotTable {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // A free slot (or a new one), first in the owner's list. Its payload is as its last use left
    // it: the caller sets what it needs.
    std::uint32_t Add(const GameCodeTarget* owner) {
        const std::uint32_t index = Allocate();
        OwnerList& list = m_owners.try_emplace(owner).first->second;
        list.owner = owner;
        Links& links = m_links[index];
        links.list = &list;
        links.prev = kNone;
        links.next = list.head;
        if (list.head != kNone) {
            m_links[list.head].prev = index;
        }
        list.head = index;
        ++list.count;
        ++m_liveCount;
        return index;
    }

    // Takes the slot out of its owner's list and makes its generation stale.
    void Unlink(std::uint32_t index) {
        Links& links = m_links[index];
        OwnerList* list = links.list;
        if (links.prev != kNone) {
            m_links[links.prev].next = links.next;
        } else {
            list->head = links.next;
        }
        if (links.next != kNone) {
            m_links[links.next].prev = links.prev;
        }
        links.prev = kNone;
        links.next = kNone;
        MakeStale(index);
        if (--list->count == 0) {
            m_owners.erase(list->owner);
        }
    }

    // Unlinks every slot of the owner at once and returns the first of them; the rest follow
    // through Next, in list order, until the caller reuses the links.
    std::uint32_t UnlinkAll(const GameCodeTarget* owner) {
        const auto found = m_owners.find(owner);
        if (found == m_owners.end()) {
            return kNone;
        }
        const std::uint32_t head = found->second.head;
        m_owners.erase(found);
        for (std::uint32_t index = head; index != kNone; index = m_links[index].next) {
            m_links[index].prev = kNone;
            MakeStale(index);
        }
        return head;
    }

    // Puts an unlinked slot on the free list.
    void Recycle(std::uint32_t index) {
        m_links[index].next = m_freeHead;
        m_freeHead = index;
    }

    // Makes every slot stale and forgets every owner, keeping the payloads for the caller to
    // release: for a table being torn down.
    void UnlinkEverything() {
        for (std::uint32_t index = 0; index < m_links.size(); ++index) {
            if (m_links[index].list != nullptr) {
                MakeStale(index);
            }
        }
        m_owners.clear();
    }

    Payload& operator[](std::uint32_t index) { return m_payloads[index]; }
    const Payload& operator[](std::uint32_t index) const { return m_payloads[index]; }
    std::uint32_t Size() const { return static_cast<std::uint32_t>(m_payloads.size()); }

    std::uint32_t Generation(std::uint32_t index) const { return m_generations[index]; }
    // Whether (index, generation) still names a live slot. Indexes outside the table never do.
    bool IsCurrent(std::uint32_t index, std::uint32_t generation) const {
        return index < m_generations.size() && m_generations[index] == generation &&
               m_links[index].list != nullptr;
    }
    // The same, for names the table gave out itself (queue entries): no bounds check, and only the
    // dense generation array is read.
    bool IsCurrentUnchecked(std::uint32_t index, std::uint32_t generation) const {
        return m_generations[index] == generation;
    }

    // The owner of a live slot; null once it is unlinked (or when it was added for none).
    const GameCodeTarget* Owner(std::uint32_t index) const {
        const OwnerList* list = m_links[index].list;
        return list != nullptr ? list->owner : nullptr;
    }

    std::uint32_t First(const GameCodeTarget* owner) const {
        const auto found = m_owners.find(owner);
        return found != m_owners.end() ? found->second.head : kNone;
    }
    std::uint32_t Next(std::uint32_t index) const { return m_links[index].next; }
    // For slots between Unlink and Recycle only.
    void SetNext(std::uint32_t index, std::uint32_t next) { m_links[index].next = next; }

    std::size_t Count(const GameCodeTarget* owner) const {
        const auto found = m_owners.find(owner);
        return found != m_owners.end() ? found->second.count : 0;
    }
    std::size_t LiveCount() const { return m_liveCount; }

private:
    struct OwnerList {
        const GameCodeTarget* owner = nullptr;
        std::uint32_t head = kNone;
        std::uint32_t count = 0;
    };

    struct Links {
        // Stable: unordered_map nodes do not move. Null once the slot is unlinked.
        OwnerList* list = nullptr;
        std::uint32_t prev = kNone;
        // The next slot of the owner's list while linked; the next free slot once recycled.
        std::uint32_t next = kNone;
    };

    void MakeStale(std::uint32_t index) {
        ++m_generations[index];
        m_links[index].list = nullptr;
        --m_liveCount;
    }

    std::uint32_t Allocate() {
        if (m_freeHead != kNone) {
            const std::uint32_t index = m_freeHead;
            m_freeHead = m_links[index].next;
            return index;
        }
        m_payloads.emplace_back();
        m_generations.push_back(0);
        m_links.emplace_back();
        return static_cast<std::uint32_t>(m_payloads.size() - 1);
    }

    std::vector<Payload> m_payloads;
    std::vector<std::uint32_t> m_generations;
    std::vector<Links> m_links;
    std::uint32_t m_freeHead = kNone;
    std::size_t m_liveCount = 0;
    std::unordered_map<const GameCodeTarget*, OwnerList> m_owners;
};

} // namespace platform
