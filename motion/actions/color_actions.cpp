// Capture and per-step colours of the material and UI recolouring.
#include "motion/actions/color_actions.h"

#include "motion/actions/action_routine.h"
#include "platform/media/mesh_renderer.h"

namespace VexmorLibrary::Core::Actions {

using platform::Rgba;

namespace {

// Called from the constructor's initialiser list, so the renderer's own material is requested when
// the action is built, even if the motion is never started.
platform::Handle<platform::Material> OwnMeshMaterial(platform::SceneNode& node) {
    auto* renderer = node.GetScript<platform::MeshRenderer>();
    return renderer != nullptr ? renderer->OwnMaterial() : platform::Handle<platform::Material>();
}

// Clamping e keeps each channel between its two ends when a curve overshoots: from 0.2 to 1.0, an
// e of 0.5 gives 0.6, and an e of 1.3 stays at 1.0.
Rgba Blend(Rgba from, Rgba to, float e) {
    const float c = platform::mathf::Clamp01(e);
    return from + (to - from) * c;
}

} // namespace

ColorMaterial::ColorMaterial(platform::SceneNode& _target, Rgba _endValue, float _duration,
                             float _delay, EaseMethod _easingMethod,
                             std::function<void()> _onComplete)
    : OnComplete(std::move(_onComplete)), target(OwnMeshMaterial(_target)), endValue(_endValue),
      duration(_duration), delay(_delay) {
    // The start colour is captured before the delay, so a recolouring made while the motion waits
    // is overwritten by its first step. Without a material startValue is left as it was
    // default-initialised, and no step gets to use it.
    if (platform::Material* material = target.Get()) {
        startValue = material->MainColor();
    }
    easeMethod = detail::LinearIfEmpty(std::move(_easingMethod));
}

// Standard receives a copy of this action, so the routine does not depend on this object's
// lifetime. Running it again starts from the same captured colour, not from the material's current
// one.
platform::TimedRoutine ColorMaterial::Execute() const {
    return detail::ActionRoutine::Standard(*this);
}

void ColorMaterial::ApplyStep(float e) {
    target->SetMainColor(Blend(startValue, endValue, e));
}

// Writes endValue without the curve, so a curve that does not finish at 1 still lands on the exact
// colour.
void ColorMaterial::ApplyEnd() {
    target->SetMainColor(endValue);
}

// The public constructors delegate here with their target's current colour, then fill in one
// handle. Until then all three handles are empty, and Write relies on the other two staying so.
ColorImageUI::ColorImageUI(Rgba start, Rgba _endValue, float _duration, float _delay,
                           EaseMethod _easingMethod, std::function<void()> _onComplete)
    : startValue(start), OnComplete(std::move(_onComplete)), endValue(_endValue),
      duration(_duration), delay(_delay) {
    easeMethod = detail::LinearIfEmpty(std::move(_easingMethod));
}

ColorImageUI::ColorImageUI(platform::Image& _target, Rgba _endValue, float _duration, float _delay,
                           EaseMethod _easingMethod, std::function<void()> _onComplete)
    : ColorImageUI(_target.Color(), _endValue, _duration, _delay, std::move(_easingMethod),
                   std::move(_onComplete)) {
    target.Reset(&_target);
}

ColorImageUI::ColorImageUI(platform::SpriteRenderer& _target, Rgba _endValue, float _duration,
                           float _delay, EaseMethod _easingMethod,
                           std::function<void()> _onComplete)
    : ColorImageUI(_target.Color(), _endValue, _duration, _delay, std::move(_easingMethod),
                   std::move(_onComplete)) {
    target2.Reset(&_target);
}

ColorImageUI::ColorImageUI(platform::TextLabel& _target, Rgba _endValue, float _duration,
                           float _delay, EaseMethod _easingMethod,
                           std::function<void()> _onComplete)
    : ColorImageUI(_target.Color(), _endValue, _duration, _delay, std::move(_easingMethod),
                   std::move(_onComplete)) {
    target3.Reset(&_target);
}

platform::TimedRoutine ColorImageUI::Execute() const {
    return detail::ActionRoutine::Standard(*this);
}

// The live handle decides where the colour goes. The last branch is deliberately unchecked: once
// an image or sprite target is destroyed, control falls through to the empty target3, whose use
// raises the missing-reference error that ends the motion.
void ColorImageUI::Write(Rgba color) {
    if (platform::Image* image = target.Get()) {
        image->SetColor(color);
    } else if (platform::SpriteRenderer* sprite = target2.Get()) {
        sprite->SetColor(color);
    } else {
        target3->SetColor(color);
    }
}

// The last step can arrive with t above 1, for instance 1.2 after a long frame; Blend's clamp
// absorbs what the curve makes of it.
void ColorImageUI::ApplyStep(float e) {
    Write(Blend(startValue, endValue, e));
}

void ColorImageUI::ApplyEnd() {
    Write(endValue);
}

} // namespace VexmorLibrary::Core::Actions
