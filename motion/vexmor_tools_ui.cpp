// The UI and material entry points: each first finds the component its motion works on, logs
// the toolkit's error and starts nothing when the node lacks it, then starts the action on the
// routine host.
#include "motion/actions/color_actions.h"
#include "motion/actions/gradient_actions.h"
#include "motion/actions/ui_transform_actions.h"
#include "motion/actions/value_actions.h"
#include "motion/routine_host.h"
#include "motion/vexmor_tools.h"
#include "platform/log/log.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

#include <string_view>
#include <utility>

namespace VexmorLibrary::Core {

using platform::Quat;
using platform::Rgba;
using platform::RoutineHandle;
using platform::SceneNode;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr std::string_view kNotAUIElement = "Le composant n'est pas un élément d'UI";
// Logged for three families: colour motions on a node without image, sprite renderer or label,
// gradients without image or sprite renderer, and fills without an image.
constexpr std::string_view kNotAnImage = "Le composant n'est pas une image";
constexpr std::string_view kNoMaterial = "Le composant n'a pas de matériau";

// Private to this file, with no batched overloads, so the motions started here go through Execute.
// The action may be a temporary: the routine must not need it after this call.
RoutineHandle StartOnHost(const IVexmorOperation& action) {
    return RoutineHost::Instance().StartRoutine(action.Execute());
}

// The common way out when a component is missing. The caller gets a default-constructed handle,
// and since the action is never built, onComplete is not called after a refusal.
RoutineHandle Refuse(std::string_view message) {
    platform::Log::Error(message);
    return {};
}

platform::RectTransform* RectOf(SceneNode& node) {
    return node.GetScript<platform::RectTransform>();
}

// The material a material motion recolours: the mesh renderer's own instance, or none.
platform::Material* MeshMaterialOf(SceneNode& node) {
    // Null covers two cases, a node without a mesh renderer and a renderer without a material;
    // callers answer both with kNoMaterial.
    auto* renderer = node.GetScript<platform::MeshRenderer>();
    return renderer != nullptr ? renderer->OwnMaterial().Get() : nullptr;
}

// Builds a ColorImageUI on the first of image, sprite renderer and text label the node carries,
// with the end colour computed from that component's current colour.
template <class EndFrom>
RoutineHandle StartColorImage(SceneNode& target, EndFrom endFrom, float duration, float delay,
                              VexmorTools::EaseMethod ease, VexmorTools::Callback onComplete,
                              const Rgba* startValue) {
    // Generic because the three components have different types. The captures are by reference and
    // ease and onComplete are moved out, so it may run only once per call; each branch below
    // returns as soon as it has used it.
    auto start = [&](auto& component) {
        // endFrom sees the colour the component has now, before the delay; a later colour change
        // does not alter the end value.
        Actions::ColorImageUI action(component, endFrom(component.Color()), duration, delay,
                                     std::move(ease), std::move(onComplete));
        // Null means no start was asked for and leaves the action's own. The pointer is read only
        // during this call, so it may point at a caller's parameter, as it does in ColorImageUI.
        if (startValue != nullptr) {
            action.startValue = *startValue;
        }
        return StartOnHost(action);
    };
    // The order decides when a node carries several of these: with both an image and a label, only
    // the image is recoloured.
    if (auto* image = target.GetScript<platform::Image>()) {
        return start(*image);
    }
    if (auto* sprite = target.GetScript<platform::SpriteRenderer>()) {
        return start(*sprite);
    }
    if (auto* label = target.GetScript<platform::TextLabel>()) {
        return start(*label);
    }
    return Refuse(kNotAnImage);
}

} // namespace

// --- UI placement ----------------------------------------------------------------------------

RoutineHandle VexmorTools::ShakingUI(SceneNode& target, float intensity, int nbrOfShake,
                                     float totalDuration, float delay, EaseMethod _easeMethod,
                                     Callback onComplete) {
    // The action takes the node itself, so no RectTransform is looked up here. Intensity is a
    // single number, without the axes that Shaking takes.
    return StartOnHost(Actions::ShakingUI(target, intensity, nbrOfShake, totalDuration, delay,
                                          std::move(_easeMethod), std::move(onComplete)));
}

RoutineHandle VexmorTools::PositionUI(SceneNode& target, Vec2 endValue, float duration, float delay,
                                      EaseMethod _easeMethod, Callback onComplete) {
    // The action is built on the component itself, so the null test must come before the
    // dereference.
    platform::RectTransform* rect = RectOf(target);
    if (rect == nullptr) {
        return Refuse(kNotAUIElement);
    }
    return StartOnHost(Actions::PositionUI(*rect, endValue, duration, delay, std::move(_easeMethod),
                                           std::move(onComplete), false));
}

RoutineHandle VexmorTools::PositionUI(SceneNode& target, Vec2 startValue, Vec2 endValue,
                                      float duration, float delay, EaseMethod _easeMethod,
                                      Callback onComplete) {
    platform::RectTransform* rect = RectOf(target);
    if (rect == nullptr) {
        return Refuse(kNotAUIElement);
    }
    Actions::PositionUI action(*rect, endValue, duration, delay, std::move(_easeMethod),
                               std::move(onComplete), false);
    action.startValue = startValue;
    return StartOnHost(action);
}

RoutineHandle VexmorTools::PositionAddUI(SceneNode& target, Vec3 endValue, float duration,
                                         float delay, EaseMethod _easeMethod, Callback onComplete) {
    platform::RectTransform* rect = RectOf(target);
    if (rect == nullptr) {
        return Refuse(kNotAUIElement);
    }
    // Only x and y count: Vec2 has no third component, so an endValue of (3, 4, 5) moves by (3,
    // 4). The true flag makes it an offset.
    return StartOnHost(Actions::PositionUI(*rect, static_cast<Vec2>(endValue), duration, delay,
                                           std::move(_easeMethod), std::move(onComplete), true));
}

RoutineHandle VexmorTools::EulerUI(SceneNode& target, float endValue, float duration, float delay,
                                   EaseMethod _easeMethod, Callback onComplete) {
    // The RectTransform serves only as proof that the node is a UI element; RotationUI is given
    // the node itself.
    if (RectOf(target) == nullptr) {
        return Refuse(kNotAUIElement);
    }
    return StartOnHost(Actions::RotationUI(target, endValue, duration, delay,
                                           std::move(_easeMethod), std::move(onComplete), false));
}

RoutineHandle VexmorTools::EulerUI(SceneNode& target, float startValue, float endValue,
                                   float duration, float delay, EaseMethod _easeMethod,
                                   Callback onComplete) {
    if (RectOf(target) == nullptr) {
        return Refuse(kNotAUIElement);
    }
    Actions::RotationUI action(target, endValue, duration, delay, std::move(_easeMethod),
                               std::move(onComplete), false);
    // The end angle goes in as a float but the start is set as a quaternion, so the conversion is
    // done here, about z alone: a startValue of 90 becomes Quat::Euler(0, 0, 90).
    action.startValue = Quat::Euler(0.0f, 0.0f, startValue);
    return StartOnHost(action);
}

RoutineHandle VexmorTools::EulerAddUI(SceneNode& target, float endValue, float duration,
                                      float delay, EaseMethod _easeMethod, Callback onComplete) {
    if (RectOf(target) == nullptr) {
        return Refuse(kNotAUIElement);
    }
    return StartOnHost(Actions::RotationUI(target, endValue, duration, delay,
                                           std::move(_easeMethod), std::move(onComplete), true));
}

// --- colours and fills -----------------------------------------------------------------------

RoutineHandle VexmorTools::OpacityMaterial(SceneNode& target, float opacity, float duration,
                                           float delay, EaseMethod _easeMethod,
                                           Callback onComplete) {
    platform::Material* material = MeshMaterialOf(target);
    if (material == nullptr) {
        return Refuse(kNoMaterial);
    }
    // Only alpha is to change, so the end colour keeps the red, green and blue read at the call:
    // (1, 0.5, 0, 1) with opacity 0.25 gives (1, 0.5, 0, 0.25). If something recolours the
    // material during the delay, the end value still holds the earlier three.
    const Rgba current = material->MainColor();
    return StartOnHost(
        Actions::ColorMaterial(target, Rgba(current.r, current.g, current.b, opacity), duration,
                               delay, std::move(_easeMethod), std::move(onComplete)));
}

RoutineHandle VexmorTools::ColorMaterial(SceneNode& target, Rgba endValue, float duration,
                                         float delay, EaseMethod _easeMethod, Callback onComplete) {
    // Used as a test only. The action gets the node, not the material, so the pointer is not kept.
    if (MeshMaterialOf(target) == nullptr) {
        return Refuse(kNoMaterial);
    }
    return StartOnHost(Actions::ColorMaterial(target, endValue, duration, delay,
                                              std::move(_easeMethod), std::move(onComplete)));
}

RoutineHandle VexmorTools::ColorMaterial(SceneNode& target, Rgba startValue, Rgba endValue,
                                         float totalDuration, float delay, EaseMethod _easeMethod,
                                         Callback onComplete) {
    if (MeshMaterialOf(target) == nullptr) {
        return Refuse(kNoMaterial);
    }
    Actions::ColorMaterial action(target, endValue, totalDuration, delay, std::move(_easeMethod),
                                  std::move(onComplete));
    action.startValue = startValue;
    return StartOnHost(action);
}

RoutineHandle VexmorTools::OpacityImageUI(SceneNode& target, float opacity, float duration,
                                          float delay, EaseMethod _easeMethod,
                                          Callback onComplete) {
    // The lambda receives the current colour of whichever component is found and swaps in the new
    // alpha. opacity is captured by value; the null start leaves the action's default.
    return StartColorImage(
        target, [opacity](Rgba current) { return Rgba(current.r, current.g, current.b, opacity); },
        duration, delay, std::move(_easeMethod), std::move(onComplete), nullptr);
}

RoutineHandle VexmorTools::ColorImageUI(SceneNode& target, Rgba endValue, float duration,
                                        float delay, EaseMethod _easeMethod, Callback onComplete) {
    // The current colour is ignored: the end is endValue, alpha included. StartColorImage still
    // wants a function because OpacityImageUI derives its end from that colour.
    return StartColorImage(
        target, [endValue](Rgba) { return endValue; }, duration, delay, std::move(_easeMethod),
        std::move(onComplete), nullptr);
}

RoutineHandle VexmorTools::ColorImageUI(SceneNode& target, Rgba startValue, Rgba endValue,
                                        float duration, float delay, EaseMethod _easeMethod,
                                        Callback onComplete) {
    return StartColorImage(
        target, [endValue](Rgba) { return endValue; }, duration, delay, std::move(_easeMethod),
        std::move(onComplete), &startValue);
}

RoutineHandle VexmorTools::GradientImageUI(SceneNode& target, const platform::Gradient& gradient,
                                           float delay, Callback onComplete,
                                           GradientUIType gradientType) {
    // The image wins over a sprite renderer, as for colours, but a text label is not tried here: a
    // node with only a label is refused.
    if (auto* image = target.GetScript<platform::Image>()) {
        return StartOnHost(
            Actions::GradientUI(*image, gradient, gradientType, delay, std::move(onComplete)));
    }
    if (auto* sprite = target.GetScript<platform::SpriteRenderer>()) {
        return StartOnHost(
            Actions::GradientUI(*sprite, gradient, gradientType, delay, std::move(onComplete)));
    }
    return Refuse(kNotAnImage);
}

platform::Handle<platform::Material>
VexmorTools::GradientMaterialCreator(const platform::Gradient& gradient,
                                     GradientCreatorType gradientType) {
    // Runs at once and returns the material itself. No node, delay or host call is involved, so
    // there is no routine handle to follow.
    return Actions::GradientCreator(gradient, gradientType).ExecuteReturn();
}

RoutineHandle VexmorTools::FillImageUI(SceneNode& target, float duration, float delay,
                                       EaseMethod _easeMethod, Callback onComplete) {
    // Shorthand for a fill from 0 to 1. The two extra floats select the other overload, which also
    // does the check for an image.
    return FillImageUI(target, 0.0f, 1.0f, duration, delay, std::move(_easeMethod),
                       std::move(onComplete));
}

RoutineHandle VexmorTools::FillImageUI(SceneNode& target, float startValue, float endValue,
                                       float duration, float delay, EaseMethod _easeMethod,
                                       Callback onComplete) {
    // Filling is offered for an Image only, so a sprite renderer is refused here although the
    // colour motions accept one.
    auto* image = target.GetScript<platform::Image>();
    if (image == nullptr) {
        return Refuse(kNotAnImage);
    }
    return StartOnHost(Actions::FillImageUI(*image, startValue, endValue, duration, delay,
                                            std::move(_easeMethod), std::move(onComplete)));
}

// --- free values -----------------------------------------------------------------------------

RoutineHandle VexmorTools::Interp(ValueCallback callBack, float startValue, float endValue,
                                  float duration, float delay, EaseMethod _easeMethod,
                                  Callback onComplete) {
    // No node is tied to this motion, so whatever callBack refers to has to outlive it. callBack
    // is separate from onComplete, and the constructor takes it after the delay, unlike the order
    // of this signature.
    return StartOnHost(Actions::Interpolation(startValue, endValue, duration, delay,
                                              std::move(callBack), std::move(_easeMethod),
                                              std::move(onComplete)));
}

} // namespace VexmorLibrary::Core
