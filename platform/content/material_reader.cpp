/*
 * Turns a parsed JSON document into a material in two stages. The first checks the top-level keys
 * and shader name, then reads each optional group into one list of typed values, with the group
 * deciding the type. The second registers the shader, creates the material and hands each value to
 * the setter for its type. Malformed input throws std::runtime_error naming the group and entry
 * where there is one, and the stages must stay in this order for a malformed document to register
 * no shader.
 */
#include "platform/content/material_reader.h"

#include "platform/content/no_reference_codec.h"
#include "platform/serialization/scene_document_format.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform {
namespace {

namespace doc = scene_document;

// Reads one value through the shared field reader, with the type description of T deciding which
// JSON is accepted. A FieldError is rethrown as std::runtime_error with the same text, so callers
// deal with one exception type.
template <class T>
T ReadAs(const Json& json, const std::string& where) {
    NoReferenceCodec references;
    const JsonEncoding encoding = doc::FieldEncoding(references);
    T value{};
    std::string path = where;
    try {
        ReadValue(DescribeType<T>(), &value, json, encoding, path);
    } catch (const FieldError& e) {
        throw std::runtime_error(e.what());
    }
    return value;
}

// Calls read(name, value, "group.name") for each entry of the optional group `key`.
template <class Read>
void ForEachValue(const Json& document, const char* key, Read read) {
    // An absent group counts as empty, but one that is present must be an object, so even null is
    // refused.
    const auto group = document.find(key);
    if (group == document.end()) {
        return;
    }
    const Json& entries = *group;
    if (!entries.is_object()) {
        throw std::runtime_error(std::string(key) + ": expected an object");
    }
    for (const auto& [name, value] : entries.items()) {
        read(name, value, std::string(key) + "." + name);
    }
}

// The complete set of top-level keys. A new group must be added here as well as read in
// ReadMaterial, or documents that use it are refused as having an unknown key.
constexpr std::array<std::string_view, 8> kKeys{
    "shader", "colors", "floats", "ints", "vectors", "textures", "colorArrays", "floatArrays"};

} // namespace

std::unique_ptr<Material> ReadMaterial(const Json& document, std::string name,
                                       AssetRegistry& assets, const TextureLookup& findTexture) {
    if (!document.is_object()) {
        throw std::runtime_error("expected a JSON object");
    }
    // Refusing unknown keys makes a misspelt group, such as "color" for "colors", an error instead
    // of silently dropping its values.
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (std::find(kKeys.begin(), kKeys.end(), it.key()) == kKeys.end()) {
            throw std::runtime_error("unknown key '" + it.key() + "'");
        }
    }
    const auto shader = document.find("shader");
    if (shader == document.end()) {
        throw std::runtime_error("shader: missing");
    }
    // The type test must come first, because get_ref throws its own kind of exception when the
    // value is not a string.
    if (!shader->is_string() || shader->get_ref<const std::string&>().empty()) {
        throw std::runtime_error("shader: expected a shader name");
    }

    // Read every value before the material exists, so a refusal leaves nothing behind.
    std::vector<std::pair<std::string, MaterialValue>> values;
    // Values are kept in reading order and applied in that order later, so if one name appears in
    // several groups, the setter for the group read last is called last.
    ForEachValue(document, "colors", [&](const std::string& key, const Json& v, const auto& where) {
        values.emplace_back(key, ReadAs<Rgba>(v, where));
    });
    ForEachValue(document, "floats", [&](const std::string& key, const Json& v, const auto& where) {
        values.emplace_back(key, ReadAs<float>(v, where));
    });
    // The group chooses the type, not the way the number is written: 3 under "floats" is stored as
    // a float and 3 under "ints" as an int.
    ForEachValue(document, "ints", [&](const std::string& key, const Json& v, const auto& where) {
        values.emplace_back(key, ReadAs<int>(v, where));
    });
    ForEachValue(document, "vectors",
                 [&](const std::string& key, const Json& v, const auto& where) {
                     values.emplace_back(key, ReadAs<Vec4>(v, where));
                 });
    ForEachValue(document, "colorArrays",
                 [&](const std::string& key, const Json& v, const auto& where) {
                     values.emplace_back(key, ReadAs<std::vector<Rgba>>(v, where));
                 });
    ForEachValue(document, "floatArrays",
                 [&](const std::string& key, const Json& v, const auto& where) {
                     values.emplace_back(key, ReadAs<std::vector<float>>(v, where));
                 });
    // Textures are read last, so a malformed value in another group is refused before findTexture
    // is called.
    ForEachValue(document, "textures",
                 [&](const std::string& key, const Json& v, const std::string& where) {
                     // Null still adds an entry, so SetTexture is called with an empty handle
                     // rather than the name being skipped.
                     if (v.is_null()) {
                         values.emplace_back(key, Handle<Texture>());
                         return;
                     }
                     const std::string* path = doc::AssetPathOf(v);
                     if (path == nullptr) {
                         throw std::runtime_error(where + R"(: expected {"asset": path} or null)");
                     }
                     try {
                         values.emplace_back(key, Handle<Texture>(&findTexture(*path)));
                     } catch (const std::runtime_error& e) {
                         // Puts the entry in front of the lookup's reason, giving for example
                         // "textures.albedo: " and then the message. Other exception types pass
                         // through unchanged.
                         throw std::runtime_error(where + ": " + e.what());
                     }
                 });

    // Registration waits until all values have been read, since it changes the registry, which
    // outlives this call.
    Shader& program =
        ShaderRegistry::Current().Register(assets, shader->get_ref<const std::string&>());
    auto material = std::make_unique<Material>(Handle<Shader>(&program), std::move(name));
    for (auto& entry : values) {
        // A named variable rather than a structured binding: lambdas in clang 14 cannot capture
        // those.
        const std::string& key = entry.first;
        MaterialValue& value = entry.second;
        // Calls the setter matching the type held. The branches are compile-time ones because each
        // setter has to compile only for its own type. The final else takes whatever is left, here
        // the float array, so a type added to MaterialValue needs its own branch before it.
        std::visit(
            [&](auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, Rgba>) {
                    material->SetColor(key, v);
                } else if constexpr (std::is_same_v<V, float>) {
                    material->SetFloat(key, v);
                } else if constexpr (std::is_same_v<V, int>) {
                    material->SetInt(key, v);
                } else if constexpr (std::is_same_v<V, Vec4>) {
                    material->SetVector(key, v);
                } else if constexpr (std::is_same_v<V, Handle<Texture>>) {
                    material->SetTexture(key, v);
                } else if constexpr (std::is_same_v<V, std::vector<Rgba>>) {
                    material->SetColorArray(key, v);
                } else {
                    material->SetFloatArray(key, v);
                }
            },
            value);
    }
    return material;
}

} // namespace platform
