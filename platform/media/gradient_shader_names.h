// The names of the three gradient shaders, as content knows them, and of the six properties a
// gradient material sets on them: "_Colors" (colours), "_ColorAnchors" (where each colour sits,
// 0 to 1), "_Alphas" and "_AlphaAnchors" (the alpha ramp), "_ColorCount" and "_AlphaCount" (how
// many of each). The one place they are spelled: the toolkit that makes gradient materials and
// the renderer that draws them both read them here. Relies on nothing.
#pragma once

#include <string_view>

namespace platform::gradient_shader {

inline constexpr std::string_view kLinearAlpha = "Nurel/Sprites/LinearAlphaGradient";
inline constexpr std::string_view kLinear = "Nurel/Sprites/LinearGradient";
inline constexpr std::string_view kRadialAlpha = "Nurel/Sprites/RadialAlphaGradient";

inline constexpr std::string_view kColors = "_Colors";
inline constexpr std::string_view kColorAnchors = "_ColorAnchors";
inline constexpr std::string_view kAlphas = "_Alphas";
inline constexpr std::string_view kAlphaAnchors = "_AlphaAnchors";
inline constexpr std::string_view kColorCount = "_ColorCount";
inline constexpr std::string_view kAlphaCount = "_AlphaCount";

} // namespace platform::gradient_shader
