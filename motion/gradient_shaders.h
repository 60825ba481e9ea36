// The three gradient shaders the toolkit's gradient materials are made with and the six
// properties a gradient material sets on them, by the names of media/gradient_shader_names.h.
//
// Find() registers the shader in the current engine's shader registry when the content has not,
// declaring the six properties, so a gradient always gets its shader. Relies on the media layer's
// shader registry.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/media/gradient_shader_names.h"
#include "platform/media/shader.h"

#include <string_view>

namespace VexmorLibrary::Core {

struct GradientShaders {
    GradientShaders() = delete;

    static constexpr std::string_view kLinearAlpha = platform::gradient_shader::kLinearAlpha;
    static constexpr std::string_view kLinear = platform::gradient_shader::kLinear;
    static constexpr std::string_view kRadialAlpha = platform::gradient_shader::kRadialAlpha;

    static constexpr std::string_view kColors = platform::gradient_shader::kColors;
    static constexpr std::string_view kColorAnchors = platform::gradient_shader::kColorAnchors;
    static constexpr std::string_view kAlphas = platform::gradient_shader::kAlphas;
    static constexpr std::string_view kAlphaAnchors = platform::gradient_shader::kAlphaAnchors;
    static constexpr std::string_view kColorCount = platform::gradient_shader::kColorCount;
    static constexpr std::string_view kAlphaCount = platform::gradient_shader::kAlphaCount;

    // The shader of that name, registered first if needed.
    static platform::Handle<platform::Shader> Find(std::string_view name);
    // Registers all three where missing.
    static void RegisterAll();
};

} // namespace VexmorLibrary::Core
