// Handles and the identity table: liveness after destroy, slot reuse, growth past many objects,
// destroying while iterating, and objects made and destroyed on another thread.
#include "platform/core/engine_object.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::EngineObject;
using platform::Handle;
using platform::MissingReferenceError;
using platform::detail::IdentityTable;

// Checks that a Handle finds its object while it lives and reads as none afterwards, even when the
// object's table slot has been given to another one. Thing is a minimal engine object whose
// Destroy marks it dead without freeing its memory, and Special adds a derived type for
// conversions. Most tests go through handles, while one drives IdentityTable directly to show the
// slot and generation pair underneath. The table is reached through static calls and shared by the
// whole process, so live counts are compared with a count taken at the start of the test.
class Thing : public EngineObject {
public:
    explicit Thing(int number = 0) : id(number) {}
    std::string DescribeObject() const override { return "Thing " + std::to_string(id); }
    void Destroy() { MarkDestroyed(); }
    int id;
};

class Special final : public Thing {
public:
    using Thing::Thing;
};

// Returns the text of the error that Require throws, or "no error" when the handle has a live
// target. The text tells a handle that was never set from one whose object is gone, although both
// read as none.
std::string MessageOf(const Handle<Thing>& handle) {
    try {
        handle.Require();
    } catch (const MissingReferenceError& e) {
        return e.what();
    }
    return "no error";
}

TEST(HandleTest, ReadsNoneOnceItsTargetIsDestroyedAndKeepsItsIdentity) {
    Handle<Thing> unset;
    EXPECT_FALSE(unset);
    EXPECT_EQ(unset.Identity(), nullptr);
    EXPECT_EQ(MessageOf(unset), "the reference is not set");

    auto thing = std::make_unique<Thing>(1);
    const Handle<Thing> handle(thing.get());
    const Handle<Thing> copy = handle;
    EXPECT_TRUE(thing->IsAlive());
    EXPECT_EQ(handle.Get(), thing.get());
    EXPECT_EQ(handle->id, 1);
    EXPECT_EQ(handle, copy);
    EXPECT_EQ(handle, thing.get());

    // Saved as a plain address, because the handle must still report it after its target is dead.
    const void* identity = thing.get();
    thing->Destroy(); // memory kept, as the engine keeps it until the end of a pass
    EXPECT_FALSE(thing->IsAlive());
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle, nullptr);
    // Equality follows what the handles read as, not the address they remember: one still has an
    // identity here and the other has a null one.
    EXPECT_EQ(handle, unset) << "two none handles compare equal";
    EXPECT_EQ(handle.Identity(), identity);
    EXPECT_EQ(MessageOf(handle), "the object this reference names was destroyed");
    // Access through the arrow throws on a dead target instead of reading memory that, in this
    // case, still exists.
    EXPECT_THROW((void)handle->id, MissingReferenceError);

    // A handle set to an object already destroyed names it and reads as none.
    const Handle<Thing> late(thing.get());
    EXPECT_FALSE(late);
    EXPECT_EQ(late.Identity(), identity);
    thing.reset(); // destroying twice (mark, then the destructor) is harmless
    EXPECT_FALSE(handle);
}

TEST(HandleTest, ConvertsToABaseAndResets) {
    auto special = std::make_unique<Special>(2);
    Handle<Special> derived(special.get());
    Handle<Thing> base = derived;
    // Two steps up, from Special to Thing to const EngineObject, each made from the previous
    // handle rather than from the object.
    Handle<const EngineObject> object = base;
    EXPECT_EQ(base.Get(), special.get());
    EXPECT_EQ(object.Get(), special.get());
    base.Reset();
    EXPECT_FALSE(base);
    EXPECT_EQ(base.Identity(), nullptr);
    // The base handle was reset, but object still names the target. Its liveness must therefore
    // follow the object itself, not the handle it was converted from.
    special->Destroy();
    EXPECT_FALSE(object);
    // Converting a none handle gives an unset one, as it always did.
    const Handle<Thing> converted = derived;
    EXPECT_EQ(converted.Identity(), nullptr);
}

TEST(IdentityTableTest, AGivenBackSlotIsTakenAgainUnderTheNextGeneration) {
    int dummy = 0;
    auto* fake = reinterpret_cast<EngineObject*>(&dummy); // never dereferenced by the table
    const IdentityTable::Taken first = IdentityTable::Take(fake);
    // A default handle has to read as none without any object behind it, so slot 0 must never be
    // handed out.
    EXPECT_NE(first.slot, 0u) << "slot 0 belongs to default handles";
    EXPECT_EQ(IdentityTable::ObjectAt(first.slot), fake);
    EXPECT_TRUE(IdentityTable::Give(first.slot, first.generation));
    EXPECT_EQ(IdentityTable::ObjectAt(first.slot), nullptr);
    // The first Give ended this generation, so a second one with the same pair has to be refused.
    // Otherwise one slot could be handed to two objects.
    EXPECT_FALSE(IdentityTable::Give(first.slot, first.generation)) << "given back once only";
    const IdentityTable::Taken second = IdentityTable::Take(fake);
    EXPECT_EQ(second.slot, first.slot);
    // The slot number is the same as before, so the generation is what separates old handles from
    // new ones.
    EXPECT_EQ(second.generation, first.generation + 1);
    EXPECT_EQ(IdentityTable::GenerationOf(first.slot), second.generation);
    // Leaves no entry behind that points at the local dummy.
    EXPECT_TRUE(IdentityTable::Give(second.slot, second.generation));
}

TEST(HandleTest, AnOldHandleReadsNoneAfterItsSlotWentToANewObject) {
    const std::size_t liveBefore = IdentityTable::LiveCount();
    auto old = std::make_unique<Thing>(1);
    const Handle<Thing> oldHandle(old.get());
    old.reset();
    // The slot just given back is the next one taken.
    auto fresh = std::make_unique<Thing>(2);
    const Handle<Thing> freshHandle(fresh.get());
    // One object was freed and one made, so the count is one above the start, not two.
    EXPECT_EQ(IdentityTable::LiveCount(), liveBefore + 1);
    EXPECT_FALSE(oldHandle);
    EXPECT_EQ(MessageOf(oldHandle), "the object this reference names was destroyed");
    EXPECT_EQ(freshHandle->id, 2);
    // Even if both handles share a slot, the old one reads as none and the new one has a target,
    // so they must differ.
    EXPECT_NE(oldHandle, freshHandle);
}

TEST(HandleTest, ManyObjectsKeepTheirHandlesThroughTheTablesGrowth) {
    constexpr int kCount = 100000;
    std::vector<std::unique_ptr<Thing>> things;
    std::vector<Handle<Thing>> handles;
    // Handles are taken while the table is still growing, so the early ones have to stay valid
    // through later growth.
    for (int i = 0; i < kCount; ++i) {
        things.push_back(std::make_unique<Thing>(i));
        handles.emplace_back(things.back().get());
    }
    // Frees the even numbers, which leaves holes throughout the table instead of one free block at
    // its end.
    for (int i = 0; i < kCount; i += 2) {
        things[static_cast<std::size_t>(i)].reset();
    }
    // New objects take the freed slots; none of them is seen through an old handle.
    std::vector<std::unique_ptr<Thing>> refill;
    for (int i = 0; i < kCount / 2; ++i) {
        // The id -1 matches no index, so an odd handle that reached a refill object would fail the
        // id check below.
        refill.push_back(std::make_unique<Thing>(-1));
    }
    int alive = 0;
    for (int i = 0; i < kCount; ++i) {
        const Thing* thing = handles[static_cast<std::size_t>(i)].Get();
        if (i % 2 == 0) {
            EXPECT_EQ(thing, nullptr) << i;
        } else {
            ASSERT_NE(thing, nullptr) << i;
            EXPECT_EQ(thing->id, i);
            ++alive;
        }
    }
    EXPECT_EQ(alive, kCount / 2);
}

TEST(HandleTest, ObjectsDestroyedAndCreatedWhileIteratingReadCorrectly) {
    std::vector<std::unique_ptr<Thing>> things;
    std::vector<Handle<Thing>> handles;
    for (int i = 0; i < 100; ++i) {
        things.push_back(std::make_unique<Thing>(i));
        handles.emplace_back(things.back().get());
    }
    std::vector<std::unique_ptr<Thing>> born;
    int visited = 0;
    for (std::size_t i = 0; i < handles.size(); ++i) {
        Thing* thing = handles[i].Get();
        if (thing == nullptr) {
            continue;
        }
        ++visited;
        // Each visit destroys the next object and makes one that may take its slot.
        if (i + 1 < things.size()) {
            // At i = 0 this destroys object 1, so i = 1 reads none and is skipped, then i = 2
            // destroys object 3, and so on. The 50 even objects are visited and survive.
            things[i + 1].reset();
            // Kept in born so the new object stays alive and holds its slot for the rest of the
            // loop.
            born.push_back(std::make_unique<Thing>(1000));
        }
    }
    EXPECT_EQ(visited, 50);
    for (std::size_t i = 0; i < handles.size(); ++i) {
        EXPECT_EQ(handles[i].Get() != nullptr, i % 2 == 0) << i;
    }
}

TEST(HandleTest, ObjectsMadeAndDestroyedOnAnotherThreadLeaveHandlesCorrect) {
    const std::size_t liveBefore = IdentityTable::LiveCount();
    std::vector<std::unique_ptr<Thing>> decoded;
    // The worker alone touches decoded until it is joined, and this thread alone touches mine.
    // What the two loops share is the identity table.
    std::thread worker([&decoded] {
        for (int i = 0; i < 20000; ++i) {
            auto temporary = std::make_unique<Thing>(i);
            // Keeps every fourth object, 5000 of 20000, and lets the others die at once, so slots
            // are taken and given back while the main thread takes its own.
            if (i % 4 == 0) {
                decoded.push_back(std::move(temporary));
            }
        }
    });
    std::vector<std::unique_ptr<Thing>> mine;
    std::vector<Handle<Thing>> handles;
    for (int i = 0; i < 20000; ++i) {
        mine.push_back(std::make_unique<Thing>(i));
        handles.emplace_back(mine.back().get());
        EXPECT_EQ(handles.back()->id, i);
    }
    // Joining comes before decoded is read and before the count is taken, since both would still
    // be changing otherwise.
    worker.join();
    for (const std::unique_ptr<Thing>& thing : decoded) {
        EXPECT_TRUE(Handle<Thing>(thing.get()));
    }
    for (std::size_t i = 0; i < handles.size(); ++i) {
        EXPECT_EQ(handles[i].Get(), mine[i].get());
    }
    // 20000 from this thread and 5000 kept by the worker: a slot lost or handed out twice during
    // the race would show in the sum.
    EXPECT_EQ(IdentityTable::LiveCount(), liveBefore + mine.size() + decoded.size());
    decoded.clear(); // destroyed on this thread, made on the other
    mine.clear();
    EXPECT_EQ(IdentityTable::LiveCount(), liveBefore);
    for (const Handle<Thing>& handle : handles) {
        EXPECT_FALSE(handle);
    }
}

} // namespace
