// The walk starts at the front every time, so a returned object is the next one handed out.
#include "foundation/pooling/pool.h"

#include "platform/content/instantiate.h"
#include "platform/log/log.h"

namespace foundation {

Pool::Pool(PoolCreator inputObject, int size) : func(std::move(inputObject)) {
    for (int i = 0; i < size; ++i) {
        CreateNewObject(nullptr);
    }
}

Pool::Pool(const std::vector<PoolObject>& objectsPool) {
    for (const PoolObject& object : objectsPool) {
        Enter(object, true);
    }
}

// A none object is handed straight back without a record, so a creator that yields nothing leaves
// the table as it was.
PoolObject Pool::Enter(PoolObject made, bool free) {
    if (made) {
        ObjectsInPool.Set(made, ItemPool{made, free});
    }
    return made;
}

// The pool's own creator wins over the one passed in; none comes back when neither is set.
PoolObject Pool::CreateNewObject(const PoolCreator& i_func) {
    if (func) {
        return Enter(func(), true);
    }
    if (i_func) {
        return Enter(i_func(), true);
    }
    return {};
}

PoolObject Pool::CloneFirst() {
    // Objects whose node is gone are skipped. Adding the clone changes the table being walked, so
    // the loop has to return right after it.
    for (auto& [object, record] : ObjectsInPool) {
        platform::SceneNode* first = object.Get();
        if (first == nullptr) {
            continue;
        }
        if (!m_warnedClone) {
            m_warnedClone = true;
            platform::Log::Warning(kCloneWarning);
        }
        platform::SceneNode* clone = platform::Instantiate(*first, first->Parent());
        return Enter(PoolObject(clone), true);
    }
    platform::Log::Error(kEmptyError);
    return {};
}

PoolObject Pool::GetFromPool(const PoolCreator& i_func) {
    for (auto& [object, record] : ObjectsInPool) {
        if (record.Free) {
            record.Free = false;
            return record.ItemObject;
        }
    }
    // Reached only when no record is free, so a pool of two with both handed out grows to three on
    // the next successful request.
    PoolObject made = (func || i_func) ? CreateNewObject(i_func) : CloneFirst();
    // New objects are entered as free; without this mark the next request could hand out the same
    // one again.
    if (ItemPool* record = made ? ObjectsInPool.TryGetValue(made) : nullptr) {
        record->Free = false;
    }
    return made;
}

// Objects the pool has no record of are ignored, and returning one twice changes nothing more.
void Pool::BackToPool(const PoolObject& item) {
    if (ItemPool* record = ObjectsInPool.TryGetValue(item)) {
        record->Free = true;
    }
}

} // namespace foundation
