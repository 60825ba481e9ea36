// Gradient materials: `GradientUI` builds one from a colour gradient over a few frames and gives
// it to a UI image or a sprite renderer; `GradientCreator` builds one at once and hands it back.
//
// A gradient material carries the gradient's colour keys spread evenly from 0 to 1 (the keys'
// own times are not used; a single key sits at 0, and a gradient without keys counts as one
// white key, as the gradient itself reads), a fixed alpha ramp of five opaque anchors at 0, 0.3,
// 0.5, 0.7 and 1, and the counts of both. `GradientUI` adds one colour per frame and applies the
// material in the frame after the last one, then calls back. The shader, one of the three named
// in gradient_shaders.h, is looked up when the action is constructed. Relies on the media
// layer's gradients, materials and renderers and the UI layer's Image.
#pragma once

#include "motion/vexmor_operation.h"
#include "platform/core/engine_object.h"
#include "platform/media/gradient.h"
#include "platform/media/material.h"
#include "platform/media/shader.h"
#include "platform/media/sprite_renderer.h"
#include "platform/routines/timed_routine.h"
#include "platform/ui/image.h"

#include <functional>
#include <vector>

namespace VexmorLibrary::Core::Actions {

class GradientUI final : public VexmorOperation, public IVexmorOperation {
public:
    enum class GradientType { LinearAlpha = 0, Linear = 1, RadialAlpha = 2 };

    GradientUI(platform::Image& _target, const platform::Gradient& _gradient,
               GradientType gradientType, float _delay, std::function<void()> _onComplete);
    GradientUI(platform::SpriteRenderer& _target, const platform::Gradient& _gradient,
               GradientType gradientType, float _delay, std::function<void()> _onComplete);

    platform::TimedRoutine Execute() const override;

private:
    GradientUI(const platform::Gradient& _gradient, GradientType gradientType, float _delay,
               std::function<void()> _onComplete);
    static platform::TimedRoutine Run(GradientUI action);

    std::function<void()> OnComplete;
    platform::Handle<platform::Image> target;
    platform::Handle<platform::SpriteRenderer> target2;
    platform::Gradient gradient;
    platform::Handle<platform::Shader> shader;
    std::vector<float> alphaAnchors;
    std::vector<float> alphas;
    float delay;
};

class GradientCreator final : public IVexmorOperation {
public:
    enum class GradientType { LinearAlpha = 0, Linear = 1, RadialAlpha = 2 };

    GradientCreator(const platform::Gradient& _gradient, GradientType gradientType);

    // Waits one frame and ends: the material comes from ExecuteReturn.
    platform::TimedRoutine Execute() const override;
    // A new gradient material, owned by the engine's assets and assigned to nothing.
    platform::Handle<platform::Material> ExecuteReturn() const;

private:
    platform::Gradient gradient;
    platform::Handle<platform::Shader> shader;
    std::vector<float> alphaAnchors;
    std::vector<float> alphas;
};

} // namespace VexmorLibrary::Core::Actions
