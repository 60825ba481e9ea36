// Material values: lookup through the material, then the shader's declarations, then the quiet
// zero; the colour/vector and float/int equivalences; instancing by copy.
#include "platform/media/material.h"

#include "platform/assets/asset_registry.h"
#include "platform/media/texture.h"

#include <cmath>

namespace platform {

namespace {
// Stores named shader values and reads them back by kind. The getters go through Lookup, which
// tries the material's own map and then the shader's defaults, and each getter then converts or
// falls back to its zero. The setters end in Set, which bumps the version that tells a renderer
// its upload is stale. Texture scale and offset share one vector under a derived name, so changing
// one half means reading and rewriting the whole.
std::string TilingName(std::string_view textureName) {
    return std::string(textureName) + "_ST";
}

constexpr Vec4 kIdentityTiling{1.0f, 1.0f, 0.0f, 0.0f};
} // namespace

Material::Material(Handle<Shader> shader, std::string name) : m_shader(std::move(shader)) {
    SetName(std::move(name));
}

void Material::SetShader(Handle<Shader> shader) {
    m_shader = std::move(shader);
    ++m_version;
}

// Returns a pointer into the map or to the shader's default, or null when neither knows the name.
// The getters copy from it at once, since a later Set may replace the value behind it.
const MaterialValue* Material::Lookup(std::string_view name) const {
    if (const auto it = m_values.find(name); it != m_values.end()) {
        return &it->second;
    }
    if (const Shader* shader = m_shader.Get()) {
        return shader->DefaultOf(name);
    }
    return nullptr;
}

void Material::Set(std::string_view name, MaterialValue value) {
    // The map compares string views directly, so a std::string is built only for a new name.
    if (const auto it = m_values.find(name); it != m_values.end()) {
        it->second = std::move(value);
    } else {
        m_values.emplace(std::string(name), std::move(value));
    }
    // Bumps even when the new value equals the old one.
    ++m_version;
}

bool Material::HasProperty(std::string_view name) const {
    return Lookup(name) != nullptr;
}

Rgba Material::GetColor(std::string_view name) const {
    const MaterialValue* value = Lookup(name);
    if (value == nullptr) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    if (const auto* c = std::get_if<Rgba>(value)) {
        return *c;
    }
    if (const auto* v = std::get_if<Vec4>(value)) {
        return {v->x, v->y, v->z, v->w};
    }
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

Vec4 Material::GetVector(std::string_view name) const {
    const MaterialValue* value = Lookup(name);
    if (value == nullptr) {
        // The tiling of a texture the material has reads as "no tiling" until set.
        constexpr std::string_view suffix = "_ST";
        // Strips the suffix and asks for the rest: "_MainTex_ST" reads as untiled if "_MainTex" is
        // known. The size test keeps a bare "_ST" from asking about an empty name. Any kind of
        // value under the base name counts, not just a texture.
        if (name.size() > suffix.size() && name.ends_with(suffix) &&
            HasProperty(name.substr(0, name.size() - suffix.size()))) {
            return kIdentityTiling;
        }
        return {};
    }
    if (const auto* v = std::get_if<Vec4>(value)) {
        return *v;
    }
    if (const auto* c = std::get_if<Rgba>(value)) {
        return {c->r, c->g, c->b, c->a};
    }
    return {};
}

float Material::GetFloat(std::string_view name) const {
    const MaterialValue* value = Lookup(name);
    if (value == nullptr) {
        return 0.0f;
    }
    if (const auto* f = std::get_if<float>(value)) {
        return *f;
    }
    if (const auto* i = std::get_if<int>(value)) {
        return static_cast<float>(*i);
    }
    return 0.0f;
}

int Material::GetInt(std::string_view name) const {
    const MaterialValue* value = Lookup(name);
    if (value == nullptr) {
        return 0;
    }
    if (const auto* i = std::get_if<int>(value)) {
        return *i;
    }
    // Infinity and NaN have no int value, so they read as 0; 2.7 reads as 2 and -2.7 as -2.
    if (const auto* f = std::get_if<float>(value); f != nullptr && std::isfinite(*f)) {
        return static_cast<int>(*f);
    }
    return 0;
}

Handle<Texture> Material::GetTexture(std::string_view name) const {
    const MaterialValue* value = Lookup(name);
    // An unknown name and a value of another kind both end as null here and give the empty handle.
    if (const auto* t = value != nullptr ? std::get_if<Handle<Texture>>(value) : nullptr) {
        return *t;
    }
    return {};
}

void Material::SetTexture(std::string_view name, Handle<Texture> texture) {
    Set(name, std::move(texture));
}

std::vector<Rgba> Material::GetColorArray(std::string_view name) const {
    const MaterialValue* value = Lookup(name);
    if (const auto* a = value != nullptr ? std::get_if<std::vector<Rgba>>(value) : nullptr) {
        return *a;
    }
    return {};
}

void Material::SetColorArray(std::string_view name, std::span<const Rgba> values) {
    // The values are copied, so the caller's array need not outlive the call.
    Set(name, std::vector<Rgba>(values.begin(), values.end()));
}

std::vector<float> Material::GetFloatArray(std::string_view name) const {
    const MaterialValue* value = Lookup(name);
    if (const auto* a = value != nullptr ? std::get_if<std::vector<float>>(value) : nullptr) {
        return *a;
    }
    return {};
}

void Material::SetFloatArray(std::string_view name, std::span<const float> values) {
    Set(name, std::vector<float>(values.begin(), values.end()));
}

// Unlike GetVector, this gives the identity even when the texture itself is unknown, so a scale
// set before its texture starts from offset (0, 0) and not from an all-zero vector.
Vec4 Material::TilingOf(std::string_view textureName) const {
    const std::string name = TilingName(textureName);
    return HasProperty(name) ? GetVector(name) : kIdentityTiling;
}

Vec2 Material::GetTextureScale(std::string_view textureName) const {
    const Vec4 st = TilingOf(textureName);
    return {st.x, st.y};
}

void Material::SetTextureScale(std::string_view textureName, Vec2 scale) {
    // Reads the current vector first so that the offset survives. Scale (2, 3) on an untouched
    // texture with no declared tiling stores (2, 3, 0, 0).
    const Vec4 st = TilingOf(textureName);
    SetVector(TilingName(textureName), {scale.x, scale.y, st.z, st.w});
}

Vec2 Material::GetTextureOffset(std::string_view textureName) const {
    const Vec4 st = TilingOf(textureName);
    return {st.z, st.w};
}

void Material::SetTextureOffset(std::string_view textureName, Vec2 offset) {
    // The mirror case: x and y carry the scale over, and only z and w change.
    const Vec4 st = TilingOf(textureName);
    SetVector(TilingName(textureName), {st.x, st.y, offset.x, offset.y});
}

std::vector<std::string> Material::PropertyNames() const {
    std::vector<std::string> names;
    names.reserve(m_values.size());
    // Walks only the material's own map, so defaults declared by the shader are not listed.
    for (const auto& [name, value] : m_values) {
        names.push_back(name);
    }
    return names;
}

void Material::CopyFrom(const Material& source) {
    // Copying onto itself changes nothing, so the version stays too.
    if (&source == this) {
        return;
    }
    m_shader = source.m_shader;
    m_values = source.m_values;
    // Counts on from this material's own version instead of taking the source's, which could equal
    // the number a renderer last saw here and hide the change.
    ++m_version;
}

Material& Material::CreateInstance(AssetRegistry& assets, EngineObject& owner) const {
    Material& copy = assets.CreateFor<Material>(owner, m_shader, Name() + " (Instance)");
    // CreateFor was given only the shader and the name; this brings the values across and leaves
    // the new name alone.
    copy.CopyFrom(*this);
    return copy;
}

} // namespace platform
