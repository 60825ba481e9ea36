// The three gradient shaders and turning a gradient material's six properties (both by the names
// of media/gradient_shader_names.h) into the flat program's gradient uniforms. The counts are
// clamped to what was given and to kMaxGradientKeys, so a material with a count larger than its
// arrays never reads past them. Relies on media/material.h and shader_sources.h.
#pragma once

#include "platform/media/gradient_shader_names.h"
#include "platform/media/material.h"
#include "platform/render/shader_sources.h"

#include <array>
#include <optional>
#include <string_view>

namespace platform::render {

inline constexpr std::string_view kLinearAlphaGradientShader = gradient_shader::kLinearAlpha;
inline constexpr std::string_view kLinearGradientShader = gradient_shader::kLinear;
inline constexpr std::string_view kRadialAlphaGradientShader = gradient_shader::kRadialAlpha;

struct GradientUniforms {
    FlatMode mode = FlatMode::Textured;
    std::array<Rgba, kMaxGradientKeys> colors{};
    std::array<float, kMaxGradientKeys> colorAnchors{};
    std::array<float, kMaxGradientKeys> alphas{};
    std::array<float, kMaxGradientKeys> alphaAnchors{};
    int colorCount = 0;
    int alphaCount = 0;
};

// The gradient mode of a shader name, or none for a shader that is not one of the three.
std::optional<FlatMode> GradientModeOf(std::string_view shaderName);

// The uniforms of `material`; mode Textured when its shader is not a gradient shader.
GradientUniforms ReadGradient(const Material& material);

} // namespace platform::render
