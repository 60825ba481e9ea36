// The crafting tools' script types.
#include "crafting/register_scripts.h"

#include "crafting/bf_mowing_manager.h"
#include "crafting/bf_mowing_tool.h"
#include "crafting/bf_mowing_ui.h"
#include "crafting/bf_rotator_display.h"
#include "crafting/bf_tractor_camera.h"
#include "crafting/cursor_move.h"
#include "crafting/cut_calculation.h"
#include "crafting/cut_pointer_feed.h"
#include "crafting/deformat.h"
#include "crafting/deformate_optmized.h"
#include "crafting/mesh_generators/convert_to_sphere.h"
#include "crafting/mesh_generators/generate_planet.h"
#include "crafting/mesh_generators/generate_sphere.h"
#include "crafting/mesh_generators/generator_gallery.h"
#include "crafting/mesh_generators/grid.h"
#include "crafting/mesh_generators/mesh_push_outward.h"
#include "crafting/mesh_generators/rounded_cube.h"
#include "crafting/mouth_selection.h"
#include "crafting/move_with_mouse.h"
#include "crafting/object_spawner.h"
#include "crafting/piece_disc.h"
#include "crafting/selected_objects.h"
#include "crafting/surface_follow.h"
#include "crafting/tattoo_needle.h"
#include "crafting/tool.h"
#include "crafting/tool_trail.h"
#include "crafting/trim_mask.h"
#include "crafting/trim_surface.h"
#include "crafting/validate_button.h"

namespace crafting {

// Works only on the registry passed in and keeps no state of its own. Each call takes the script
// class as a template argument, so a new script type needs two additions here: its header among
// the includes and its own Register line. Each script header included above has one matching line
// below.
void RegisterScripts(platform::ScriptRegistry& registry) {
    registry.Register<TattooNeedle>();
    registry.Register<Tool>();
    registry.Register<MoveWithMouse>();
    registry.Register<CursorMove>();
    registry.Register<Deformat>();
    registry.Register<DeformateOptmized>();
    // Registered as the concrete class; its base, gameflow::DecorationSpawner, is not registered
    // here.
    registry.Register<ObjectSpawner>();
    // Its m_Spawner field refers to an ObjectSpawner, so content that uses this type needs the one
    // above as well.
    registry.Register<PieceDisc>();
    registry.Register<SelectedObjects>();
    registry.Register<MouthSelection>();
    registry.Register<ValidateButton>();
    registry.Register<BF_MowingUI>();
    registry.Register<BF_MowingTool>();
    registry.Register<BF_MowingManager>();
    registry.Register<BF_TractorCamera>();
    registry.Register<BF_RotatorDisplay>();
    registry.Register<CutCalculation>();
    registry.Register<CutPointerFeed>();
    registry.Register<SurfaceFollow>();
    registry.Register<TrimSurface>();
    registry.Register<TrimMask>();
    registry.Register<ToolTrail>();
    registry.Register<GeneratePlanet>();
    registry.Register<GenerateSphere>();
    registry.Register<Grid>();
    // Registering builds no mesh; that happens when a node carrying the script is created.
    registry.Register<RoundedCube>();
    registry.Register<ConvertToSphere>();
    registry.Register<MeshPushOutward>();
    // The last of the mesh generator scripts, which are grouped from GeneratePlanet down to here.
    registry.Register<GeneratorGallery>();
}

} // namespace crafting
