// `VexmorTools`: the one-call entry points of the motion toolkit. Each builds an action from its
// arguments, starts it as a routine on the hidden RoutineHost and returns that routine's handle,
// which RoutineHost::StopOne stops (the motion then keeps the value of its last step and never
// calls back).
//
//     VexmorTools::LocalPosition(node, {0, 2, 0}, 0.4f, 0.0f, std::nullopt,
//                                Easing::EaseOutCubic, [] { /* arrived */ });
//
// Shared rules: `delay` (seconds of game time before the first step) defaults to 0, the curve and
// the easing to none (straight, linear), the completion callback to none. Current values are read
// from the target at the call. With no delay the first step is applied at once, in the calling
// frame; the exact end value and the callback come one frame after the step that completes the
// duration. Motions run on the host, not on their targets: deactivating a target does not pause
// them, and a scene load ends them all. Euler angles are degrees, applied about z, then x, then y.
//
// The UI and material entry points take the node that carries the component they work on. Those
// that need a rectangle transform log "Le composant n'est pas un élément d'UI", those that need
// an image (or a sprite renderer or text label, where accepted) "Le composant n'est pas une
// image", and the material ones, on a node without a mesh renderer holding a material, "Le
// composant n'a pas de matériau"; each then starts nothing and returns a none handle.
//
// Two pairs of overloads read the same with four floats after the target - EulerUI and
// BounceMultiply(From0) - and C++ refuses such a call as ambiguous: pass the easing (nullptr for
// linear) to pick the shorter form.
//
// Relies on the action classes (motion/actions/) and the routine host.
#pragma once

#include "motion/actions/gradient_actions.h"
#include "motion/bezier_curve.h"
#include "motion/vexmor_operation.h"
#include "platform/core/engine_object.h"
#include "platform/math/quat.h"
#include "platform/math/rgba.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/media/gradient.h"
#include "platform/media/material.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/scene/scene_node.h"

#include <functional>
#include <optional>

namespace VexmorLibrary::Core {

struct VexmorTools {
    using EaseMethod = VexmorOperation::EaseMethod;
    using Callback = std::function<void()>;
    using Curve = std::optional<MathTools::BezierCurve>;
    using ValueCallback = std::function<void(float)>;
    using GradientUIType = Actions::GradientUI::GradientType;
    using GradientCreatorType = Actions::GradientCreator::GradientType;

    VexmorTools() = delete;

    // --- positions ---------------------------------------------------------------------------
    static platform::RoutineHandle LocalPosition(platform::SceneNode& target,
                                                 platform::Vec3 endValue, float duration,
                                                 float delay = 0.0f, Curve _bezierCurve = {},
                                                 EaseMethod _easeMethod = {},
                                                 Callback onComplete = {});
    static platform::RoutineHandle
    LocalPosition(platform::SceneNode& target, platform::Vec3 startValue, platform::Vec3 endValue,
                  float duration, float delay = 0.0f, Curve _bezierCurve = {},
                  EaseMethod _easeMethod = {}, Callback onComplete = {});
    // To the current local position + endValue.
    static platform::RoutineHandle LocalPositionAdd(platform::SceneNode& target,
                                                    platform::Vec3 endValue, float duration,
                                                    float delay = 0.0f, Curve _bezierCurve = {},
                                                    EaseMethod _easeMethod = {},
                                                    Callback onComplete = {});
    static platform::RoutineHandle Position(platform::SceneNode& target, platform::Vec3 endValue,
                                            float duration, float delay = 0.0f,
                                            Curve _bezierCurve = {}, EaseMethod _easeMethod = {},
                                            Callback onComplete = {});
    static platform::RoutineHandle Position(platform::SceneNode& target, platform::Vec3 startValue,
                                            platform::Vec3 endValue, float duration,
                                            float delay = 0.0f, Curve _bezierCurve = {},
                                            EaseMethod _easeMethod = {}, Callback onComplete = {});
    // To the current world position + endValue.
    static platform::RoutineHandle PositionAdd(platform::SceneNode& target, platform::Vec3 endValue,
                                               float duration, float delay = 0.0f,
                                               Curve _bezierCurve = {}, EaseMethod _easeMethod = {},
                                               Callback onComplete = {});

    // --- rotations (Euler degrees) -----------------------------------------------------------
    static platform::RoutineHandle LocalEuler(platform::SceneNode& target, platform::Vec3 endValue,
                                              float duration, float delay = 0.0f,
                                              EaseMethod _easeMethod = {},
                                              Callback onComplete = {});
    static platform::RoutineHandle LocalEuler(platform::SceneNode& target,
                                              platform::Vec3 startValue, platform::Vec3 endValue,
                                              float duration, float delay = 0.0f,
                                              EaseMethod _easeMethod = {},
                                              Callback onComplete = {});
    // To rotation(endValue) ⊗ the current local rotation: the turn applied after the current
    // one, in the parent's frame.
    static platform::RoutineHandle LocalEulerAdd(platform::SceneNode& target,
                                                 platform::Vec3 endValue, float duration,
                                                 float delay = 0.0f, EaseMethod _easeMethod = {},
                                                 Callback onComplete = {});
    static platform::RoutineHandle Euler(platform::SceneNode& target, platform::Vec3 endValue,
                                         float duration, float delay = 0.0f,
                                         EaseMethod _easeMethod = {}, Callback onComplete = {});
    static platform::RoutineHandle Euler(platform::SceneNode& target, platform::Vec3 startValue,
                                         platform::Vec3 endValue, float duration,
                                         float delay = 0.0f, EaseMethod _easeMethod = {},
                                         Callback onComplete = {});
    // The world-space counterpart of LocalEulerAdd.
    static platform::RoutineHandle EulerAdd(platform::SceneNode& target, platform::Vec3 endValue,
                                            float duration, float delay = 0.0f,
                                            EaseMethod _easeMethod = {}, Callback onComplete = {});

    // --- scale -------------------------------------------------------------------------------
    static platform::RoutineHandle Scale(platform::SceneNode& target, platform::Vec3 endValue,
                                         float duration, float delay = 0.0f,
                                         EaseMethod _easeMethod = {}, Callback onComplete = {});
    static platform::RoutineHandle Scale(platform::SceneNode& target, platform::Vec3 startValue,
                                         platform::Vec3 endValue, float duration,
                                         float delay = 0.0f, EaseMethod _easeMethod = {},
                                         Callback onComplete = {});
    static platform::RoutineHandle ScaleMultiply(platform::SceneNode& target, float multiplier,
                                                 float duration, float delay = 0.0f,
                                                 EaseMethod _easeMethod = {},
                                                 Callback onComplete = {});
    // Down to 0.001 on each axis (not zero). With disableObject the completion calls
    // onComplete first, then deactivates the target's node.
    static platform::RoutineHandle ScaleTo0(platform::SceneNode& target, float duration,
                                            float delay = 0.0f, bool disableObject = true,
                                            EaseMethod _easeMethod = {}, Callback onComplete = {});

    // --- bounces: to value1 in duration1, then to value2 in duration2 ------------------------
    // value2 = the current local scale.
    static platform::RoutineHandle Bounce(platform::SceneNode& target, platform::Vec3 value1,
                                          float duration1, float duration2, float delay = 0.0f,
                                          EaseMethod _easeMethod = {}, Callback onComplete = {});
    static platform::RoutineHandle Bounce(platform::SceneNode& target, platform::Vec3 value1,
                                          platform::Vec3 value2, float duration1, float duration2,
                                          float delay = 0.0f, EaseMethod _easeMethod = {},
                                          Callback onComplete = {});
    // From scale zero; the node is activated at the call if it is inactive.
    static platform::RoutineHandle BounceFrom0(platform::SceneNode& target, platform::Vec3 value1,
                                               float duration1, float duration2, float delay = 0.0f,
                                               EaseMethod _easeMethod = {},
                                               Callback onComplete = {});
    static platform::RoutineHandle BounceFrom0(platform::SceneNode& target, platform::Vec3 value1,
                                               platform::Vec3 value2, float duration1,
                                               float duration2, float delay = 0.0f,
                                               EaseMethod _easeMethod = {},
                                               Callback onComplete = {});
    // value1 = current scale × multiplier1, value2 = current scale.
    static platform::RoutineHandle BounceMultiply(platform::SceneNode& target, float multiplier1,
                                                  float duration1, float duration2,
                                                  float delay = 0.0f, EaseMethod _easeMethod = {},
                                                  Callback onComplete = {});
    static platform::RoutineHandle BounceMultiply(platform::SceneNode& target, float multiplier1,
                                                  float multiplier2, float duration1,
                                                  float duration2, float delay = 0.0f,
                                                  EaseMethod _easeMethod = {},
                                                  Callback onComplete = {});
    // As BounceMultiply, from scale zero; the node's active state is left alone.
    static platform::RoutineHandle BounceMultiplyFrom0(platform::SceneNode& target,
                                                       float multiplier1, float duration1,
                                                       float duration2, float delay = 0.0f,
                                                       EaseMethod _easeMethod = {},
                                                       Callback onComplete = {});
    static platform::RoutineHandle
    BounceMultiplyFrom0(platform::SceneNode& target, float multiplier1, float multiplier2,
                        float duration1, float duration2, float delay = 0.0f,
                        EaseMethod _easeMethod = {}, Callback onComplete = {});

    // --- shakes: nbrOfShake swings of axes × intensity degrees, back to the start ------------
    static platform::RoutineHandle Shaking(platform::SceneNode& target, platform::Vec3 axes,
                                           float intensity, int nbrOfShake, float totalDuration,
                                           float delay = 0.0f, EaseMethod _easeMethod = {},
                                           Callback onComplete = {});
    static platform::RoutineHandle Shaking(platform::SceneNode& target, platform::Vec3 axes,
                                           platform::Vec3 intensity, int nbrOfShake,
                                           float totalDuration, float delay = 0.0f,
                                           EaseMethod _easeMethod = {}, Callback onComplete = {});

    // --- UI placement --------------------------------------------------------------------------
    // nbrOfShake swings of intensity degrees about z, back to the start. No check.
    static platform::RoutineHandle ShakingUI(platform::SceneNode& target, float intensity,
                                             int nbrOfShake, float totalDuration,
                                             float delay = 0.0f, EaseMethod _easeMethod = {},
                                             Callback onComplete = {});
    // The anchored position of the node's rectangle transform.
    static platform::RoutineHandle PositionUI(platform::SceneNode& target, platform::Vec2 endValue,
                                              float duration, float delay = 0.0f,
                                              EaseMethod _easeMethod = {},
                                              Callback onComplete = {});
    static platform::RoutineHandle PositionUI(platform::SceneNode& target,
                                              platform::Vec2 startValue, platform::Vec2 endValue,
                                              float duration, float delay = 0.0f,
                                              EaseMethod _easeMethod = {},
                                              Callback onComplete = {});
    // By endValue's x and y; its z is ignored.
    static platform::RoutineHandle PositionAddUI(platform::SceneNode& target,
                                                 platform::Vec3 endValue, float duration,
                                                 float delay = 0.0f, EaseMethod _easeMethod = {},
                                                 Callback onComplete = {});
    // To endValue degrees about z.
    static platform::RoutineHandle EulerUI(platform::SceneNode& target, float endValue,
                                           float duration, float delay = 0.0f,
                                           EaseMethod _easeMethod = {}, Callback onComplete = {});
    static platform::RoutineHandle EulerUI(platform::SceneNode& target, float startValue,
                                           float endValue, float duration, float delay = 0.0f,
                                           EaseMethod _easeMethod = {}, Callback onComplete = {});
    // To rotation(0, 0, endValue) ⊗ the current local rotation.
    static platform::RoutineHandle EulerAddUI(platform::SceneNode& target, float endValue,
                                              float duration, float delay = 0.0f,
                                              EaseMethod _easeMethod = {},
                                              Callback onComplete = {});

    // --- colours and fills ---------------------------------------------------------------------
    // The main colour of the node's mesh renderer's own material: to its current colour with
    // alpha = opacity.
    static platform::RoutineHandle OpacityMaterial(platform::SceneNode& target, float opacity,
                                                   float duration, float delay = 0.0f,
                                                   EaseMethod _easeMethod = {},
                                                   Callback onComplete = {});
    static platform::RoutineHandle ColorMaterial(platform::SceneNode& target,
                                                 platform::Rgba endValue, float duration,
                                                 float delay = 0.0f, EaseMethod _easeMethod = {},
                                                 Callback onComplete = {});
    static platform::RoutineHandle ColorMaterial(platform::SceneNode& target,
                                                 platform::Rgba startValue, platform::Rgba endValue,
                                                 float totalDuration, float delay = 0.0f,
                                                 EaseMethod _easeMethod = {},
                                                 Callback onComplete = {});
    // The colour of the node's UI image, else its sprite renderer, else its text label: to its
    // current colour with alpha = opacity.
    static platform::RoutineHandle OpacityImageUI(platform::SceneNode& target, float opacity,
                                                  float duration, float delay = 0.0f,
                                                  EaseMethod _easeMethod = {},
                                                  Callback onComplete = {});
    static platform::RoutineHandle ColorImageUI(platform::SceneNode& target,
                                                platform::Rgba endValue, float duration,
                                                float delay = 0.0f, EaseMethod _easeMethod = {},
                                                Callback onComplete = {});
    static platform::RoutineHandle ColorImageUI(platform::SceneNode& target,
                                                platform::Rgba startValue, platform::Rgba endValue,
                                                float duration, float delay = 0.0f,
                                                EaseMethod _easeMethod = {},
                                                Callback onComplete = {});
    // Builds a gradient material over one frame per colour key and gives it to the node's UI
    // image, else its sprite renderer.
    static platform::RoutineHandle
    GradientImageUI(platform::SceneNode& target, const platform::Gradient& gradient,
                    float delay = 0.0f, Callback onComplete = {},
                    GradientUIType gradientType = GradientUIType::LinearAlpha);
    // A gradient material, ready at once and assigned to nothing.
    static platform::Handle<platform::Material>
    GradientMaterialCreator(const platform::Gradient& gradient,
                            GradientCreatorType gradientType = GradientCreatorType::LinearAlpha);
    // The fill amount of the node's UI image, from 0 to 1.
    static platform::RoutineHandle FillImageUI(platform::SceneNode& target, float duration,
                                               float delay = 0.0f, EaseMethod _easeMethod = {},
                                               Callback onComplete = {});
    static platform::RoutineHandle FillImageUI(platform::SceneNode& target, float startValue,
                                               float endValue, float duration, float delay = 0.0f,
                                               EaseMethod _easeMethod = {},
                                               Callback onComplete = {});

    // --- free values ---------------------------------------------------------------------------
    // Calls callBack with each interpolated step's value; the final frame calls only onComplete.
    static platform::RoutineHandle Interp(ValueCallback callBack, float startValue, float endValue,
                                          float duration, float delay = 0.0f,
                                          EaseMethod _easeMethod = {}, Callback onComplete = {});
};

} // namespace VexmorLibrary::Core
