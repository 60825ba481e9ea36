/*
 * Turns authored group definitions into pools of inactive node copies and lends them out by group.
 * Prebake goes through PoolItems and has PoolInstaller build each pool, whose creator calls back
 * into InstantiateObject. SpawnObject and BackToPool then look the pool up in AllPools, switching
 * nodes on and off while Pool keeps the free markers.
 */
#include "foundation/pooling/pool_manager.h"

#include "platform/content/instantiate.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace foundation {

std::span<const platform::EnumName> EnumNamesOf(PoolManager::SceneType) {
    // Static storage keeps the returned span valid after the call; the numbers must match the
    // SceneType enumerators.
    static constexpr platform::EnumName names[] = {{0, "OnceLoad"}, {1, "DontDestroy"}};
    return names;
}

// Reached from the singleton's OnCreate for the accepted instance alone, as a duplicate returns
// before this hook.
void PoolManager::OnAwakeEvent() {
    Singleton<PoolManager>::OnAwakeEvent();
    SetTypeManager();
}

void PoolManager::SetTypeManager() {
    if (TypeLoad == SceneType::DontDestroy) {
        setDontDestroyOnLoad();
    }
}

void PoolManager::Prebake() {
    AllPools = PoolDict();
    platform::Engine& engine = GetEngine();
    // Destroying at once removes the previous pools' objects, which hang under this holder, before
    // new ones are made.
    if (platform::SceneNode* old = m_Holder.Get()) {
        engine.DestroyImmediate(*old);
    }
    platform::SceneNode& holder = engine.CreateNode(kHolderName, Node().GetScene(), &Node());
    m_Holder = &holder;
    for (auto& [group, definition] : PoolItems) {
        PoolInstaller(definition.Template, definition.Quantity, group);
    }
}

void PoolManager::PoolInstaller(const platform::Handle<platform::SceneNode>& templateNode, int size,
                                ePoolItem idGroup) {
    platform::Engine& engine = GetEngine();
    platform::SceneNode& groupNode =
        engine.CreateNode(templateNode->Name() + " Pool", Node().GetScene(), m_Holder.Get());
    const platform::Handle<platform::SceneNode> groupHandle(&groupNode);
    // Copied because the creator stays in the pool and outlives the reference parameter.
    const platform::Handle<platform::SceneNode> source = templateNode;
    platform::Handle<PoolManager> self(this);
    // The constructor already runs the creator, so a size of 5 makes five inactive copies under
    // the group node before Add.
    Pool pool(
        [self, source, groupHandle]() -> PoolObject {
            return self ? self->InstantiateObject(source, groupHandle) : PoolObject();
        },
        size);
    AllPools.Add(idGroup, std::move(pool));
}

PoolObject PoolManager::SpawnObject(ePoolItem idGroup) {
    Pool* pool = AllPools.TryGetValue(idGroup);
    if (pool == nullptr) {
        PoolInstaller(PoolItems[idGroup].Template, 1, idGroup);
        return {};
    }
    // Throws MissingKeyError for a group without a definition, even if its pool has free objects.
    const platform::Handle<platform::SceneNode> source = PoolItems[idGroup].Template;
    const platform::Handle<platform::SceneNode> holder = m_Holder;
    platform::Handle<PoolManager> self(this);
    // This creator is a fallback for pools without their own; those from PoolInstaller keep using
    // theirs, which parents under the group node.
    PoolObject object = pool->GetFromPool([self, source, holder]() -> PoolObject {
        return self ? self->InstantiateObject(source, holder) : PoolObject();
    });
    if (object) {
        object->SetActive(true);
    }
    return object;
}

void PoolManager::BackToPool(const PoolObject& item, ePoolItem idGroup) {
    Pool* pool = AllPools.TryGetValue(idGroup);
    if (pool == nullptr) {
        return;
    }
    item->SetActive(false);
    pool->BackToPool(item);
}

PoolObject
PoolManager::InstantiateObject(const platform::Handle<platform::SceneNode>& templateNode,
                               const platform::Handle<platform::SceneNode>& rootTransform) {
    platform::SceneNode* made =
        templateNode ? platform::Instantiate(*templateNode, nullptr) : nullptr;
    if (made == nullptr) {
        platform::Log::Error(kTemplateError);
        return {};
    }
    made->SetParent(rootTransform.Get(), true);
    made->SetActive(false);
    return PoolObject(made);
}

// AllPools is not visited, so pools are not stored, whereas m_Holder is, letting a later Prebake
// find the old holder.
void PoolManager::VisitFields(platform::FieldVisitor& visitor) {
    Singleton<PoolManager>::VisitFields(visitor);
    platform::Field(visitor, "PoolItems", PoolItems);
    platform::Field(visitor, "m_Holder", m_Holder);
    platform::Field(visitor, "TypeLoad", TypeLoad);
}

} // namespace foundation
