// Reads a scene document in three passes: build the nodes and scripts (collecting ids; template
// instances are copied in whole here), read the scripts' fields (every id now known), then
// activate the roots. Any refusal is thrown as one
// DocumentError and answered by destroying what the first pass built.
#include "platform/serialization/scene_document_reader.h"

#include "platform/log/log.h"
#include "platform/serialization/scene_document_format.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
namespace {

namespace doc = scene_document;

// A refusal: where in the document (a node path, maybe followed by more) and why.
class DocumentError : public std::runtime_error {
public:
    // The text becomes "where: reason", and an empty `where` drops the prefix so top-level
    // refusals do not start with a stray colon.
    DocumentError(const std::string& where, const std::string& reason)
        : std::runtime_error(where.empty() ? reason : where + ": " + reason) {}
};

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Throws on the first key, in document order, that `known` lacks. Nodes, instances and scripts go
// through here; the top level does not, and the keys inside "fields" are refused by the encoder
// instead.
void CheckKeys(const Json& object, std::span<const std::string_view> known,
               const std::string& where) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            throw DocumentError(where, "unknown key " + Quoted(it.key()));
        }
    }
}

// The member `key` of `object`, or nullptr when absent.
const Json* Member(const Json& object, const char* key) {
    // The returned pointer aims into the document itself, so it is good only while the document
    // lives unchanged. PendingFields counts on this between the first and second pass.
    const auto it = object.find(key);
    return it != object.end() ? &*it : nullptr;
}

const std::string& RequireString(const Json& object, const char* key, const std::string& where) {
    const Json* value = Member(object, key);
    if (value == nullptr) {
        throw DocumentError(where, std::string(key) + ": missing");
    }
    if (!value->is_string()) {
        throw DocumentError(where, std::string(key) + ": expected a string");
    }
    return value->get_ref<const std::string&>();
}

// Absent gives nullptr, but a key that is present must be an array: "children": null is refused,
// not taken as an empty list.
const Json* OptionalList(const Json& object, const char* key, const std::string& where) {
    const Json* value = Member(object, key);
    if (value != nullptr && !value->is_array()) {
        throw DocumentError(where, std::string(key) + ": expected a list");
    }
    return value;
}

// Only an absent key yields `fallback`; a null, 0 or "true" is refused rather than converted.
bool OptionalBool(const Json& object, const char* key, bool fallback, const std::string& where) {
    const Json* value = Member(object, key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        throw DocumentError(where, std::string(key) + ": expected a bool");
    }
    return value->get<bool>();
}

// An id as written in the document: a positive integer.
bool ReadId(const Json& value, std::int64_t& id) {
    // Must come before the integer test below, because nlohmann's is_number_integer() also accepts
    // unsigned values. Reading 18446744073709551615 straight into an int64 would wrap to -1, so
    // the range is checked while the number is still unsigned.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number == 0 ||
            number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return false;
        }
        id = static_cast<std::int64_t>(number);
        return true;
    }
    // Signed storage holds negative numbers, and also positive ones when the Json was built in
    // code from signed ints. `id` is overwritten even when the answer is false, so callers must
    // not use it then.
    if (value.is_number_integer()) {
        id = value.get<std::int64_t>();
        return id > 0;
    }
    // Floats end up here too, so 1.0 is no id although its value is whole.
    return false;
}

using ObjectsById = std::unordered_map<std::int64_t, EngineObject*>;

// Turns reference values into objects while fields are read. It keeps a reference to the reader's
// id map, not a copy, so ids registered after its construction are seen; lookups make sense only
// once the first pass has filled the map.
class DocumentReferences final : public ReferenceCodec {
public:
    DocumentReferences(const ObjectsById& objects, DocumentContent* content)
        : m_objects(objects), m_content(content) {}

    Json Write(const EngineObject* /*target*/, const TypeDesc& /*type*/) override {
        return nullptr; // the reader only reads
    }

    ReferenceReading Read(const Json& value, const TypeDesc& type) override {
        if (value.is_null()) {
            // Null is an explicit value: it sets the field to none rather than keeping what the
            // script had.
            return ReferenceReading::Set(nullptr, "null");
        }
        if (const std::string* path = doc::AssetPathOf(value)) {
            if (m_content == nullptr) {
                return ReferenceReading::Refuse("asset " + *path +
                                                ": assets cannot be loaded without a content "
                                                "folder");
            }
            // The content's answer is passed on untouched, including a refusal. It receives the
            // field's type because one path may stand for assets of several kinds.
            return m_content->FindAsset(*path, type);
        }
        // Exactly one key is allowed, so {"ref": 3, "note": "x"} is refused as malformed even
        // though 3 may exist.
        const Json* ref =
            value.is_object() && value.size() == 1 ? Member(value, doc::kRef) : nullptr;
        std::int64_t id = 0;
        if (ref == nullptr || !ReadId(*ref, id)) {
            return ReferenceReading::Refuse(R"(expected {"ref": id}, {"asset": path} or null)");
        }
        const auto found = m_objects.find(id);
        if (found == m_objects.end()) {
            return ReferenceReading::Refuse("reference " + std::to_string(id) + " names nothing");
        }
        // The target's type is not compared with the field's here; the id text goes along so that
        // the encoder can name the target if it does not fit.
        return ReferenceReading::Set(found->second, std::to_string(id));
    }

private:
    const ObjectsById& m_objects;
    DocumentContent* m_content;
};

class SceneDocumentReader {
public:
    SceneDocumentReader(Engine& engine, Scene& scene, DocumentContent* content)
        : m_engine(engine), m_scene(scene), m_content(content), m_references(m_ids, content) {}

    void Read(const Json& document) {
        if (!document.is_object()) {
            throw DocumentError("", "expected a JSON object");
        }
        const Json* nodes = Member(document, doc::kNodes);
        if (nodes == nullptr) {
            throw DocumentError("", "no \"nodes\" list");
        }
        if (!nodes->is_array()) {
            throw DocumentError(doc::kNodes, "expected a list");
        }
        // The three steps must keep this order. Fields may refer to nodes further down the
        // document, so all ids have to be registered first, and activation waits until the scripts
        // hold their stored values.
        ReadNodeList(*nodes, nullptr, "", 1);
        ReadAllFields();
        ActivateRoots();
    }

    // Destroys what was built; nothing was active yet, so no hook runs.
    void DiscardBuilt() {
        // Only roots are listed, since destroying a root takes its subtree along. The handle
        // yields nullptr for a root that is already gone.
        for (auto& root : m_roots) {
            if (SceneNode* node = root.node.Get()) {
                m_engine.DestroyImmediate(*node);
            }
        }
        m_roots.clear();
    }

private:
    // A script whose fields wait for the second pass. Both pointers are borrowed: the node owns
    // the script, and `fields` points into the caller's document.
    struct PendingFields {
        NodeScript* script;
        std::string nodePath;
        const Json* fields;
    };
    // `active` is the state the document asks for, applied by ActivateRoots; it is not the node's
    // current state.
    struct BuiltRoot {
        Handle<SceneNode> node;
        bool active;
    };

    // `depth` is that of the list's nodes: 1 for the document's roots.
    void ReadNodeList(const Json& list, SceneNode* parent, const std::string& parentPath,
                      std::size_t depth) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Names the entry by position, such as "nodes[0]" or "Root/children[2]", because its
            // name is not known yet and may itself be what is wrong.
            const std::string where =
                parentPath.empty()
                    ? std::string(doc::kNodes) + "[" + std::to_string(i) + "]"
                    : parentPath + "/" + doc::kChildren + "[" + std::to_string(i) + "]";
            ReadNode(list[i], parent, parentPath, where, depth);
        }
    }

    // The limit itself is allowed: depth 100 passes and 101 throws.
    static void CheckDepth(std::size_t depth, const std::string& where) {
        if (depth > doc::kMaxNodeDepth) {
            throw DocumentError(where, "nodes nested more than " +
                                           std::to_string(doc::kMaxNodeDepth) + " deep");
        }
    }

    void ReadNode(const Json& json, SceneNode* parent, const std::string& parentPath,
                  const std::string& where, std::size_t depth) {
        // Checked before anything is created, so the recursion through ReadNodeBody and
        // ReadNodeList stops here for plain nodes as well as instances.
        CheckDepth(depth, where);
        if (!json.is_object()) {
            throw DocumentError(where, "expected an object");
        }
        // The mere presence of the key decides, whatever its value, so a "template" that is not a
        // string is reported as such and not as an unknown key of a plain node.
        if (Member(json, doc::kTemplate) != nullptr) {
            ReadInstance(json, parent, parentPath, where, depth);
            return;
        }
        // The name is read before the keys are checked so that later errors can give the node's
        // path instead of its position.
        const std::string& name = RequireString(json, doc::kName, where);
        const std::string path = JoinPath(parentPath, name);
        CheckKeys(json, doc::kNodeKeys, path);

        // Read before the node exists: a root that throws after its creation but before it is
        // held would be left behind when the document is discarded.
        const bool active = OptionalBool(json, doc::kActive, true, path);
        SceneNode& node = m_engine.CreateNode(name, m_scene, parent);
        HoldOrActivate(node, parent, active);
        ReadNodeBody(json, node, path, depth);
    }

    // A template instance in place of a node: the copy's root takes the node's keys that are
    // given, and gains its scripts and children.
    void ReadInstance(const Json& json, SceneNode* parent, const std::string& parentPath,
                      const std::string& where, std::size_t depth) {
        const std::string& templatePath = RequireString(json, doc::kTemplate, where);
        const Json* name = Member(json, doc::kName);
        if (name != nullptr && !name->is_string()) {
            throw DocumentError(where, std::string(doc::kName) + ": expected a string");
        }
        // Without a "name" the position stands in for the path, for example "nodes[0]", until the
        // copy exists and its own name can be used.
        std::string path = name != nullptr ? JoinPath(parentPath, name->get<std::string>()) : where;
        CheckKeys(json, doc::kInstanceKeys, path);
        if (m_content == nullptr) {
            throw DocumentError(path, std::string(doc::kTemplate) + ": " + templatePath +
                                          ": templates cannot be loaded without a content folder");
        }
        // The optional lets the try block cover the instantiation alone while the result outlives
        // it. The catch adds the node path and template key to the message.
        std::optional<TemplateInstance> instance;
        try {
            instance.emplace(m_content->InstantiateTemplate(templatePath, m_scene, parent));
        } catch (const std::runtime_error& e) {
            throw DocumentError(path, std::string(doc::kTemplate) + ": " + e.what());
        }
        SceneNode& node = instance->root;
        // The template was read under the same limit, so copying it stayed shallow; placed here
        // its deepest node may still pass the limit.
        CheckDepth(depth - 1 + HierarchyHeight(node), path);
        // A given name replaces the template's on the copy's root; otherwise the path switches
        // from the position to the name the copy brought along.
        if (name != nullptr) {
            node.SetName(name->get<std::string>());
        } else {
            path = JoinPath(parentPath, node.Name());
        }
        // The root is listed before its remaining keys are read, since any of them may throw and
        // DiscardBuilt finds only listed roots. The false is a placeholder filled in below.
        // Nothing here switches the root off, unlike HoldOrActivate, so InstantiateTemplate must
        // hand it over inactive.
        if (parent == nullptr) {
            m_roots.push_back(BuiltRoot{Handle<SceneNode>(&node), false});
        }
        // The fallback is the template's own flag, not true as for a plain node, so an instance
        // that leaves out "active" keeps what the template says.
        const bool active = OptionalBool(json, doc::kActive, instance->active, path);
        if (parent == nullptr) {
            m_roots.back().active = active;
        } else {
            node.SetActive(active);
        }
        ReadNodeBody(json, node, path, depth);
    }

    // Levels in `root`'s subtree, itself included; walked with a list, not recursion.
    static std::size_t HierarchyHeight(const SceneNode& root) {
        // A lone node has height 1; a root with a child and a grandchild has 3. ReadInstance adds
        // this to depth - 1, so a copy of height 3 placed at depth 99 reaches 99 - 1 + 3 = 101 and
        // is refused, while at depth 98 it just fits.
        std::size_t height = 0;
        std::vector<std::pair<const SceneNode*, std::size_t>> pending{{&root, 1}};
        while (!pending.empty()) {
            // Copied out rather than bound by reference, because pop_back() destroys the entry and
            // the emplace_back() calls below may move the storage.
            const auto [node, level] = pending.back();
            pending.pop_back();
            height = std::max(height, level);
            for (std::size_t i = 0; i < node->ChildCount(); ++i) {
                pending.emplace_back(&node->Child(i), level + 1);
            }
        }
        return height;
    }

    // Paths serve error messages only; siblings may share a name, so a path such as "Root/Arm"
    // need not be unique.
    static std::string JoinPath(const std::string& parentPath, const std::string& name) {
        return parentPath.empty() ? name : parentPath + "/" + name;
    }

    // Roots are held inactive until the whole document is read; other nodes take their flag.
    void HoldOrActivate(SceneNode& node, SceneNode* parent, bool active) {
        // A root is switched off before any script or child is attached, which keeps everything
        // added below it inactive in the hierarchy. That is also why a child can take its own flag
        // at once.
        if (parent == nullptr) {
            node.SetActive(false);
            m_roots.push_back(BuiltRoot{Handle<SceneNode>(&node), active});
        } else {
            node.SetActive(active);
        }
    }

    // Everything of a node but its name and active flag: the keys a template instance overrides
    // too. Absent keys leave what the node has.
    void ReadNodeBody(const Json& json, SceneNode& node, const std::string& path,
                      std::size_t depth) {
        RegisterId(json, node, path);

        if (const Json* tag = Member(json, doc::kTag)) {
            if (!tag->is_string()) {
                throw DocumentError(path, std::string(doc::kTag) + ": expected a string");
            }
            node.SetTag(tag->get<std::string>());
        }
        if (const Json* layer = Member(json, doc::kLayer)) {
            // Signed and unsigned integers both pass; 3.0 does not, being stored as a float.
            if (!layer->is_number_integer()) {
                throw DocumentError(path, std::string(doc::kLayer) + ": expected an int");
            }
            const auto number = layer->get<std::int64_t>();
            // A huge unsigned value reads back negative, which is refused as well.
            if (number < 0 || number >= SceneNode::kLayerCount) {
                // The message dumps the document's own number, not the converted one:
                // 18446744073709551615 converts to -1 but is shown as written.
                throw DocumentError(path, std::string(doc::kLayer) + ": " + layer->dump() +
                                              " is outside 0..31");
            }
            node.SetLayer(static_cast<int>(number));
        }
        // The node's present values are the starting point, so writing back a part whose key is
        // absent changes nothing, which preserves a template's placement. All three are read
        // before the first is set, so a refused part leaves the transform as it was.
        Vec3 position = node.LocalPosition();
        Quat rotation = node.LocalRotation();
        Vec3 scale = node.LocalScale();
        ReadTransformPart(json, doc::kPosition, position, path);
        ReadTransformPart(json, doc::kRotation, rotation, path);
        ReadTransformPart(json, doc::kScale, scale, path);
        node.SetLocalPosition(position);
        node.SetLocalRotation(rotation);
        node.SetLocalScale(scale);

        // Scripts come before children, so the pending list, and with it the reading of fields,
        // runs in document order with a node's scripts ahead of its descendants'.
        if (const Json* scripts = OptionalList(json, doc::kScripts, path)) {
            for (std::size_t i = 0; i < scripts->size(); ++i) {
                ReadScript((*scripts)[i], node, path, i);
            }
        }
        if (const Json* children = OptionalList(json, doc::kChildren, path)) {
            ReadNodeList(*children, &node, path, depth + 1);
        }
    }

    // T selects the descriptor, Vec3 or Quat, so the same encoder that reads script fields also
    // checks these arrays. Its FieldError is rethrown with the node path, which the encoder does
    // not know.
    template <class T>
    void ReadTransformPart(const Json& json, const char* key, T& value, const std::string& path) {
        const Json* part = Member(json, key);
        if (part == nullptr) {
            return;
        }
        std::string fieldPath = key;
        try {
            ReadValue(DescribeType<T>(), &value, *part, m_encoding, fieldPath);
        } catch (const FieldError& e) {
            throw DocumentError(path, e.what());
        }
    }

    void ReadScript(const Json& json, SceneNode& node, const std::string& nodePath,
                    std::size_t index) {
        const std::string where =
            nodePath + ": " + doc::kScripts + "[" + std::to_string(index) + "]";
        if (!json.is_object()) {
            throw DocumentError(where, "expected an object");
        }
        const std::string& type = RequireString(json, doc::kType, where);
        // The script belongs to this unique_ptr until it is attached, so a refusal in the checks
        // below frees it without the node ever having held it.
        std::unique_ptr<NodeScript> created = m_engine.Scripts().Create(type);
        if (!created) {
            throw DocumentError(nodePath, "unknown script type " + Quoted(type));
        }
        const std::string scriptWhere = nodePath + ": " + type;
        CheckKeys(json, doc::kScriptKeys, scriptWhere);
        const bool enabled = OptionalBool(json, doc::kEnabled, true, scriptWhere);
        const Json* fields = Member(json, doc::kFields);
        if (fields != nullptr && !fields->is_object()) {
            throw DocumentError(scriptWhere, std::string(doc::kFields) + ": expected an object");
        }

        // The node is inactive in the hierarchy, so attaching and disabling run no hook.
        NodeScript& script = node.AttachScript(std::move(created));
        script.SetEnabled(enabled);
        RegisterId(json, script, scriptWhere);
        if (fields != nullptr) {
            // Only the script's address is kept, as its fields may name objects not built yet. A
            // script without "fields" is not queued and gets no OnAfterRestore from this reader;
            // an empty {} is queued and does.
            m_pending.push_back(PendingFields{&script, nodePath, fields});
        }
    }

    // The id is optional, but an object without one cannot be the target of a "ref". Nodes and
    // scripts share one map, so a node and a script that both use id 2 collide.
    void RegisterId(const Json& json, EngineObject& object, const std::string& where) {
        const Json* value = Member(json, doc::kId);
        if (value == nullptr) {
            return;
        }
        std::int64_t id = 0;
        if (!ReadId(*value, id)) {
            throw DocumentError(where, std::string(doc::kId) + ": expected a positive int");
        }
        // emplace leaves an existing entry alone and reports false, so a duplicate is detected
        // without a separate lookup.
        if (!m_ids.emplace(id, &object).second) {
            throw DocumentError(where, "id " + std::to_string(id) + " is used twice");
        }
    }

    void ReadAllFields() {
        for (const PendingFields& pending : m_pending) {
            try {
                // Each script changes all at once or not at all, but scripts earlier in the list
                // have already changed when a later one fails; the caller then discards the whole
                // build.
                OverwriteStoredFields(RefTo(*pending.script), *pending.fields, m_encoding);
            } catch (const FieldError& e) {
                // Builds a location such as "Root: Flying.m_Steps[2]". An empty path means the
                // error concerns the fields as a whole, so no dot is added.
                std::string field(pending.script->TypeName());
                if (!e.Path().empty()) {
                    field.append(".").append(e.Path());
                }
                throw DocumentError(pending.nodePath + ": " + field, e.Reason());
            }
        }
    }

    void ActivateRoots() {
        for (const BuiltRoot& root : m_roots) {
            // The handle is asked again for each root because activation can run script hooks, and
            // a hook of an earlier root may have destroyed a later one. Roots flagged inactive
            // simply stay as they were held.
            if (SceneNode* node = root.node.Get(); node != nullptr && root.active) {
                node->SetActive(true);
            }
        }
    }

    Engine& m_engine;
    Scene& m_scene;
    DocumentContent* m_content;
    // Declaration order matters from here to m_encoding: the references object binds to the id
    // map, and the encoding stores the address of the references object. A copied reader would
    // still point at the original's members, so keep it in place.
    ObjectsById m_ids;
    DocumentReferences m_references;
    const JsonEncoding m_encoding = doc::FieldEncoding(m_references);
    std::vector<PendingFields> m_pending;
    std::vector<BuiltRoot> m_roots;
};

} // namespace

ReadResult LoadSceneDocument(Engine& engine, Scene& scene, const Json& document,
                             std::string_view sourceName, DocumentContent* content) {
    // Declared outside the try block so that the handler can still reach the list of built roots.
    SceneDocumentReader reader(engine, scene, content);
    try {
        reader.Read(document);
    } catch (const std::exception& e) {
        // A DocumentError, or a script that failed to construct.
        reader.DiscardBuilt();
        return {std::string(sourceName) + ": " + e.what()};
    }
    return {};
}

ReadResult LoadSceneDocumentText(Engine& engine, Scene& scene, std::string_view text,
                                 std::string_view sourceName, DocumentContent* content) {
    Json document;
    // The scene is not touched until the text has parsed, so a syntax error needs no cleanup.
    if (ReadResult parsed = ParseJson(text, document); !parsed) {
        return {std::string(sourceName) + ": " + parsed.error};
    }
    return LoadSceneDocument(engine, scene, document, sourceName, content);
}

SceneBuilder SceneDocumentBuilder(Json document, std::string sourceName) {
    // Shared and const: copies of the builder use one parsed document, and running it again builds
    // afresh from the same unchanged data.
    auto shared = std::make_shared<const Json>(std::move(document));
    return [shared, sourceName = std::move(sourceName)](Engine& engine, Scene& scene) {
        const ReadResult result = LoadSceneDocument(engine, scene, *shared, sourceName);
        if (!result) {
            // The builder returns only a bool, so the reason has to be logged here or it would be
            // lost.
            Log::Error(result.error);
        }
        return result.Ok();
    };
}

} // namespace platform
