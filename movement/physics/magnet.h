// Magnet: pulls the nodes of chosen layers that are within reach toward its node, faster each
// frame they are pulled, and destroys those that arrive. The attractable nodes are gathered once,
// before the first frame, from the active nodes of the scene; nodes made later are never pulled.
// It works only while enabled through `enableMagnet`. The magnet's own node must not be on one
// of the layers (it would be an item at distance 0). Relies on the scene graph and frame time.
#pragma once

#include "movement/physics/magnet_item.h"
#include "platform/scene/node_script.h"

#include <cstddef>
#include <vector>

namespace VexmorLibrary::Tools::Physics {

class Magnet : public platform::NodeScript {
    TUFT_SCRIPT(Magnet)
public:
    // A bit per layer (bit n for layer n); -1, every bit, is every layer.
    int m_LayerMask = -1;
    bool m_enableMagnet = false;
    // Straight-line distances.
    float distanceToMagnet = 5.0f;
    float distanceToDestroy = 0.1f;
    float speedIncreaseMagnet = 0.1f;
    std::vector<MagnetItem> m_listItems;

    int layerMask() const { return m_LayerMask; }
    void layerMask(int mask) { m_LayerMask = mask; }
    bool enableMagnet() const { return m_enableMagnet; }
    void enableMagnet(bool enable) { m_enableMagnet = enable; }

    // Every active node on a layer of the mask, in scene order, each a new item.
    std::vector<MagnetItem> FindGameObjectsWithLayers();
    void MagnetProcess();

    void OnBeforeFirstFrame() override;
    void OnFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    // The items set aside for destruction this frame, kept so that a frame allocates nothing.
    std::vector<std::size_t> m_setAside;
};

} // namespace VexmorLibrary::Tools::Physics
