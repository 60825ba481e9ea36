// Gathering the items, the pull, and the arrivals. An item whose node was destroyed by someone
// else since it was gathered is dropped from the list with the arrivals; it is not pulled.
#include "movement/physics/magnet.h"

#include "platform/math/mathf.h"
#include "platform/scene/engine.h"

#include <algorithm>

namespace VexmorLibrary::Tools::Physics {

std::vector<MagnetItem> Magnet::FindGameObjectsWithLayers() {
    std::vector<MagnetItem> items;
    const auto mask = static_cast<std::uint32_t>(m_LayerMask);
    for (platform::SceneNode* node : GetEngine().ActiveNodes()) {
        if ((mask & node->LayerBit()) != 0u) {
            items.emplace_back(*node);
        }
    }
    return items;
}

void Magnet::OnBeforeFirstFrame() {
    m_listItems = FindGameObjectsWithLayers();
}

void Magnet::OnFrame() {
    if (m_enableMagnet) {
        MagnetProcess();
    }
}

void Magnet::MagnetProcess() {
    const platform::Vec3 magnet = Node().Position();
    const float dt = GetEngine().Time().DeltaTime();
    m_setAside.clear();
    bool lost = false;
    for (std::size_t i = 0; i < m_listItems.size(); ++i) {
        MagnetItem& item = m_listItems[i];
        platform::SceneNode* node = item.transform.Get();
        if (node == nullptr) {
            lost = true;
            continue;
        }
        const float distance = platform::Vec3::Distance(node->Position(), magnet);
        if (distance < distanceToMagnet) {
            if (distance < distanceToDestroy) {
                m_setAside.push_back(i);
            } else {
                node->SetPosition(platform::Vec3::Lerp(
                    node->Position(), magnet, platform::mathf::Clamp(dt * item.speed, 0.0f, 1.0f)));
                item.speed += speedIncreaseMagnet;
            }
        }
    }
    if (m_setAside.empty() && !lost) {
        return;
    }
    // Destroy in the order set aside, then close the gaps in one pass.
    for (const std::size_t i : m_setAside) {
        GetEngine().Destroy(*m_listItems[i].target);
        m_listItems[i].transform.Reset();
    }
    std::erase_if(m_listItems, [](const MagnetItem& item) { return !item.transform; });
}

void Magnet::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "m_LayerMask", m_LayerMask);
    Field(visitor, "m_enableMagnet", m_enableMagnet);
    Field(visitor, "distanceToMagnet", distanceToMagnet);
    Field(visitor, "distanceToDestroy", distanceToDestroy);
    Field(visitor, "speedIncreaseMagnet", speedIncreaseMagnet);
    Field(visitor, "m_listItems", m_listItems);
}

} // namespace VexmorLibrary::Tools::Physics
