// Instantiation: copying a node hierarchy - a template's stored nodes, or a live subtree - with
// its scripts and their stored fields.
//
// References inside the copied hierarchy are mapped onto the copies: a script whose field names
// a node or script of the original hierarchy names the corresponding copy; references to anything
// outside it (other nodes, assets, templates) stay as they are. References held in keyed tables
// are mapped too: every nested object of a copied script is stored (OnBeforeStore), mapped and
// restored (OnAfterRestore), as a copy made through the stored form would be. Transient fields
// are not copied; they keep their defaults.
//
// Scripts are made by type name through the engine's script registry, so every script type of a
// copied hierarchy must be registered. The copy is built with its root inactive, fields copied
// and mapped before any hook runs; Instantiate then gives the root the original's active flag, so
// OnCreate and OnEnabled of the copies see their fields.
// Relies on the scene graph, node_template.h and the field declarations.
#pragma once

#include "platform/content/node_template.h"
#include "platform/serialization/scene_document_reader.h"

namespace platform {

// Copies `original` and its subtree under `parent` (nullptr: as a root of `scene`); the copy's
// root is left inactive, with no hook run. Throws std::runtime_error, building nothing, when a
// script type is not registered.
TemplateInstance CopyHierarchy(const SceneNode& original, Scene& scene, SceneNode* parent);

// A copy of the template's root in the engine's current scene, or under `parent` (keeping the
// template root's local placement relative to it). On failure (no root, an unregistered script
// type) logs one error line and returns nullptr; a none template does the same.
SceneNode* Instantiate(const NodeTemplate& original, SceneNode* parent = nullptr);
SceneNode* Instantiate(const Handle<NodeTemplate>& original, SceneNode* parent = nullptr);
// A copy of a live node and its subtree, placed like a template's copy.
SceneNode* Instantiate(const SceneNode& original, SceneNode* parent = nullptr);

} // namespace platform
