// The crafting tools' script types.
#include "crafting/register_scripts.h"

#include "crafting/bf_mowing_tool.h"
#include "crafting/bf_mowing_ui.h"
#include "crafting/cursor_move.h"
#include "crafting/deformat.h"
#include "crafting/deformate_optmized.h"
#include "crafting/move_with_mouse.h"
#include "crafting/object_spawner.h"
#include "crafting/tattoo_needle.h"
#include "crafting/tool.h"

namespace crafting {

void RegisterScripts(platform::ScriptRegistry& registry) {
    registry.Register<TattooNeedle>();
    registry.Register<Tool>();
    registry.Register<MoveWithMouse>();
    registry.Register<CursorMove>();
    registry.Register<Deformat>();
    registry.Register<DeformateOptmized>();
    registry.Register<ObjectSpawner>();
    registry.Register<BF_MowingUI>();
    registry.Register<BF_MowingTool>();
}

} // namespace crafting
