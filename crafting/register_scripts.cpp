// The crafting tools' script types. The placeholder scripts the game manager refers to are
// registered with the level flow.
#include "crafting/register_scripts.h"

#include "crafting/cursor_move.h"
#include "crafting/deformat.h"
#include "crafting/deformate_optmized.h"
#include "crafting/move_with_mouse.h"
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
}

} // namespace crafting
