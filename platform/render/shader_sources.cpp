// The shader texts; see shader_sources.h for what each program draws.
#include "platform/render/shader_sources.h"

namespace platform::render {

// Supplies the GLSL that turns vertex data into shaded pixels, as raw strings handed whole to the
// shader compiler. The #version directive follows the opening parenthesis directly, because GLSL
// ES accepts it only on the first line; a line break before it would lose the version. In each
// vertex and fragment pair the out and in variables must agree in name and type, and the attribute
// locations must match the vertex arrays the caller sets up. The array sizes 4 and 8 are literals,
// since a string can't see kMaxLights and kMaxGradientKeys, so change both places together.
const char* const kLitVertexSource = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aCavity;

uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uMainTexST;

out vec3 vWorldPosition;
out vec3 vWorldNormal;
out vec3 vLocalPosition;
out vec2 vUv;
out vec4 vColor;
out float vCavity;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vWorldNormal = mat3(uNormalMatrix) * aNormal;
    vLocalPosition = aPosition;
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor;
    vCavity = aCavity;
    gl_Position = uViewProjection * world;
}
)";

// The normal is settled first (flipped on back faces, levelled by the trim mask, tilted by noise),
// because ambient, lights and rim all read it. The mask is multiplied by uFelt, so a mesh with
// uFelt 0 ignores it. In lightAt a point light fades with the square of its remaining range:
// distance 5 of range 10 gives 0.5 * 0.5 = 0.25. A spot with edge cosine 0.8 reaches full strength
// at 0.85, a quarter of the way to 1. With uFelt 1 the wrap is 0.45, so a surface edge-on to the
// light still gets 0.45 / 1.45, about 0.31.
const char* const kLitFragmentSource = R"(#version 300 es
precision highp float;
// The fibre hash needs full 32-bit integer arithmetic. A fragment shader's ints are mediump unless
// it says otherwise, and drivers may honour that: Mesa's software GL then computes the hash in
// fewer bits, which lays the noise lattice bare (a blocky maze in place of the fleece), while
// WebGL computes it in 32 bits either way.
precision highp int;

in vec3 vWorldPosition;
in vec3 vWorldNormal;
in vec3 vLocalPosition;
in vec2 vUv;
in vec4 vColor;
in float vCavity;

uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uHasTexture;
uniform float uFelt;
// The trimmed-wool mask (red = trimmed) laid over the world's horizontal plane: its texture
// coordinates are world (x, z) * uTrimMaskST.xy + uTrimMaskST.zw.
uniform sampler2D uTrimMask;
uniform float uHasTrimMask;
uniform vec4 uTrimMaskST;
// 1 / the mesh's largest extent, so fibres keep their size relative to the pad at any scale.
uniform float uFibreScale;
uniform vec3 uCameraPosition;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uLightCount;
// xyz: direction the light travels (directional) or position (point, spot); w: 0, 1, 2 = type.
uniform vec4 uLightVector[4];
uniform vec3 uLightColor[4];
// x: range; y: cosine of half the spot cone. uLightForward: where a spot light points.
uniform vec2 uLightRange[4];
uniform vec3 uLightForward[4];

out vec4 fragColor;

// An integer lattice hash (a 3D permuted congruential step): no visible period at any scale.
float hash13(vec3 cell) {
    uvec3 v = uvec3(ivec3(cell)) * 1664525u + 1013904223u;
    v.x += v.y * v.z;
    v.y += v.z * v.x;
    v.z += v.x * v.y;
    v ^= v >> 16u;
    v.x += v.y * v.z;
    v.y += v.z * v.x;
    v.z += v.x * v.y;
    return float(v.x) * (1.0 / 4294967295.0);
}

float valueNoise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float n000 = hash13(i);
    float n100 = hash13(i + vec3(1.0, 0.0, 0.0));
    float n010 = hash13(i + vec3(0.0, 1.0, 0.0));
    float n110 = hash13(i + vec3(1.0, 1.0, 0.0));
    float n001 = hash13(i + vec3(0.0, 0.0, 1.0));
    float n101 = hash13(i + vec3(1.0, 0.0, 1.0));
    float n011 = hash13(i + vec3(0.0, 1.0, 1.0));
    float n111 = hash13(i + vec3(1.0, 1.0, 1.0));
    return mix(mix(mix(n000, n100, f.x), mix(n010, n110, f.x), f.y),
               mix(mix(n001, n101, f.x), mix(n011, n111, f.x), f.y), f.z);
}

// Fibres: noise whose domain is bent by a coarser noise, so the surface reads as matted,
// curling strands rather than as grain; p spans about 1 across the mesh.
float fibres(vec3 p) {
    vec3 q = p * 70.0;
    vec3 warp = vec3(valueNoise(q * 0.2), valueNoise(q * 0.2 + 5.2), valueNoise(q * 0.2 + 9.7));
    vec3 w = q + warp * 6.0;
    float strands = 0.5 * valueNoise(w) + 0.3 * valueNoise(w * 2.3 + 3.1);
    float fuzz = 0.2 * valueNoise(q * 7.0);
    return strands + fuzz;
}

vec3 lightAt(int i, vec3 position, vec3 normal, out vec3 toLight) {
    vec4 lv = uLightVector[i];
    float attenuation = 1.0;
    if (lv.w < 0.5) {
        toLight = normalize(-lv.xyz);
    } else {
        vec3 d = lv.xyz - position;
        float dist = length(d);
        toLight = d / max(dist, 1e-4);
        float range = max(uLightRange[i].x, 1e-4);
        float k = clamp(1.0 - dist / range, 0.0, 1.0);
        attenuation = k * k;
        if (lv.w > 1.5) {
            float cosAngle = dot(-toLight, normalize(uLightForward[i]));
            attenuation *= smoothstep(uLightRange[i].y, mix(uLightRange[i].y, 1.0, 0.25), cosAngle);
        }
    }
    // Wrapped diffuse: light bleeds past the terminator the way it does through loose fibres.
    float wrap = 0.45 * uFelt;
    float diffuse = max((dot(normal, toLight) + wrap) / (1.0 + wrap), 0.0);
    return uLightColor[i] * diffuse * attenuation;
}

void main() {
    vec3 normal = normalize(vWorldNormal);
    if (!gl_FrontFacing) {
        normal = -normal;
    }
    vec3 toCamera = normalize(uCameraPosition - vWorldPosition);

    vec3 fibrePosition = vLocalPosition * uFibreScale;
    float fibre = fibres(fibrePosition);
    float trimmed = 0.0;
    if (uHasTrimMask > 0.5) {
        trimmed = texture(uTrimMask, vWorldPosition.xz * uTrimMaskST.xy + uTrimMaskST.zw).r * uFelt;
    }
    // Trimmed wool: a short, dense pile - a fine even stipple in place of long curling strands,
    // and the tufts cropped level, so their bumps shade far less (the normal leans to the
    // horizontal the pad lies in) and their hollows hold less shadow.
    float pile = 0.35 + 0.45 * valueNoise(fibrePosition * 520.0) +
                 0.2 * valueNoise(fibrePosition * 180.0);
    fibre = mix(fibre, pile, trimmed);
    normal = normalize(mix(normal, vec3(0.0, 1.0, 0.0), 0.65 * trimmed));
    // Fibre noise tilts the normal a little, so highlights break up along the strands; the short
    // pile tilts it less and finer.
    vec3 tiltAt = fibrePosition * mix(90.0, 300.0, trimmed);
    vec3 tilt = vec3(valueNoise(tiltAt), valueNoise(tiltAt + 7.1), valueNoise(tiltAt + 13.7)) - 0.5;
    normal = normalize(normal + tilt * mix(0.6, 0.3, trimmed) * uFelt);

    vec4 albedo = uColor * vColor;
    if (uHasTexture > 0.5) {
        albedo *= texture(uMainTex, vUv);
    }
    albedo.rgb *= mix(1.0, 0.78 + 0.4 * fibre, uFelt);
    // Dense pile holds more dye per area and lets less light through its tips: deeper colour.
    albedo.rgb *= mix(1.0, 0.74, trimmed);

    float hemisphere = normal.y * 0.5 + 0.5;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, hemisphere);
    float occlusion = mix(1.0, clamp(1.0 - vCavity * (1.0 - 0.6 * trimmed), 0.35, 1.0), uFelt);

    vec3 lit = ambient * occlusion;
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) {
            break;
        }
        vec3 toLight;
        lit += lightAt(i, vWorldPosition, normal, toLight) * mix(1.0, occlusion, 0.6);
    }

    float facing = clamp(dot(normal, toCamera), 0.0, 1.0);
    // Loose fibres make a fuzzy halo; cropped ones much less.
    float rim = pow(1.0 - facing, 2.5) * 0.55 * uFelt * (1.0 - 0.7 * trimmed);
    vec3 colour = albedo.rgb * lit + rim * mix(albedo.rgb, vec3(1.0), 0.6) * occlusion;
    fragColor = vec4(colour, albedo.a);
}
)";

// There is no model matrix: positions must already be in the space uViewProjection maps from,
// which lets quads with different placements share one draw. The attribute locations differ from
// the lit program's: 1 is the texture coordinate here but the normal there, and colour sits at 2
// instead of 3, so a vertex array set up for one program can't feed the other. Texture coordinates
// pass through untouched, because the gradient and disc modes also read them as a place within the
// quad; those modes need them to run from 0 to 1 across it, with the centre at 0.5.
const char* const kFlatVertexSource = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform mat4 uViewProjection;

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The uMode numbers must match FlatMode; an unlisted one draws as plain textured. Gradient keys
// must come in rising anchor order, as the last segment starting at or before t wins. With anchors
// 0, 0.5 and 1 and t = 0.75, the first segment yields key 1, then the second overwrites it with
// the midpoint of keys 1 and 2. Outside the anchors the end keys hold, no keys means white and
// opaque, and the 1e-5 floor turns two equal anchors into a hard step instead of a division by
// zero. Nearly invisible pixels are discarded, so they write neither colour nor depth.
const char* const kFlatFragmentSource = R"(#version 300 es
precision highp float;

in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;
uniform int uMode;
uniform vec4 uGradientColors[8];
uniform float uGradientColorAnchors[8];
uniform float uGradientAlphas[8];
uniform float uGradientAlphaAnchors[8];
uniform int uGradientColorCount;
uniform int uGradientAlphaCount;

out vec4 fragColor;

vec3 gradientColour(float t) {
    if (uGradientColorCount <= 0) {
        return vec3(1.0);
    }
    vec3 result = uGradientColors[0].rgb;
    for (int i = 1; i < 8; ++i) {
        if (i >= uGradientColorCount) {
            break;
        }
        float a0 = uGradientColorAnchors[i - 1];
        float a1 = uGradientColorAnchors[i];
        float k = clamp((t - a0) / max(a1 - a0, 1e-5), 0.0, 1.0);
        if (t >= a0) {
            result = mix(uGradientColors[i - 1].rgb, uGradientColors[i].rgb, k);
        }
    }
    return result;
}

float gradientAlpha(float t) {
    if (uGradientAlphaCount <= 0) {
        return 1.0;
    }
    float result = uGradientAlphas[0];
    for (int i = 1; i < 8; ++i) {
        if (i >= uGradientAlphaCount) {
            break;
        }
        float a0 = uGradientAlphaAnchors[i - 1];
        float a1 = uGradientAlphaAnchors[i];
        float k = clamp((t - a0) / max(a1 - a0, 1e-5), 0.0, 1.0);
        if (t >= a0) {
            result = mix(uGradientAlphas[i - 1], uGradientAlphas[i], k);
        }
    }
    return result;
}

void main() {
    vec4 texel = texture(uTexture, vUv);
    vec4 colour;
    if (uMode == 4) {
        colour = vec4(vColor.rgb, vColor.a * texel.a);
    } else if (uMode == 5) {
        float d = length(vUv - 0.5) * 2.0;
        colour = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.4, 1.0, d)));
    } else if (uMode == 1) {
        colour = texel * vColor * vec4(1.0, 1.0, 1.0, gradientAlpha(vUv.x));
    } else if (uMode == 2) {
        colour = texel * vColor * vec4(gradientColour(vUv.x), gradientAlpha(vUv.x));
    } else if (uMode == 3) {
        float t = clamp(length(vUv - 0.5) * 2.0, 0.0, 1.0);
        colour = texel * vColor * vec4(1.0, 1.0, 1.0, gradientAlpha(t));
    } else {
        colour = texel * vColor;
    }
    if (colour.a <= 0.002) {
        discard;
    }
    fragColor = colour;
}
)";

} // namespace platform::render
