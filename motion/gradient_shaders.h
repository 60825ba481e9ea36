// The three gradient shaders the toolkit's gradient materials are made with, by the names the
// content knows them under, and the six properties a gradient material sets on them:
//   "_Colors" (colours), "_ColorAnchors" (where each colour sits, 0 to 1), "_Alphas" and
//   "_AlphaAnchors" (the alpha ramp), "_ColorCount" and "_AlphaCount" (how many of each).
//
// Find() registers the shader in the current engine's shader registry when the content has not,
// declaring the six properties, so a gradient always gets its shader. Relies on the media layer's
// shader registry.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/media/shader.h"

#include <string_view>

namespace VexmorLibrary::Core {

struct GradientShaders {
    GradientShaders() = delete;

    static constexpr std::string_view kLinearAlpha = "Nurel/Sprites/LinearAlphaGradient";
    static constexpr std::string_view kLinear = "Nurel/Sprites/LinearGradient";
    static constexpr std::string_view kRadialAlpha = "Nurel/Sprites/RadialAlphaGradient";

    static constexpr std::string_view kColors = "_Colors";
    static constexpr std::string_view kColorAnchors = "_ColorAnchors";
    static constexpr std::string_view kAlphas = "_Alphas";
    static constexpr std::string_view kAlphaAnchors = "_AlphaAnchors";
    static constexpr std::string_view kColorCount = "_ColorCount";
    static constexpr std::string_view kAlphaCount = "_AlphaCount";

    // The shader of that name, registered first if needed.
    static platform::Handle<platform::Shader> Find(std::string_view name);
    // Registers all three where missing.
    static void RegisterAll();
};

} // namespace VexmorLibrary::Core
