/*
 * Tests four layers of object reuse. A Pool keeps a record with a Free flag for each object, hands
 * out the first free one in order, and when none is left makes another through a creator or by
 * cloning its first object. PoolManager builds on this with template definitions, a holder node
 * and active flags, while AbstactPoolManager keeps static pools for each type and leaves the flags
 * alone. SimplePooling has no such records and goes by whether an object is active. The fixture
 * counts creations, which shows whether an object was reused or made.
 */
#include "foundation/pooling/abstact_pool_manager.h"
#include "foundation/pooling/pool.h"
#include "foundation/pooling/pool_manager.h"
#include "foundation/pooling/simple_pooling.h"
#include "platform/core/errors.h"
#include "platform/log/log.h"
#include "tests/foundation/scene_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace foundation {
namespace {

using platform::Handle;
using platform::SceneNode;

class PoolingTest : public testing::SceneFixture {
protected:
    void SetUp() override {
        Load([this](platform::Engine& e, platform::Scene& s) {
            piece = &e.CreateNode("Piece", s);
            root = &e.CreateNode("Root", s);
        });
    }

    // A creator that makes a numbered node under Root and counts what it made.
    PoolCreator Counting() {
        // The lambda keeps a pointer to the fixture, so a pool that holds this creator must not
        // call it after the test has ended.
        return [this]() -> PoolObject {
            ++made;
            return &engine.CreateNode("made " + std::to_string(made), root);
        };
    }

    SceneNode* piece = nullptr;
    SceneNode* root = nullptr;
    int made = 0;
};

TEST_F(PoolingTest, APoolOfTwoHandsOutBothThenCreatesOnePerRequest) {
    // The constructor calls the creator twice, so made is already 2 before the first request. The
    // null argument below means that the caller offers no creator of its own.
    Pool pool(Counting(), 2);
    ASSERT_EQ(made, 2);
    const PoolObject first = pool.GetFromPool(nullptr);
    const PoolObject second = pool.GetFromPool(nullptr);
    EXPECT_EQ(first->Name(), "made 1");
    EXPECT_EQ(second->Name(), "made 2");
    EXPECT_EQ(made, 2) << "both were made in advance";

    // Both objects are in use, and growth is by one per request, not by another batch of two.
    const PoolObject third = pool.GetFromPool(nullptr);
    EXPECT_EQ(third->Name(), "made 3");
    EXPECT_FALSE(pool.ObjectsInPool[third].Free) << "the new object is handed out, in use";
    const PoolObject fourth = pool.GetFromPool(nullptr);
    EXPECT_EQ(fourth->Name(), "made 4");
    EXPECT_EQ(pool.ObjectsInPool.Count(), 4u);
}

TEST_F(PoolingTest, TheWalkStartsAtTheFrontSoAReturnedFirstObjectComesBackFirst) {
    Pool pool(Counting(), 3);
    const PoolObject first = pool.GetFromPool(nullptr);
    pool.GetFromPool(nullptr);
    // Objects 1 and 2 are out and 3 has never been used. Once 1 is returned, the walk from the
    // front reaches it before 3; the request after that passes 1 and 2, both in use, and gets 3.
    pool.BackToPool(first);
    EXPECT_EQ(pool.GetFromPool(nullptr), first);
    EXPECT_EQ(pool.GetFromPool(nullptr)->Name(), "made 3");

    pool.BackToPool(PoolObject(piece));
    EXPECT_FALSE(pool.ObjectsInPool.ContainsKey(PoolObject(piece)))
        << "returning an object the pool does not know does nothing";
}

TEST_F(PoolingTest, ThePoolsCreatorWinsOverTheCallersAndTheCallersServesAPoolWithoutOne) {
    // With a size of 0 the first request already has to create, which forces the choice between
    // the two creators.
    Pool own(Counting(), 0);
    int fallbacks = 0;
    const PoolCreator fallback = [&]() -> PoolObject {
        ++fallbacks;
        return &engine.CreateNode("fallback", root);
    };
    own.GetFromPool(fallback);
    EXPECT_EQ(fallbacks, 0);
    EXPECT_EQ(made, 1);

    Pool listed(std::vector<PoolObject>{PoolObject(piece)});
    // This takes the only listed object, so the next request finds none free and falls back on the
    // caller's creator.
    listed.GetFromPool(fallback);
    EXPECT_EQ(listed.GetFromPool(fallback)->Name(), "fallback");
    EXPECT_EQ(fallbacks, 1);
}

TEST_F(PoolingTest, AnExhaustedListPoolClonesItsFirstObjectWithOneWarning) {
    SceneNode& other = engine.CreateNode("Other", root);
    Pool pool(std::vector<PoolObject>{PoolObject(piece), PoolObject(&other)});
    EXPECT_EQ(pool.GetFromPool(nullptr), PoolObject(piece));
    EXPECT_EQ(pool.GetFromPool(nullptr), PoolObject(&other));

    // Neither the pool nor the caller has a creator, so the pool copies its first object. The
    // clone therefore has the name and parent of Piece, even though Other was handed out last.
    const PoolObject clone = pool.GetFromPool(nullptr);
    ASSERT_TRUE(clone);
    EXPECT_NE(clone, PoolObject(piece));
    EXPECT_EQ(clone->Name(), "Piece");
    EXPECT_EQ(clone->Parent(), piece->Parent());
    EXPECT_FALSE(pool.ObjectsInPool[clone].Free);
    const PoolObject again = pool.GetFromPool(nullptr);
    ASSERT_TRUE(again);
    EXPECT_NE(again, clone);
    // Two originals and two clones: each clone joins the pool and can be returned like the others.
    EXPECT_EQ(pool.ObjectsInPool.Count(), 4u);
    EXPECT_EQ(log.CountText(Pool::kCloneWarning), 1u) << "warned once per pool";

    // Without a first object there is nothing to clone, so the result is an empty handle and an
    // error is logged.
    Pool empty(std::vector<PoolObject>{});
    EXPECT_FALSE(empty.GetFromPool(nullptr));
    EXPECT_EQ(log.CountText(Pool::kEmptyError), 1u);
}

class PoolManagerTest : public PoolingTest {
protected:
    PoolManager& Manager() {
        // Added on first use and then kept, so Define and later calls in a test work on the same
        // manager.
        if (manager == nullptr) {
            manager = &engine.CreateNode("Pools").AddScript<PoolManager>();
        }
        return *manager;
    }
    // Records the template and the quantity only; no pool exists until Prebake or a first spawn.
    void Define(int quantity) {
        Manager().PoolItems.Set(ePoolItem::Item, PoolDefinition{PoolObject(piece), quantity});
    }
    PoolManager* manager = nullptr;
};

TEST_F(PoolManagerTest, SpawningAnUninstalledGroupInstallsAPoolOfOneAndYieldsNone) {
    // The quantity of 5 is not used on this path: the spawn installs a pool with one object and
    // returns nothing. Only the following call hands that object out, so callers must accept an
    // empty result.
    Define(5);
    EXPECT_FALSE(Manager().SpawnObject(ePoolItem::Item));
    Pool& pool = Manager().AllPools[ePoolItem::Item];
    ASSERT_EQ(pool.ObjectsInPool.Count(), 1u);
    const PoolObject waiting = pool.ObjectsInPool.begin()->first;
    EXPECT_FALSE(waiting->ActiveSelf());
    // The group node takes its name from the template, here Piece.
    EXPECT_EQ(waiting->Parent()->Name(), "Piece Pool");

    const PoolObject spawned = Manager().SpawnObject(ePoolItem::Item);
    EXPECT_EQ(spawned, waiting);
    EXPECT_TRUE(spawned->ActiveSelf());

    Manager().BackToPool(spawned, ePoolItem::Item);
    EXPECT_FALSE(spawned->ActiveSelf());
    EXPECT_TRUE(pool.ObjectsInPool[spawned].Free);
}

TEST_F(PoolManagerTest, AGroupWithoutPoolOrDefinitionFailsWithAMissingKey) {
    // No definition was set, so there is no template to install from and the key lookup throws.
    EXPECT_THROW(Manager().SpawnObject(ePoolItem::Item), platform::MissingKeyError);
    SceneNode& loose = engine.CreateNode("Loose");
    Manager().BackToPool(PoolObject(&loose), ePoolItem::Item);
    EXPECT_TRUE(loose.ActiveSelf()) << "no pool: the item stays active";
}

TEST_F(PoolManagerTest, PrebakeTwiceReplacesTheHolderAndItsPoolsAtOnce) {
    Define(3);
    Manager().Prebake();
    // Handles, not raw pointers, are kept across the second Prebake, because a handle tests as
    // false once its node is destroyed. That is how the checks see the old nodes vanish without
    // stepping a frame.
    const Handle<SceneNode> firstHolder = Manager().m_Holder;
    ASSERT_TRUE(firstHolder);
    EXPECT_EQ(firstHolder->Name(), PoolManager::kHolderName);
    EXPECT_EQ(firstHolder->Parent(), &Manager().Node());
    ASSERT_EQ(firstHolder->ChildCount(), 1u);
    const Handle<SceneNode> firstGroup(&firstHolder->Child(0));
    EXPECT_EQ(firstGroup->ChildCount(), 3u);
    const PoolObject oldObject = Manager().AllPools[ePoolItem::Item].ObjectsInPool.begin()->first;

    Manager().Prebake();
    EXPECT_FALSE(firstHolder) << "the first holder is gone at once, not at the end of the frame";
    EXPECT_FALSE(firstGroup);
    EXPECT_FALSE(oldObject);
    ASSERT_TRUE(Manager().m_Holder);
    EXPECT_EQ(Manager().m_Holder->Name(), PoolManager::kHolderName);
    const Pool& fresh = Manager().AllPools[ePoolItem::Item];
    EXPECT_EQ(fresh.ObjectsInPool.Count(), 3u);
    for (const auto& [object, record] : fresh.ObjectsInPool) {
        EXPECT_TRUE(object);
        EXPECT_TRUE(record.Free);
        EXPECT_FALSE(object->ActiveSelf());
    }
    // Installing a group that already has a pool throws and does not replace it; rebuilding is
    // what Prebake does.
    EXPECT_THROW(Manager().PoolInstaller(PoolObject(piece), 1, ePoolItem::Item),
                 platform::IndexOutOfRangeError)
        << "a group installs once";
}

TEST_F(PoolManagerTest, ATemplateThatYieldsNoInstanceIsReportedAndGivesNone) {
    // Nothing is defined, so this only provides the holder that serves as the parent below.
    Manager().Prebake();
    EXPECT_FALSE(Manager().InstantiateObject(PoolObject(), Manager().m_Holder));
    EXPECT_EQ(log.CountText(PoolManager::kTemplateError), 1u);
}

TEST_F(PoolManagerTest, DontDestroyMakesTheManagerSurviveASceneLoad) {
    SceneNode& node = engine.CreateNode("Survivor");
    // The node stays inactive while the script is added, so TypeLoad is set before activation.
    node.SetActive(false);
    auto& survivor = node.AddScript<PoolManager>();
    survivor.TypeLoad = PoolManager::SceneType::DontDestroy;
    node.SetActive(true);
    // Index 1 is the fixture's empty Next scene. Loading it replaces the current scene, and the
    // manager has to outlive that.
    engine.LoadSceneNow(1);
    EXPECT_TRUE(Handle<PoolManager>(&survivor));
    EXPECT_EQ(PoolManager::Instance().Get(), &survivor);
}

TEST_F(PoolingTest, TheRegistryInstallsFromACreatorAndLeavesActiveFlagsAlone) {
    using Registry = ManagerPooling::AbstactPoolManager<int>;
    // No pool exists for this group yet, so the call installs one with the given creator and hands
    // out its first object.
    const PoolObject first = Registry::GetFromPool(ePoolItem::Item, 7, Counting());
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(first->ActiveSelf()) << "the registry never touches active flags";
    [[maybe_unused]] const PoolObject second =
        Registry::GetFromPool(ePoolItem::Item, 7, Counting());
    EXPECT_EQ(made, 2) << "the pool's own creator made the second";
    Registry::BackToPool(ePoolItem::Item, first);
    // A null creator is enough here, because the returned object is free again and nothing has to
    // be made.
    EXPECT_EQ(Registry::GetFromPool(ePoolItem::Item, 0, nullptr), first);
    EXPECT_THROW(Registry::PoolInstaller(ePoolItem::Item, {}), platform::IndexOutOfRangeError);

    using Other = ManagerPooling::AbstactPoolManager<float>;
    // The registry is static per template argument, so the same group key is still unused for
    // float.
    EXPECT_FALSE(Other::AllPools().ContainsKey(ePoolItem::Item)) << "one registry per type";
    Other::PoolInstaller(ePoolItem::Item, {PoolObject(piece)});
    EXPECT_EQ(Other::GetFromPool(ePoolItem::Item, 0.0f, nullptr), PoolObject(piece));
}

class SimplePoolingTest : public PoolingTest {
protected:
    ManagerPooling::SimplePooling& MakePool() {
        SceneNode& node = engine.CreateNode("Simple");
        // The template must be in place before the node is enabled, since enabling is what fills
        // the pool.
        node.SetActive(false);
        auto& pool = node.AddScript<ManagerPooling::SimplePooling>();
        pool.template_ = piece;
        node.SetActive(true);
        return pool;
    }
};

TEST_F(SimplePoolingTest, EnablingMakesAHundredAndTheHundredAndFirstIsMadeOnDemand) {
    ManagerPooling::SimplePooling& pool = MakePool();
    ASSERT_EQ(pool.Pool.size(), 100u);
    for (const auto& object : pool.Pool) {
        EXPECT_FALSE(object->ActiveSelf());
        EXPECT_EQ(object->Parent(), &pool.Node());
    }
    EXPECT_EQ(pool.Spawn(), pool.Pool[0]);
    // One object is already out, so these 99 calls use up the hundred. The next spawn has to
    // create, and its object is appended at index 100.
    for (int i = 1; i < 100; ++i) {
        pool.Spawn();
    }
    const Handle<SceneNode> extra = pool.Spawn();
    ASSERT_EQ(pool.Pool.size(), 101u);
    EXPECT_EQ(extra, pool.Pool[100]);
    EXPECT_TRUE(extra->ActiveSelf());

    // Everything else is active, so this is the only object the search can find.
    pool.BackToPool(pool.Pool[3]);
    EXPECT_EQ(pool.Spawn(), pool.Pool[3]) << "the first inactive object comes out";

    // Enabling does not look at what the pool already holds: 101 objects plus another hundred make
    // 201.
    pool.Node().SetActive(false);
    pool.Node().SetActive(true);
    EXPECT_EQ(pool.Pool.size(), 201u) << "each enable makes another hundred";
}

TEST_F(SimplePoolingTest, ReturningAStrangerLeavesItAndWarnsWithItsName) {
    ManagerPooling::SimplePooling& pool = MakePool();
    SceneNode& stranger = engine.CreateNode("Stranger");
    // An object from outside the pool is neither deactivated nor adopted.
    pool.BackToPool(Handle<SceneNode>(&stranger));
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_EQ(log.CountText("Element - Stranger not contains in pool!"), 1u);
}

} // namespace
} // namespace foundation
