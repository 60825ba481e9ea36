// The shape of a scene document, shared by the scene dump (which writes it) and the document
// reader (which builds a scene from it), so the two cannot drift apart:
//
//   { "nodes": [ { "id": 1, "name": "Root", "tag": "Untagged", "layer": 0, "active": true,
//                  "position": [x,y,z], "rotation": [x,y,z,w], "scale": [x,y,z],
//                  "scripts": [ { "id": 2, "type": "Flying", "enabled": true,
//                                 "fields": { "m_Speed": 1.5, "m_Target": {"ref": 1} } } ],
//                  "children": [ ... ] } ] }
//
// Ids are unique across the nodes and scripts of one document; a reference to a node or script
// is {"ref": id} and a none reference is null. A reference to an asset is its content path,
// {"asset": "meshes/letter_a.gltf"}, optionally with a selector for one of several assets the file
// holds ("meshes/letters.gltf#mesh2", "sprites/a.png#sprite"). In place of a node, a document may
// hold an instance of a template: {"template": "templates/tree.json", ...} with the node keys
// above, all optional, overriding the template's root and adding scripts and children to it.
// Field values use the shared encoder with vectors as arrays and unknown field names refused.
// Other top-level keys are left to the caller.
// Relies on json_value_codec.h.
#pragma once

#include "platform/serialization/json_value_codec.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::scene_document {

inline constexpr const char* kNodes = "nodes";

// The deepest a node may sit below its document's roots (a root is at depth 1), template
// instances included. Reading, copying and activating a hierarchy all walk it recursively, so a
// document nested deeper is refused rather than allowed to exhaust the stack; authored scenes
// stay below a dozen levels.
inline constexpr std::size_t kMaxNodeDepth = 100;

inline constexpr const char* kId = "id";
inline constexpr const char* kName = "name";
inline constexpr const char* kTag = "tag";
inline constexpr const char* kLayer = "layer";
inline constexpr const char* kActive = "active";
inline constexpr const char* kPosition = "position";
inline constexpr const char* kRotation = "rotation";
inline constexpr const char* kScale = "scale";
inline constexpr const char* kScripts = "scripts";
inline constexpr const char* kChildren = "children";

inline constexpr const char* kType = "type";
inline constexpr const char* kEnabled = "enabled";
inline constexpr const char* kFields = "fields";

inline constexpr const char* kRef = "ref";
inline constexpr const char* kAsset = "asset";
inline constexpr const char* kTemplate = "template";

// The nodes a template stores live in a scene of their own, never loaded, named by the template's
// content path and given this build index, so that a reference to a template's root can be written
// as that template's path.
inline constexpr int kTemplateSceneIndex = -2;

inline constexpr std::array<std::string_view, 10> kNodeKeys{
    kId, kName, kTag, kLayer, kActive, kPosition, kRotation, kScale, kScripts, kChildren};
inline constexpr std::array<std::string_view, 11> kInstanceKeys{
    kTemplate, kId,       kName,  kTag,     kLayer,   kActive,
    kPosition, kRotation, kScale, kScripts, kChildren};
inline constexpr std::array<std::string_view, 4> kScriptKeys{kId, kType, kEnabled, kFields};

// The path of an asset reference {"asset": "..."}, or nullptr when `value` is not one.
inline const std::string* AssetPathOf(const Json& value) {
    if (!value.is_object() || value.size() != 1) {
        return nullptr;
    }
    const auto path = value.find(kAsset);
    return path != value.end() && path->is_string() ? &path->get_ref<const std::string&>()
                                                    : nullptr;
}

inline Json AssetReference(std::string_view path) {
    Json json = Json::object();
    json[kAsset] = path;
    return json;
}

inline JsonEncoding FieldEncoding(ReferenceCodec& references) {
    return JsonEncoding{VectorStyle::Arrays, UnknownFields::Reject, &references};
}

} // namespace platform::scene_document
