/*
 * Hands the registry the script types of this module, one Register call per type, taking in the
 * path, runner, physics, light and demo scripts. The type is the template argument, so its header
 * has to be included above, and a new script needs both an include and a call here.
 */
#include "movement/register_scripts.h"

#include "movement/car_controller.h"
#include "movement/character_movement.h"
#include "movement/demo/magnet_switch.h"
#include "movement/demo/path_road_mesh.h"
#include "movement/demo/toggle_active_on_click.h"
#include "movement/editor_path_script.h"
#include "movement/lights/light_parameter.h"
#include "movement/minion.h"
#include "movement/move_on_path_script.h"
#include "movement/physics/gravity_modifier.h"
#include "movement/physics/magnet.h"
#include "movement/reset_transform_on_enable.h"
#include "movement/runner_movement.h"
#include "movement/runner_path_limiter.h"
#include "movement/save_particle_system_state.h"
#include "movement/simply_controls.h"
#include "movement/transform_follower.h"

namespace movement {

void RegisterScripts(platform::ScriptRegistry& registry) {
    registry.Register<RunnerMovement>();
    registry.Register<CharacterMovement>();
    registry.Register<Minion>();
    registry.Register<TransformFollower>();
    registry.Register<EditorPathScript>();
    registry.Register<MoveOnPathScript>();
    registry.Register<RunnerPathLimiter>();
    registry.Register<SimplyControls>();
    registry.Register<CarController>();
    // The Tools scripts live outside the movement namespace, so they are named in full. MagnetItem
    // is absent because it is a plain record held by Magnet, not a node script.
    registry.Register<VexmorLibrary::Tools::Physics::Magnet>();
    registry.Register<VexmorLibrary::Tools::Physics::GravityModifier>();
    registry.Register<VexmorLibrary::Tools::Lights::LightParameter>();
    registry.Register<SaveParticleSystemState>();
    registry.Register<ResetTransformOnEnable>();
    // The demo scripts close the list.
    registry.Register<PathRoadMesh>();
    registry.Register<ToggleActiveOnClick>();
    registry.Register<MagnetSwitch>();
}

} // namespace movement
