// AbstactPoolManager<T> (spelled so): a registry of pools by group, one registry per T, for code
// that pools without a manager in the scene. It only keeps the free markers: handing an object
// out or back does not touch its active flag.
//
// A registry lives as long as its engine (one per T per engine, like every static of the game).
// A pool installed from a list has no creator; when all of its objects are in use, a request
// clones the pool's first object (see pool.h). Relies on Pool and the per-engine statics.
#pragma once

#include "foundation/pooling/e_pool_item.h"
#include "foundation/pooling/pool.h"
#include "foundation/pooling/pool_manager.h"
#include "platform/scene/engine_local.h"

#include <vector>

namespace ManagerPooling {

template <class T>
class AbstactPoolManager {
public:
    using ePoolItem = foundation::ePoolItem;
    using PoolObject = foundation::PoolObject;

    static foundation::PoolDict& AllPools() { return *s_AllPools; }

    // Fails with the table's duplicate-key error when the group has a pool already.
    static void PoolInstaller(ePoolItem idGroup, const std::vector<PoolObject>& objectsForPool) {
        AllPools().Add(idGroup, foundation::Pool(objectsForPool));
    }

    // `itemForPool` is not used: the pool (made with `createObjectFunc` and one object when the
    // group has none yet) decides what comes back.
    static PoolObject GetFromPool(ePoolItem idGroup, const T& itemForPool,
                                  const foundation::PoolCreator& createObjectFunc) {
        (void)itemForPool;
        foundation::PoolDict& pools = AllPools();
        if (!pools.ContainsKey(idGroup)) {
            pools.Add(idGroup, foundation::Pool(createObjectFunc, 1));
        }
        return pools[idGroup].GetFromPool(nullptr);
    }

    static void BackToPool(ePoolItem idGroup, const PoolObject& item) {
        if (foundation::Pool* pool = AllPools().TryGetValue(idGroup)) {
            pool->BackToPool(item);
        }
    }

private:
    static inline platform::EngineLocal<foundation::PoolDict> s_AllPools;
};

} // namespace ManagerPooling
