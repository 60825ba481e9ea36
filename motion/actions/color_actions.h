// Colour changes: `ColorMaterial` recolours a node's mesh material, `ColorImageUI` a UI image,
// a sprite renderer or a text label. Each channel moves from the colour at the call to
// `_endValue` with the eased value clamped to [0, 1].
//
// `ColorMaterial` works on the mesh renderer's own material instance (made on first use), so
// other renderers sharing the material keep their colour; a node without a mesh renderer or
// material leaves it without target, and its motion ends at the first step with the engine's
// missing-reference error. `ColorImageUI` holds exactly one of its three targets, set by the
// constructor used. Relies on action_routine.h, the media layer's materials and renderers and the
// UI layer's graphics.
#pragma once

#include "motion/vexmor_operation.h"
#include "platform/core/engine_object.h"
#include "platform/math/rgba.h"
#include "platform/media/material.h"
#include "platform/media/sprite_renderer.h"
#include "platform/routines/timed_routine.h"
#include "platform/scene/scene_node.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

#include <functional>

namespace VexmorLibrary::Core::Actions {

namespace detail {
struct ActionRoutine;
} // namespace detail

class ColorMaterial final : public VexmorOperation, public IVexmorOperation {
public:
    ColorMaterial(platform::SceneNode& _target, platform::Rgba _endValue, float _duration,
                  float _delay, EaseMethod _easingMethod, std::function<void()> _onComplete);

    platform::TimedRoutine Execute() const override;

    platform::Rgba startValue;

private:
    friend struct detail::ActionRoutine;
    void ApplyStep(float e);
    void ApplyEnd();

    std::function<void()> OnComplete;
    platform::Handle<platform::Material> target;
    platform::Rgba endValue;
    float duration;
    float delay;
};

class ColorImageUI final : public VexmorOperation, public IVexmorOperation {
public:
    ColorImageUI(platform::Image& _target, platform::Rgba _endValue, float _duration, float _delay,
                 EaseMethod _easingMethod, std::function<void()> _onComplete);
    ColorImageUI(platform::SpriteRenderer& _target, platform::Rgba _endValue, float _duration,
                 float _delay, EaseMethod _easingMethod, std::function<void()> _onComplete);
    ColorImageUI(platform::TextLabel& _target, platform::Rgba _endValue, float _duration,
                 float _delay, EaseMethod _easingMethod, std::function<void()> _onComplete);

    platform::TimedRoutine Execute() const override;

    platform::Rgba startValue;

private:
    friend struct detail::ActionRoutine;
    ColorImageUI(platform::Rgba start, platform::Rgba _endValue, float _duration, float _delay,
                 EaseMethod _easingMethod, std::function<void()> _onComplete);
    void Write(platform::Rgba color);
    void ApplyStep(float e);
    void ApplyEnd();

    std::function<void()> OnComplete;
    platform::Handle<platform::Image> target;
    platform::Handle<platform::SpriteRenderer> target2;
    platform::Handle<platform::TextLabel> target3;
    platform::Rgba endValue;
    float duration;
    float delay;
};

} // namespace VexmorLibrary::Core::Actions
