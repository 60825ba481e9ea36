// Material documents (materials/*.json): a shader by name and the values the material sets,
// grouped by kind so that every value reads unambiguously:
//
//   { "shader": "Sprites/Default",
//     "colors":      { "_Color": [1, 0.5, 0.5, 1] },
//     "floats":      { "_Glossiness": 0.25 },
//     "ints":        { "_UseVP": 1 },
//     "vectors":     { "_MainTex_ST": [2, 2, 0, 0] },
//     "textures":    { "_MainTex": {"asset": "sprites/leaf.png"} },
//     "colorArrays": { "_Stops": [[1, 1, 1, 1], [0, 0, 0, 1]] },
//     "floatArrays": { "_Weights": [0.5, 0.5] } }
//
// Every key but "shader" is optional. The shader is registered under its name in the engine's
// shader registry if no one registered it yet (headless, a shader is only its name and
// defaults). Malformed values throw std::runtime_error naming the key ("colors._Color: expected
// [r, g, b, a]").
// Relies on platform/media's Material and Shader and the shared JSON encoder.
#pragma once

#include "platform/media/material.h"
#include "platform/media/texture.h"
#include "platform/serialization/json_value_codec.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// The texture an asset path names, or throws std::runtime_error saying why not.
using TextureLookup = std::function<Texture&(const std::string& path)>;

std::unique_ptr<Material> ReadMaterial(const Json& document, std::string name,
                                       AssetRegistry& assets, const TextureLookup& findTexture);

} // namespace platform
