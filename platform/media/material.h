// `Material`: how a renderer draws - a shader and the named values it reads (colours, floats,
// ints, vectors, textures, colour and float arrays).
//
// Reading rules, the same for every getter:
// - a value set on the material wins; else the default the shader declares; else a quiet zero:
//   colour (0, 0, 0, 0), float 0, int 0, vector (0, 0, 0, 0), no texture, empty array. Nothing is
//   logged, because scripts probe optional properties ("_UseVP") on materials that lack them.
// - colours and vectors are both four floats and read as each other; floats and ints likewise
//   (an int read of a float truncates toward zero). A value of another kind reads as the zero.
// - setting a value replaces whatever kind the name held.
// Texture tiling and offset live in the vector "<texture>_ST" = (scale x, scale y, offset x,
// offset y), which reads (1, 1, 0, 0) until set (through GetVector too, once the texture property
// exists); the main colour is "_Color" and the main texture
// "_MainTex".
//
// Materials are shared assets: a change shows on every renderer that uses the material, unless a
// renderer asked for its own instance (renderer.h). Relies on shader.h and texture.h.
#pragma once

#include "platform/assets/asset.h"
#include "platform/core/engine_object.h"
#include "platform/math/rgba.h"
#include "platform/math/vec2.h"
#include "platform/math/vec4.h"
#include "platform/media/shader.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AssetRegistry;

class Material final : public Asset {
public:
    static constexpr std::string_view kMainColor = "_Color";
    static constexpr std::string_view kMainTexture = "_MainTex";

    Material() = default;
    explicit Material(Handle<Shader> shader, std::string name = {});

    std::string_view KindName() const override { return "Material"; }

    Handle<Shader> GetShader() const { return m_shader; }
    // Changing the shader keeps the values set on the material.
    void SetShader(Handle<Shader> shader);

    // Set on the material or declared by its shader.
    bool HasProperty(std::string_view name) const;

    Rgba GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Rgba value) { Set(name, value); }
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    int GetInt(std::string_view name) const;
    void SetInt(std::string_view name, int value) { Set(name, value); }
    Vec4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vec4 value) { Set(name, value); }
    Handle<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, Handle<Texture> texture);
    std::vector<Rgba> GetColorArray(std::string_view name) const;
    void SetColorArray(std::string_view name, std::span<const Rgba> values);
    std::vector<float> GetFloatArray(std::string_view name) const;
    void SetFloatArray(std::string_view name, std::span<const float> values);

    Vec2 GetTextureScale(std::string_view textureName) const;
    void SetTextureScale(std::string_view textureName, Vec2 scale);
    Vec2 GetTextureOffset(std::string_view textureName) const;
    void SetTextureOffset(std::string_view textureName, Vec2 offset);

    // The "_Color" / "_MainTex" shorthands.
    Rgba MainColor() const { return GetColor(kMainColor); }
    void SetMainColor(Rgba color) { SetColor(kMainColor, color); }
    Handle<Texture> MainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(Handle<Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }
    Vec2 MainTextureScale() const { return GetTextureScale(kMainTexture); }
    void SetMainTextureScale(Vec2 scale) { SetTextureScale(kMainTexture, scale); }
    Vec2 MainTextureOffset() const { return GetTextureOffset(kMainTexture); }
    void SetMainTextureOffset(Vec2 offset) { SetTextureOffset(kMainTexture, offset); }

    // The names of the values set on the material, in name order.
    std::vector<std::string> PropertyNames() const;

    // Bumps on every change, for a renderer that caches what it uploaded.
    std::uint64_t Version() const { return m_version; }

    // Replaces shader and values with a copy of `source`'s; the name stays.
    void CopyFrom(const Material& source);
    // A new material in `assets` with this one's shader and values, named
    // Name() + " (Instance)", made for `owner` (it goes when the owner does).
    Material& CreateInstance(AssetRegistry& assets, EngineObject& owner) const;

private:
    const MaterialValue* Lookup(std::string_view name) const;
    void Set(std::string_view name, MaterialValue value);
    Vec4 TilingOf(std::string_view textureName) const;

    Handle<Shader> m_shader;
    std::map<std::string, MaterialValue, std::less<>> m_values;
    std::uint64_t m_version = 0;
};

} // namespace platform
