// The scene dump: the engine's current state as one scene document (see
// scene_document_format.h), for the runner's --dump and for tests that compare states.
//
// Roots of the current scene come first, then those of the scene of survivors, each walked depth
// first (a node, its scripts, then its children); ids are given in that order from 1. Every
// stored field of every script is written under "fields"; transient fields are left out, since
// the document is also content and content never carries them. A reference to an asset loaded
// from content is written as its path, {"asset": "meshes/a.gltf"}, and one to a template's root
// as the template's path, so the dump reads back as content. A reference to anything else outside
// the dump (an asset made at run time, a node of another scene, a destroyed object) is written as
// null, like a none reference.
//
// The result is an open JSON object: callers may add their own top-level keys ("prefs").
// Relies on the scene graph and json_value_codec.h.
#pragma once

#include "platform/scene/engine.h"
#include "platform/serialization/json_value_codec.h"

namespace platform {

// Calls OnBeforeStore of the nested objects it writes, as every store does.
Json DumpScene(Engine& engine);

} // namespace platform
