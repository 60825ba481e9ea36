// An item of an item row with everything its looks need (fill image, gradient, lock picture and
// the three pairs of colours), for tests of the scripts that listen to rows.
#pragma once

#include "platform/math/rgba.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/two_color_gradient.h"
#include "ui/horizontal_scroller.h"
#include "ui/scroll_item.h"

#include <string>

namespace crafting::testing {

inline ui::ScrollItem& AddRowItem(platform::Engine& engine, platform::Scene& scene,
                                  ui::HorizontalScroller& row, const std::string& name) {
    platform::SceneNode& node = engine.CreateNode(name, scene, &row.Node());
    // Held inactive until its references are set: the item's creation hook reads them.
    node.SetActive(false);
    node.AddScript<platform::Image>();
    auto& item = node.AddScript<ui::ScrollItem>();
    item.uiGradient = &node.AddScript<platform::TwoColorGradient>();
    item.imageFill = &engine.CreateNode("Fill", scene, &node).AddScript<platform::Image>();
    item.lockIllu = &engine.CreateNode("Lock", scene, &node);
    item.colorsUnselected = {platform::Rgba::White, platform::Rgba::White};
    item.colorsSelected = {platform::Rgba::Black, platform::Rgba::Black};
    item.colorsLocked = {platform::Rgba::Black, platform::Rgba::White};
    item.itemIndex = static_cast<int>(row.items.size());
    row.items.emplace_back(&item);
    node.SetActive(true);
    return item;
}

} // namespace crafting::testing
