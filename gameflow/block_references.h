// eBlocks and BlockReferences: the kinds of track block and the authored table from each kind to
// its node template, held by the LevelSetter data asset.
#pragma once

#include "foundation/serialized_dictionary.h"
#include "platform/core/engine_object.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/type_desc.h"

#include <span>

namespace gameflow {

enum class eBlocks {
    Normal = 0,
    SmallLeft = 1,
    SmallRight = 2,
    BigLeft = 3,
    BigRight = 4,
    Hill = 5,
    ZCurve = 6,
    UpAndDown = 7,
    Separator = 8,
    End = 9,
};

inline std::span<const platform::EnumName> EnumNamesOf(eBlocks) {
    static constexpr platform::EnumName names[] = {
        {0, "Normal"}, {1, "SmallLeft"}, {2, "SmallRight"}, {3, "BigLeft"},   {4, "BigRight"},
        {5, "Hill"},   {6, "ZCurve"},    {7, "UpAndDown"},  {8, "Separator"}, {9, "End"}};
    return names;
}

// A template's root node is named by the template's content path.
class BlockReferences
    : public foundation::SerializedDictionary<eBlocks, platform::Handle<platform::SceneNode>> {
public:
    BlockReferences() = default;
};

} // namespace gameflow
