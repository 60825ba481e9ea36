// Pool: a set of reusable scene nodes, each with a free marker, handed out front first and made
// anew (with the pool's creator, else the caller's) when none is free. Pools only grow.
//
// A pool built from a list has no creator of its own; when every object is in use and the caller
// passes no creator either, it clones its first object (under the same parent), warning once per
// pool, so a request never comes back empty while the pool holds anything. An empty pool without
// a creator yields none with an error line. Relies on the keyed table (serialized_dictionary.h)
// and the engine's instantiation of live nodes.
#pragma once

#include "foundation/pooling/item_pool.h"
#include "foundation/serialized_dictionary.h"
#include "platform/scene/scene_node.h"

#include <functional>
#include <vector>

namespace foundation {

using PoolObject = platform::Handle<platform::SceneNode>;
// How a pool makes a new object; may be empty.
using PoolCreator = std::function<PoolObject()>;

// Scene node -> its record; enumeration in insertion order.
using ObjectsDict = SerializedDictionary<PoolObject, ItemPool>;

class Pool {
public:
    static constexpr const char* kCloneWarning =
        "Pool : tous les objets sont utilisés et aucun créateur n'est donné ; copie du premier "
        "objet du pool";
    static constexpr const char* kEmptyError =
        "Pool : le pool est vide et n'a pas de créateur ; aucun objet ne peut être créé";

    ObjectsDict ObjectsInPool;
    PoolCreator func;

    // Empty, with `inputObject` as the creator, then `size` new free objects.
    Pool(PoolCreator inputObject, int size);
    // Every node of the list, in order, as free; no creator.
    explicit Pool(const std::vector<PoolObject>& objectsPool);

    // Makes an object with `func` (else `i_func`) and enters it free. None when neither can make
    // one (or the creator made none).
    PoolObject CreateNewObject(const PoolCreator& i_func);
    // The first free object, now in use; else a new one, in use.
    PoolObject GetFromPool(const PoolCreator& i_func);
    // Marks `item` free if the pool holds it; otherwise nothing.
    void BackToPool(const PoolObject& item);

private:
    PoolObject Enter(PoolObject made, bool free);
    PoolObject CloneFirst();

    bool m_warnedClone = false;
};

} // namespace foundation
