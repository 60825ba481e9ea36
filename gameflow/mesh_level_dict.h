// MeshLevelDict: the level table, level number -> MeshLevel, authored as the two parallel lists of
// a keyed table. Keys are expected to run 0 .. count - 1: the level flow picks the entry under the
// stored level number mod the table's size.
#pragma once

#include "foundation/serialized_dictionary.h"
#include "gameflow/mesh_level.h"

namespace gameflow {

class MeshLevelDict : public foundation::SerializedDictionary<int, MeshLevel> {
public:
    MeshLevelDict() = default;
};

} // namespace gameflow
