// Building gradient materials, key by key for GradientUI, all at once for GradientCreator.
#include "motion/actions/gradient_actions.h"

#include "motion/actions/action_routine.h"
#include "motion/gradient_shaders.h"
#include "platform/scene/engine.h"

#include <array>
#include <string>
#include <string_view>

namespace VexmorLibrary::Core::Actions {

using platform::Gradient;
using platform::Handle;
using platform::Material;
using platform::Rgba;

namespace {

// Paired by index with kAlphas, so the two arrays must keep the same length: only the number of
// alphas is passed to the shader.
constexpr std::array<float, 5> kAlphaAnchors{0.0f, 0.3f, 0.5f, 0.7f, 1.0f};
constexpr std::array<float, 5> kAlphas{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

// Takes an int because GradientUI and GradientCreator each declare their own GradientType; the
// case numbers must match the enumerators of both. LinearAlpha, which is 0, is served by the
// default branch, as is any unlisted value.
std::string_view ShaderName(int type) {
    switch (type) {
    case 1:
        return GradientShaders::kLinear;
    case 2:
        return GradientShaders::kRadialAlpha;
    default:
        return GradientShaders::kLinearAlpha;
    }
}

// The colours a material is built from: the colour keys, or the one white a gradient without
// keys reads as.
std::vector<Rgba> ColorsOf(const Gradient& gradient) {
    std::vector<Rgba> colors;
    for (const auto& key : gradient.ColorKeys()) {
        colors.push_back(key.color);
    }
    // Guarantees at least one colour, so the colour count given to the shader is never 0.
    if (colors.empty()) {
        colors.push_back(Rgba::White);
    }
    return colors;
}

// Where colour `index` of `count` sits: evenly from 0 to 1, a lone colour at 0.
float AnchorOf(std::size_t index, std::size_t count) {
    // Three colours sit at 0, 0.5 and 1. The check on count avoids dividing 0 by 0 for a single
    // colour, which would give NaN.
    return count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f;
}

// Made for `owner` when the material is for one node alone, so it goes with the node.
Material& NewGradientMaterial(const Handle<platform::Shader>& shader,
                              platform::EngineObject* owner = nullptr) {
    platform::AssetRegistry& assets = platform::Engine::Current().Assets();
    return owner != nullptr ? assets.CreateFor<Material>(*owner, shader, "Gradient")
                            : assets.Create<Material>(shader, "Gradient");
}

void SetGradientProperties(Material& material, const std::vector<Rgba>& colors,
                           const std::vector<float>& anchors, const std::vector<float>& alphas,
                           const std::vector<float>& alphaAnchors) {
    // colors must match anchors in length, and alphas must match alphaAnchors, since a single
    // count is sent for each pair.
    material.SetColorArray(GradientShaders::kColors, colors);
    material.SetFloatArray(GradientShaders::kColorAnchors, anchors);
    material.SetFloatArray(GradientShaders::kAlphas, alphas);
    material.SetFloatArray(GradientShaders::kAlphaAnchors, alphaAnchors);
    material.SetInt(GradientShaders::kColorCount, static_cast<int>(colors.size()));
    material.SetInt(GradientShaders::kAlphaCount, static_cast<int>(alphas.size()));
}

} // namespace

// Shared by both public constructors, which then set the one target handle that Run looks at to
// choose between image and sprite renderer.
GradientUI::GradientUI(const Gradient& _gradient, GradientType gradientType, float _delay,
                       std::function<void()> _onComplete)
    : OnComplete(std::move(_onComplete)), gradient(_gradient),
      shader(GradientShaders::Find(ShaderName(static_cast<int>(gradientType)))),
      alphaAnchors(kAlphaAnchors.begin(), kAlphaAnchors.end()),
      alphas(kAlphas.begin(), kAlphas.end()), delay(_delay) {}

GradientUI::GradientUI(platform::Image& _target, const Gradient& _gradient,
                       GradientType gradientType, float _delay, std::function<void()> _onComplete)
    : GradientUI(_gradient, gradientType, _delay, std::move(_onComplete)) {
    target.Reset(&_target);
}

GradientUI::GradientUI(platform::SpriteRenderer& _target, const Gradient& _gradient,
                       GradientType gradientType, float _delay, std::function<void()> _onComplete)
    : GradientUI(_gradient, gradientType, _delay, std::move(_onComplete)) {
    target2.Reset(&_target);
}

platform::TimedRoutine GradientUI::Execute() const {
    return Run(*this);
}

// The action is passed by value so that its gradient, shader and target handles live in the
// coroutine frame across the delay and the per-key waits.
platform::TimedRoutine GradientUI::Run(GradientUI action) {
    if (action.delay > 0.0f) {
        co_await platform::WaitSeconds(action.delay);
    }
    // Decided once, after the delay, so the node that owns the material and the target that
    // receives it at the end come from the same choice even if the image is destroyed in between.
    const bool forImage = static_cast<bool>(action.target);
    std::vector<Rgba> colors;
    std::vector<float> anchors;
    platform::EngineObject* owner = nullptr;
    if (forImage) {
        owner = &action.target->Node();
    } else if (action.target2) {
        owner = &action.target2->Node();
    }
    Material& material = NewGradientMaterial(action.shader, owner);
    // A handle is kept across the waits below instead of the reference, because the material goes
    // with its owner node, which may be destroyed in any of those frames.
    const Handle<Material> built(&material);
    const std::vector<Rgba> keys = ColorsOf(action.gradient);
    // With three keys, the anchors 0, 0.5 and 1 are added in three successive frames and the
    // material is filled in and applied in the fourth. A gradient without keys still takes one
    // wait, for its white.
    for (std::size_t z = 0; z < keys.size(); ++z) {
        colors.push_back(keys[z]);
        anchors.push_back(AnchorOf(z, keys.size()));
        co_await platform::NextFrame();
    }
    // The properties are set before the material is assigned, so the target keeps its previous
    // look until the gradient is complete.
    SetGradientProperties(*built, colors, anchors, action.alphas, action.alphaAnchors);
    if (forImage) {
        action.target->SetMaterial(built);
    } else {
        action.target2->SetSharedMaterial(built);
    }
    detail::CallCompletion(action.OnComplete);
}

GradientCreator::GradientCreator(const Gradient& _gradient, GradientType gradientType)
    : gradient(_gradient),
      shader(GradientShaders::Find(ShaderName(static_cast<int>(gradientType)))),
      alphaAnchors(kAlphaAnchors.begin(), kAlphaAnchors.end()),
      alphas(kAlphas.begin(), kAlphas.end()) {}

// Uses no member, so unlike GradientUI it needs no copy of the action in its frame.
platform::TimedRoutine GradientCreator::Execute() const {
    co_await platform::NextFrame();
}

// Does in one call what GradientUI spreads over frames, with the same colours and anchors: two
// keys give 0 and 1. Each call creates another material, so a caller wanting to share one should
// keep the returned handle. No owner is passed, so its lifetime is not tied to a node.
Handle<Material> GradientCreator::ExecuteReturn() const {
    Material& material = NewGradientMaterial(shader);
    const std::vector<Rgba> colors = ColorsOf(gradient);
    std::vector<float> anchors;
    for (std::size_t z = 0; z < colors.size(); ++z) {
        anchors.push_back(AnchorOf(z, colors.size()));
    }
    SetGradientProperties(material, colors, anchors, alphas, alphaAnchors);
    return Handle<Material>(&material);
}

} // namespace VexmorLibrary::Core::Actions
