/*
 * Fills a ScriptRegistry with the engine's component types, then adds to the registry's event
 * table the PushButton event that content may name. Each component is given as a template argument
 * alone, with no name at the call. The grouping into world, physics, UI and sound is for the
 * reader; each Register call stands on its own line and takes nothing from the others.
 */
#include "platform/components/register_engine_scripts.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/sound_cue.h"
#include "platform/audio/speed_sound.h"
#include "platform/camera/camera.h"
#include "platform/media/light.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_emitter.h"
#include "platform/media/sprite_renderer.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/path/bezier_path.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/button_call.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/key_button.h"
#include "platform/ui/push_button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/two_color_gradient.h"

namespace platform {

// The event is given as a function from a PushButton to its OnClick() event. Its `auto&` return
// type matters: plain `auto` would return by value, and a listener would then be added to a
// temporary instead of to the button's own event.
void RegisterEngineScripts(ScriptRegistry& registry) {
    // World
    registry.Register<MeshHolder>();
    registry.Register<MeshRenderer>();
    registry.Register<SpriteRenderer>();
    registry.Register<Light>();
    registry.Register<ParticleEmitter>();
    registry.Register<Camera>();
    // Physics
    registry.Register<BoxCollider>();
    registry.Register<SphereCollider>();
    registry.Register<MeshCollider>();
    registry.Register<RigidBody>();
    registry.Register<ConstantForce>();
    registry.Register<CharacterController>();
    registry.Register<WheelCollider>();
    registry.Register<BezierPath>();
    // UI
    registry.Register<Canvas>();
    registry.Register<RectTransform>();
    registry.Register<Image>();
    registry.Register<TextLabel>();
    registry.Register<PushButton>();
    registry.Register<ButtonCall>();
    registry.Register<Slider>();
    registry.Register<Joystick>();
    registry.Register<KeyButton>();
    registry.Register<TwoColorGradient>();
    // Sound
    registry.Register<AudioSource>();
    // A cue whose source is a button can name "OnClick" because of the event added at the end of
    // this function.
    registry.Register<SoundCue>();
    registry.Register<SpeedSound>();

    // Events content may name.
    registry.Events().Add<PushButton>(
        "OnClick", [](PushButton & b) -> auto& { return b.OnClick(); });
}

} // namespace platform
