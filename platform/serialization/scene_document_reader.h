// Builds a scene from a scene document (see scene_document_format.h): the reverse of the scene
// dump, and the core of the content loader.
//
// Nodes and scripts are created first (scripts by type name through the engine's registry), with
// the document's roots held inactive so no script hook runs while the scene is half made; the
// fields are read once everything exists, so a reference {"ref": id} may name any node or script
// of the document, before or after it. Only then are the roots made active as the document says.
//
// Anything wrong (an unknown script type, node key or field, a reference that names nothing or the
// wrong kind of object, a malformed value, a repeated id) fails the whole document with one line
// naming the source, the node path and the field:
//     "game.json: Root/Player: Flying.m_Target: reference 9 names nothing"
// and whatever was built is destroyed again before returning, without any hook having run.
// Unknown top-level keys are ignored ("prefs" and the like belong to other readers).
//
// Asset references and template instances need someone who knows the content folder: the
// caller passes a DocumentContent (the content library is one). Without it both are refused.
//
// Relies on the scene graph, the script registry and json_value_codec.h.
#pragma once

#include "platform/scene/engine.h"
#include "platform/serialization/json_form.h"

#include <string>
#include <string_view>

namespace platform {

// A copy of a template made for a document: its root, held inactive (no hook has run in it), and
// whether the template's root is active.
struct TemplateInstance {
    SceneNode& root;
    bool active;
};

// What a document names outside itself.
class DocumentContent {
public:
    virtual ~DocumentContent() = default;

    // The object {"asset": path} names for a reference field of type `type`, or a refusal saying
    // why. A target of the wrong kind may be returned as it is: the reader refuses it by name.
    virtual ReferenceReading FindAsset(const std::string& path, const TypeDesc& type) = 0;

    // Copies the template at `path` under `parent` (nullptr: as a root of `scene`). Throws
    // std::runtime_error, with nothing left behind, when it cannot.
    virtual TemplateInstance InstantiateTemplate(const std::string& path, Scene& scene,
                                                 SceneNode* parent) = 0;

protected:
    DocumentContent() = default;
    DocumentContent(const DocumentContent&) = default;
    DocumentContent& operator=(const DocumentContent&) = default;
};

// Adds the document's nodes to `scene` (usually a scene the engine is building).
ReadResult LoadSceneDocument(Engine& engine, Scene& scene, const Json& document,
                             std::string_view sourceName, DocumentContent* content = nullptr);

// The same from JSON text; text that is not JSON fails with "game.json: not valid JSON: ...".
ReadResult LoadSceneDocumentText(Engine& engine, Scene& scene, std::string_view text,
                                 std::string_view sourceName, DocumentContent* content = nullptr);

// A build-list entry's builder for `document`: it logs the error and returns false when the
// document cannot be loaded, so the current scene stays as it was.
SceneBuilder SceneDocumentBuilder(Json document, std::string sourceName);

} // namespace platform
