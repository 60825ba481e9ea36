// Copies in two passes: build every node and script (recording original -> copy), then copy and
// map the fields, so a reference to a node later in the walk finds its copy.
#include "platform/content/instantiate.h"

#include "platform/log/log.h"
#include "platform/serialization/field_copy.h"
#include "platform/serialization/field_list.h"

#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

using CopyMap = std::unordered_map<const EngineObject*, EngineObject*>;

// Whether values of this kind can hold a reference at all.
bool MayHoldReferences(const TypeDesc& type) {
    // The answer depends on the kind alone, so a list of floats also gives true here;
    // MapReferences looks at the element type before it walks such a list.
    return type.kind == TypeKind::Reference || type.kind == TypeKind::List ||
           type.kind == TypeKind::Object;
}

// Rewrites `value` in place: a reference whose target is a key of `copies` is pointed at the
// mapped object, and lists and objects are searched recursively for more.
void MapReferences(const TypeDesc& type, void* value, const CopyMap& copies) {
    switch (type.kind) {
    case TypeKind::Reference:
        if (EngineObject* target = type.reference.get(value)) {
            // A miss is normal: a target outside the copied hierarchy has no entry, and the
            // reference keeps naming it.
            if (const auto found = copies.find(target); found != copies.end()) {
                type.reference.set(value, found->second);
            }
        }
        return;
    case TypeKind::List:
        if (MayHoldReferences(*type.list.element)) {
            const std::size_t count = type.list.size(value);
            for (std::size_t i = 0; i < count; ++i) {
                type.WithElement(value, i, [&](void* element) {
                    MapReferences(*type.list.element, element, copies);
                });
            }
        }
        return;
    case TypeKind::Object: {
        // The hook runs before the fields are listed, so the mapping works on what it stored.
        // Objects nested in the fields complete both of their hooks before this object's
        // afterRestore, which can therefore rebuild from mapped content.
        if (type.object.beforeStore != nullptr) {
            type.object.beforeStore(value);
        }
        for (const FieldSlot& slot : ListFields(ObjectRef{value, &type})) {
            if (slot.IsStored() && MayHoldReferences(*slot.type)) {
                MapReferences(*slot.type, slot.value, copies);
            }
        }
        if (type.object.afterRestore != nullptr) {
            type.object.afterRestore(value);
        }
        return;
    }
    default:
        return;
    }
}

// Throws on the first live script whose type the registry lacks. It skips dead scripts and dead
// children exactly as CopyNode does, so the check covers what will be created; keep the two walks
// alike.
void RequireRegistered(const SceneNode& node, const ScriptRegistry& registry) {
    for (std::size_t i = 0; i < node.ScriptCount(); ++i) {
        const NodeScript& script = node.Script(i);
        if (script.IsAlive() && !registry.Contains(script.TypeName())) {
            throw std::runtime_error("script type '" + std::string(script.TypeName()) + "' on " +
                                     node.Path() + " is not registered, so it cannot be copied");
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (node.Child(i).IsAlive()) {
            RequireRegistered(node.Child(i), registry);
        }
    }
}

// Neither pointer owns its script. The pairs let the field passes run without walking the node
// trees again.
struct ScriptPair {
    NodeScript* original;
    NodeScript* copy;
};

// Copies one node, then its scripts, then its live children depth first, without touching script
// fields. Node A with script S and child B adds three entries to `copies` and one pair to
// `scripts`.
SceneNode& CopyNode(Engine& engine, const SceneNode& original, Scene& scene, SceneNode* parent,
                    bool isRoot, CopyMap& copies, std::vector<ScriptPair>& scripts) {
    SceneNode& copy = engine.CreateNode(original.Name(), scene, parent);
    // The root is held inactive until every field is in place; below it, nodes take their flag.
    copy.SetActive(isRoot ? false : original.ActiveSelf());
    copy.SetTag(original.Tag());
    copy.SetLayer(original.Layer());
    copy.SetLocalPosition(original.LocalPosition());
    copy.SetLocalRotation(original.LocalRotation());
    copy.SetLocalScale(original.LocalScale());
    copies.emplace(&original, &copy);

    for (std::size_t i = 0; i < original.ScriptCount(); ++i) {
        NodeScript& script = original.Script(i);
        if (!script.IsAlive()) {
            continue;
        }
        // The node is inactive in the hierarchy (its root is held), so attaching runs no hook.
        NodeScript& added = copy.AttachScript(engine.Scripts().Create(script.TypeName()));
        added.SetEnabled(script.Enabled());
        // Scripts share the map with nodes because a field may name either; both are keyed by
        // their EngineObject address.
        copies.emplace(&script, &added);
        scripts.push_back(ScriptPair{&script, &added});
    }
    for (std::size_t i = 0; i < original.ChildCount(); ++i) {
        if (const SceneNode& child = original.Child(i); child.IsAlive()) {
            CopyNode(engine, child, scene, &copy, false, copies, scripts);
        }
    }
    return copy;
}

// Shared end of the Instantiate overloads: picks the parent's scene, or the current one without a
// parent, and turns a std::runtime_error into a log line and nullptr. Other exception types pass
// through. `what` completes the message, as in "Instantiate of node 'Tree': ...".
SceneNode* Place(const SceneNode& original, SceneNode* parent, std::string_view what) {
    Engine& engine = original.GetEngine();
    Scene& scene = parent != nullptr ? parent->GetScene() : engine.CurrentScene();
    try {
        const TemplateInstance instance = CopyHierarchy(original, scene, parent);
        instance.root.SetActive(instance.active);
        return &instance.root;
    } catch (const std::runtime_error& e) {
        Log::Error(std::string("Instantiate ") + std::string(what) + ": " + e.what());
        return nullptr;
    }
}

} // namespace

// The registry check comes first, while there is still nothing to undo. CopyNode must then finish
// before the field passes start, since they need the full map and list of pairs.
TemplateInstance CopyHierarchy(const SceneNode& original, Scene& scene, SceneNode* parent) {
    Engine& engine = original.GetEngine();
    RequireRegistered(original, engine.Scripts());

    CopyMap copies;
    std::vector<ScriptPair> scripts;
    SceneNode* root = nullptr;
    try {
        root = &CopyNode(engine, original, scene, parent, true, copies, scripts);
        for (const ScriptPair& pair : scripts) {
            if (!CopyStoredFields(*pair.original, *pair.copy)) {
                throw std::runtime_error("the fields of " + pair.original->DescribeObject() +
                                         " cannot be copied");
            }
        }
        // After copying, the fields of the copies still name the originals. Only the copies are
        // passed to the mapping, so the source hierarchy keeps its references.
        for (const ScriptPair& pair : scripts) {
            MapReferences(DescribeType<NodeScript>(), pair.copy, copies);
        }
    } catch (...) {
        if (root != nullptr) {
            engine.DestroyImmediate(*root);
        }
        throw;
    }
    // The root is inactive at this point, so the original's own flag travels beside it for the
    // caller to apply.
    return TemplateInstance{*root, original.ActiveSelf()};
}

SceneNode* Instantiate(const NodeTemplate& original, SceneNode* parent) {
    // A destroyed template is treated like an empty one, and both end in the same error line.
    const SceneNode* root = original.IsAlive() ? original.Root() : nullptr;
    if (root == nullptr) {
        Log::Error("Instantiate: template '" + original.Name() + "' holds no node");
        return nullptr;
    }
    return Place(*root, parent, "of template '" + original.Name() + "'");
}

SceneNode* Instantiate(const Handle<NodeTemplate>& original, SceneNode* parent) {
    if (const NodeTemplate* target = original.Get()) {
        return Instantiate(*target, parent);
    }
    Log::Error("Instantiate: the template reference is none");
    return nullptr;
}

// Liveness of the top node has to be tested here, because the walks below test only scripts and
// children.
SceneNode* Instantiate(const SceneNode& original, SceneNode* parent) {
    if (!original.IsAlive()) {
        Log::Error("Instantiate: the node to copy was destroyed");
        return nullptr;
    }
    return Place(original, parent, "of node '" + original.Name() + "'");
}

} // namespace platform
