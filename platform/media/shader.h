// `Shader`: a named program a material draws with, and the per-engine registry that finds shaders
// by name ("Sprites/Default", the gradient shaders the content names).
//
// Headless runs draw nothing, so a shader here is its name plus the properties it declares with
// their defaults: a material made with the shader reads those defaults until it sets its own, and
// HasProperty answers for them. Content (or a test) registers the shaders it provides; Find of a
// name nobody registered gives none and logs a warning, since a misspelt shader name otherwise
// shows only as a blank object on screen.
//
// The registry lives per engine (EngineLocal), the shaders themselves in engine.Assets().
// Relies on the asset registry, the scene's EngineLocal and the math types.
#pragma once

#include "platform/assets/asset.h"
#include "platform/core/engine_object.h"
#include "platform/math/rgba.h"
#include "platform/math/vec4.h"

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class AssetRegistry;
class Texture;

// The value of one material property. Colours and vectors are both four floats and read as each
// other; floats and ints read as each other.
using MaterialValue =
    std::variant<Rgba, Vec4, float, int, Handle<Texture>, std::vector<Rgba>, std::vector<float>>;

class Shader final : public Asset {
public:
    explicit Shader(std::string name) { SetName(std::move(name)); }
    std::string_view KindName() const override { return "Shader"; }

    // Declares a property with its default value; a second declaration replaces the first.
    void DeclareProperty(std::string name, MaterialValue defaultValue);
    bool DeclaresProperty(std::string_view name) const;
    // The declared default, or nullptr.
    const MaterialValue* DefaultOf(std::string_view name) const;

    // The registered shader of that name in the current engine, or none with a warning.
    static Handle<Shader> Find(std::string_view name);

private:
    std::map<std::string, MaterialValue, std::less<>> m_declared;
};

class ShaderRegistry {
public:
    // The current engine's registry.
    static ShaderRegistry& Current();

    // Registers a new shader of that name, owned by `assets`; a name already registered keeps its
    // shader, which is returned.
    Shader& Register(AssetRegistry& assets, std::string name);
    // Registers in the current engine's assets.
    Shader& Register(std::string name);

    // The shader of that name, or none with a warning.
    Handle<Shader> Find(std::string_view name) const;
    // The same without the warning, for code that probes.
    Handle<Shader> TryFind(std::string_view name) const;

private:
    std::map<std::string, Handle<Shader>, std::less<>> m_byName;
};

} // namespace platform
