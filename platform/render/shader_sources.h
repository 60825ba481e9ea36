// The GLSL ES 3.00 sources of the renderer's two programs, one text each for desktop GLES 3 and
// WebGL 2 alike (`#version 300 es`, no extensions).
//
// Lit: meshes with their material's main colour and texture (tiling and offset), soft lighting
// from up to kMaxLights lights plus a sky/ground ambient, and the felt look - fibre noise in the
// shading, a soft rim light and ambient occlusion from the relief (a per-vertex cavity term the
// mesh cache computes) - weighted by uFelt so a plain mesh can turn it off; where the trimmed-wool
// mask is set, the long strands give way to a short, dense pile with a deeper colour and less rim.
// Flat: everything drawn as textured, tinted triangles in one space - UI quads in screen pixels,
// sprites and particles in the world - with a mode for text atlases, soft particle discs and the
// three gradient shaders. Relies on nothing.
#pragma once

namespace platform::render {

inline constexpr int kMaxLights = 4;
inline constexpr int kMaxGradientKeys = 8;

// Modes of the flat program's uMode uniform.
enum class FlatMode : int {
    Textured = 0,
    LinearAlphaGradient = 1,
    LinearGradient = 2,
    RadialAlphaGradient = 3,
    Text = 4,
    SoftDisc = 5,
};

extern const char* const kLitVertexSource;
extern const char* const kLitFragmentSource;
extern const char* const kFlatVertexSource;
extern const char* const kFlatFragmentSource;

} // namespace platform::render
