// Reading gradient materials; see gradient_uniforms.h.
#include "platform/render/gradient_uniforms.h"

#include <algorithm>

namespace platform::render {

// Maps a material's shader name to a gradient mode, then copies its key arrays into fixed-capacity
// uniforms. A name that matches no gradient shader yields no mode, and ReadGradient then returns
// its default-constructed result, as it does for a material without a shader.
std::optional<FlatMode> GradientModeOf(std::string_view shaderName) {
    if (shaderName == kLinearAlphaGradientShader) {
        return FlatMode::LinearAlphaGradient;
    }
    if (shaderName == kLinearGradientShader) {
        return FlatMode::LinearGradient;
    }
    if (shaderName == kRadialAlphaGradientShader) {
        return FlatMode::RadialAlphaGradient;
    }
    return std::nullopt;
}

GradientUniforms ReadGradient(const Material& material) {
    GradientUniforms g;
    const Shader* shader = material.GetShader().Get();
    const std::optional<FlatMode> mode = shader ? GradientModeOf(shader->Name()) : std::nullopt;
    if (!mode) {
        return g;
    }
    g.mode = *mode;
    const std::vector<Rgba> colors = material.GetColorArray(gradient_shader::kColors);
    const std::vector<float> colorAnchors = material.GetFloatArray(gradient_shader::kColorAnchors);
    const std::vector<float> alphas = material.GetFloatArray(gradient_shader::kAlphas);
    const std::vector<float> alphaAnchors = material.GetFloatArray(gradient_shader::kAlphaAnchors);
    const auto limit = static_cast<std::size_t>(kMaxGradientKeys);
    // The smallest of declared count, both array lengths and the key limit wins, so the copy loops
    // stay in bounds: count 5 with 4 colors and 3 anchors gives at most 3. A negative count
    // becomes 0 before the cast, which would otherwise make it huge.
    const std::size_t colorCount = std::min(
        {static_cast<std::size_t>(std::max(material.GetInt(gradient_shader::kColorCount), 0)),
         colors.size(), colorAnchors.size(), limit});
    // Alpha keys are trimmed separately, so their number may differ from the color keys'.
    const std::size_t alphaCount = std::min(
        {static_cast<std::size_t>(std::max(material.GetInt(gradient_shader::kAlphaCount), 0)),
         alphas.size(), alphaAnchors.size(), limit});
    for (std::size_t i = 0; i < colorCount; ++i) {
        g.colors[i] = colors[i];
        g.colorAnchors[i] = colorAnchors[i];
    }
    for (std::size_t i = 0; i < alphaCount; ++i) {
        g.alphas[i] = alphas[i];
        g.alphaAnchors[i] = alphaAnchors[i];
    }
    // Stores the trimmed counts, not the material's declared ones, so they match the entries
    // copied.
    g.colorCount = static_cast<int>(colorCount);
    g.alphaCount = static_cast<int>(alphaCount);
    return g;
}

} // namespace platform::render
