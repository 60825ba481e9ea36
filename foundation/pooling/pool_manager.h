// PoolManager: the scene's pools, one per pool group, built from authored definitions and handed
// out and taken back by group. Objects are made inactive under "<template> Pool" nodes of the
// holder, activated when handed out and deactivated when they come back.
//
// A group asked for before its pool exists gets a pool of one object and the call yields none:
// the object comes with the next call. Relies on the service singleton (singleton.h), the keyed
// tables, Pool and the engine's instantiation.
#pragma once

#include "foundation/pooling/e_pool_item.h"
#include "foundation/pooling/pool.h"
#include "foundation/pooling/pool_definition.h"
#include "foundation/serialized_dictionary.h"
#include "foundation/singleton.h"

#include <span>

namespace foundation {

using PoolDict = SerializedDictionary<ePoolItem, Pool>;
using PoolItemDefinitions = SerializedDictionary<ePoolItem, PoolDefinition>;

class PoolManager : public Singleton<PoolManager> {
    TUFT_SCRIPT(PoolManager)
public:
    enum class SceneType { OnceLoad = 0, DontDestroy = 1 };

    static constexpr const char* kHolderName = "PoolHolder";
    static constexpr const char* kTemplateError =
        "PoolManager : le modèle doit être référencé depuis les assets du projet et non depuis "
        "la hiérarchie de la scène";

    PoolItemDefinitions PoolItems;
    PoolDict AllPools;
    platform::Handle<platform::SceneNode> m_Holder;
    SceneType TypeLoad = SceneType::OnceLoad;

    void SetTypeManager();
    // Rebuilds every pool from PoolItems under a fresh holder; the old holder goes at once.
    void Prebake();
    // Installs the pool of one group; a group that has one already fails with the table's
    // duplicate-key error (after its objects were made, as the pool builds them first).
    void PoolInstaller(const platform::Handle<platform::SceneNode>& templateNode, int size,
                       ePoolItem idGroup);
    PoolObject SpawnObject(ePoolItem idGroup);
    void BackToPool(const PoolObject& item, ePoolItem idGroup);
    // An inactive copy of the template under `rootTransform`, keeping its world placement; none,
    // with an error line, when the template yields none.
    PoolObject InstantiateObject(const platform::Handle<platform::SceneNode>& templateNode,
                                 const platform::Handle<platform::SceneNode>& rootTransform);

    void VisitFields(platform::FieldVisitor& visitor) override;

protected:
    void OnAwakeEvent() override;
};

std::span<const platform::EnumName> EnumNamesOf(PoolManager::SceneType);

} // namespace foundation
