// Writes the scene graph as a scene document: ids are given in a first walk, so that a reference
// to a node later in the walk is written like any other, then the nodes are written in a second.
// References to assets loaded from content, and to a template's root, are written as their content
// paths.
#include "platform/serialization/scene_dump.h"

#include "platform/serialization/scene_document_format.h"

#include <cstdint>
#include <unordered_map>

namespace platform {
namespace {

namespace doc = scene_document;

using IdMap = std::unordered_map<const EngineObject*, std::int64_t>;

// Numbers a subtree depth first, with `next` passed by reference so the count runs on through
// siblings and later roots. Starting at 1, a node with two live scripts and one live child takes
// 1, its scripts 2 and 3, and the child 4. The caller checks that `node` itself is alive.
void AssignIds(const SceneNode& node, IdMap& ids, std::int64_t& next) {
    ids.emplace(&node, next++);
    for (std::size_t i = 0; i < node.ScriptCount(); ++i) {
        const NodeScript& script = node.Script(i);
        if (script.IsAlive()) {
            ids.emplace(&script, next++);
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (node.Child(i).IsAlive()) {
            AssignIds(node.Child(i), ids, next);
        }
    }
}

class DumpReferences final : public ReferenceCodec {
public:
    // Keeps a reference to the map, not a copy, so the map must outlive this codec.
    explicit DumpReferences(const IdMap& ids) : m_ids(ids) {}

    Json Write(const EngineObject* target, const TypeDesc& /*type*/) override {
        if (target == nullptr) {
            return nullptr;
        }
        // Ids are tried first, so an object that is part of the dump is named by id even if a
        // later case would also fit it.
        if (const auto found = m_ids.find(target); found != m_ids.end()) {
            Json json = Json::object();
            json[doc::kRef] = found->second;
            return json;
        }
        // An asset with an empty path has nothing to be found by again, so it falls through to
        // null.
        if (const auto* asset = dynamic_cast<const Asset*>(target);
            asset != nullptr && !asset->Path().empty()) {
            return doc::AssetReference(asset->Path());
        }
        // Only the root qualifies: a node deeper inside a template has a parent and ends as null.
        // The template's path is taken from its scene's name.
        if (const auto* node = dynamic_cast<const SceneNode*>(target);
            node != nullptr && node->Parent() == nullptr &&
            node->GetScene().BuildIndex() == doc::kTemplateSceneIndex) {
            return doc::AssetReference(node->GetScene().Name());
        }
        return nullptr;
    }

    ReferenceReading Read(const Json& /*value*/, const TypeDesc& /*type*/) override {
        return ReferenceReading::Refuse("the dump only writes");
    }

private:
    const IdMap& m_ids;
};

// Takes the value by copy because the type-erased writer needs an address, which a getter's
// temporary result cannot give.
template <class T>
Json WriteVector(T value, const JsonEncoding& encoding) {
    return WriteValue(DescribeType<T>(), &value, encoding);
}

// Requires that AssignIds has already visited this node: `ids.at` throws std::out_of_range for an
// object without an id.
Json WriteNode(SceneNode& node, const IdMap& ids, const JsonEncoding& encoding) {
    Json json = Json::object();
    json[doc::kId] = ids.at(&node);
    json[doc::kName] = node.Name();
    json[doc::kTag] = node.Tag();
    json[doc::kLayer] = node.Layer();
    json[doc::kActive] = node.ActiveSelf();
    json[doc::kPosition] = WriteVector(node.LocalPosition(), encoding);
    json[doc::kRotation] = WriteVector(node.LocalRotation(), encoding);
    json[doc::kScale] = WriteVector(node.LocalScale(), encoding);

    Json scripts = Json::array();
    for (std::size_t i = 0; i < node.ScriptCount(); ++i) {
        NodeScript& script = node.Script(i);
        // Must match the test in AssignIds, since a skipped script has no id to look up.
        if (!script.IsAlive()) {
            continue;
        }
        Json entry = Json::object();
        entry[doc::kId] = ids.at(&script);
        entry[doc::kType] = script.TypeName();
        entry[doc::kEnabled] = script.Enabled();
        entry[doc::kFields] = WriteStoredFields(RefTo(script), encoding);
        scripts.push_back(std::move(entry));
    }
    json[doc::kScripts] = std::move(scripts);

    Json children = Json::array();
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (node.Child(i).IsAlive()) {
            children.push_back(WriteNode(node.Child(i), ids, encoding));
        }
    }
    json[doc::kChildren] = std::move(children);
    return json;
}

} // namespace

Json DumpScene(Engine& engine) {
    const Scene* scenes[] = {&engine.CurrentScene(), &engine.SurvivingScene()};

    IdMap ids;
    // One counter serves both scenes, so ids are unique across the document and references may
    // cross between them.
    std::int64_t next = 1;
    for (const Scene* scene : scenes) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (scene->Root(i).IsAlive()) {
                AssignIds(scene->Root(i), ids, next);
            }
        }
    }

    // Built only once the map is complete, because field writing looks up targets whose nodes may
    // not have been written yet.
    DumpReferences references(ids);
    const JsonEncoding encoding = doc::FieldEncoding(references);
    Json nodes = Json::array();
    for (const Scene* scene : scenes) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (scene->Root(i).IsAlive()) {
                nodes.push_back(WriteNode(scene->Root(i), ids, encoding));
            }
        }
    }
    Json document = Json::object();
    document[doc::kNodes] = std::move(nodes);
    return document;
}

} // namespace platform
