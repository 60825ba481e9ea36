#include "platform/scene/engine.h"

#include "platform/core/game_code_boundary.h"
#include "platform/core/memory_release.h"
#include "platform/storage/memory_prefs_backend.h"

#include <algorithm>

namespace platform {

namespace {
Engine* g_currentEngine = nullptr;
} // namespace

Engine::WalkGuard::~WalkGuard() {
    if (--engine.m_walkDepth == 0) {
        // Nothing walks the hierarchy any more: memory of what was destroyed meanwhile can go,
        // with the assets made for it.
        const bool sceneUnloaded = !engine.m_graveyardScenes.empty();
        const bool destroyed =
            !engine.m_nodeGraveyard.empty() || !engine.m_scriptGraveyard.empty() || sceneUnloaded;
        engine.m_nodeGraveyard.clear();
        engine.m_scriptGraveyard.clear();
        engine.m_graveyardScenes.clear();
        if (destroyed || engine.m_assets.HasDestroyed()) {
            engine.m_assets.Collect();
        }
        // Once a level, at a scene change, where a short pause goes unnoticed.
        if (sceneUnloaded) {
            ReturnFreedMemory();
        }
    }
}

Engine::Engine()
    : m_routines(m_clock), m_delayedCalls(m_clock),
      m_prefs(std::make_unique<PrefsStore>(std::make_unique<MemoryPrefsBackend>())),
      m_scene(std::make_unique<Scene>(*this, "Untitled", -1)),
      m_survivors(std::make_unique<Scene>(*this, "Survivors", -1)) {
    m_logger.AddSink(&m_console);
    m_previousLogger = Log::SetCurrent(&m_logger);
    m_previousEngine = g_currentEngine;
    g_currentEngine = this;
    m_scene->m_loaded = true;
    m_survivors->m_loaded = true;
}

Engine::~Engine() {
    {
        WalkGuard guard(*this);
        // Scripts see their disabled and destroyed hooks, as on a scene unload.
        for (Scene* scene : {m_scene.get(), m_survivors.get()}) {
            while (!scene->m_roots.empty()) {
                DestroyNodeNow(*scene->m_roots.back());
            }
        }
    }
    g_currentEngine = m_previousEngine;
    Log::SetCurrent(m_previousLogger);
}

Engine& Engine::Current() {
    if (g_currentEngine == nullptr) {
        throw MissingReferenceError("no engine is running");
    }
    return *g_currentEngine;
}

bool Engine::HasCurrent() {
    return g_currentEngine != nullptr;
}

void Engine::SetConsoleLogging(bool on) {
    if (on) {
        m_logger.AddSink(&m_console);
    } else {
        m_logger.RemoveSink(&m_console);
    }
}

void Engine::SetPrefs(std::unique_ptr<PrefsStore> prefs) {
    if (prefs) {
        m_prefs = std::move(prefs);
    }
}

void Engine::AddFrameSystem(FrameSystem* system) {
    if (std::find(m_systems.begin(), m_systems.end(), system) == m_systems.end()) {
        m_systems.push_back(system);
    }
}

void Engine::RemoveFrameSystem(FrameSystem* system) {
    // Removal during a walk leaves a hole the walk skips; the list is compacted after it.
    const auto it = std::find(m_systems.begin(), m_systems.end(), system);
    if (it != m_systems.end()) {
        *it = nullptr;
        m_systemsHaveHoles = true;
    }
    if (m_systemWalkDepth == 0) {
        CompactFrameSystems();
    }
}

void Engine::CompactFrameSystems() {
    if (m_systemsHaveHoles) {
        m_systems.erase(std::remove(m_systems.begin(), m_systems.end(), nullptr), m_systems.end());
        m_systemsHaveHoles = false;
    }
}

// --- the frame loop ----------------------------------------------------------------------------

void Engine::Step(double dt) {
    m_inFrame = true;
    WalkGuard guard(*this);

    // 1. Time.
    m_time.BeginFrame(dt);
    m_clock.frame = m_time.FrameCount();
    m_clock.gameTime = m_time.GameTime();
    m_clock.realTime = m_time.RealTime();

    // 2. Input: events due by the start of this frame (real time before this frame's advance).
    m_input.BeginFrame(m_time.RealTime() - dt);
    ForEachFrameSystem([](FrameSystem& system) { system.AfterInput(); });

    // 3. Before first frame.
    RunStartQueue();

    // 4. Physics steps.
    RunPhysicsSteps();

    // 5. Every frame.
    RunStartQueue();
    if (m_passesDirty) {
        RebuildPasses();
    }
    RunPass<ScriptHook::Frame>(m_framePass);

    // 6. Routines and delayed calls.
    m_routines.ResumeFrameWaits();
    m_delayedCalls.RunDue();

    // 7. Tweens and other frame systems.
    ForEachFrameSystem([&](FrameSystem& system) { system.AfterFrameScripts(m_time.DeltaTime()); });

    // 8. Late frame, then rendering.
    if (m_passesDirty) {
        RebuildPasses();
    }
    RunPass<ScriptHook::LateFrame>(m_latePass);
    ForEachFrameSystem([](FrameSystem& system) { system.Render(); });

    // 9. End of frame.
    EndOfFrame();
    m_inFrame = false;
}

void Engine::RunStartQueue() {
    // Scripts enabled while the queue runs (by another script's hook) start in the same pass, so
    // that every script has started before its first OnFrame.
    for (std::size_t i = 0; i < m_startQueue.size(); ++i) {
        NodeScript* script = m_startQueue[i].Get();
        if (script == nullptr) {
            continue;
        }
        script->m_startQueued = false;
        if (script->Started() || !script->EnabledState()) {
            continue;
        }
        script->m_hookState |= NodeScript::kStarted;
        GuardedCall("OnBeforeFirstFrame", script, [&] { script->OnBeforeFirstFrame(); });
    }
    m_startQueue.clear();
}

void Engine::RunPhysicsSteps() {
    m_physicsAccumulator += static_cast<double>(m_time.DeltaTime());
    const double step = static_cast<double>(FrameTime::kFixedStep);
    while (m_physicsAccumulator >= step) {
        m_physicsAccumulator -= step;
        m_time.m_inPhysicsStep = true;
        ForEachFrameSystem(
            [](FrameSystem& system) { system.BeforePhysicsStep(FrameTime::kFixedStep); });
        if (m_passesDirty) {
            RebuildPasses();
        }
        RunPass<ScriptHook::PhysicsStep>(m_physicsPass);
        m_time.m_inPhysicsStep = false;
    }
}

namespace {

template <ScriptHook Hook>
void CallHook(NodeScript& script) {
    if constexpr (Hook == ScriptHook::Frame) {
        script.OnFrame();
    } else if constexpr (Hook == ScriptHook::PhysicsStep) {
        script.OnPhysicsStep();
    } else {
        script.OnLateFrame();
    }
}

template <ScriptHook Hook>
constexpr std::string_view kHookName = Hook == ScriptHook::Frame         ? "OnFrame"
                                       : Hook == ScriptHook::PhysicsStep ? "OnPhysicsStep"
                                                                         : "OnLateFrame";

} // namespace

template <ScriptHook Hook>
void Engine::RunPass(std::vector<NodeScript*>& pass) {
    // The pass vector is only rebuilt between passes; scripts destroyed meanwhile keep their
    // memory until the walk ends, and the check below skips them: a destroyed script is always
    // disabled first, so its hook state also covers liveness.
    // One try around the whole walk instead of one per call, so that a call costs no more than
    // the check and the virtual call itself. An exception is reported as the boundary reports it
    // and the walk carries on with the next script.
    NodeScript* const* const entries = pass.data();
    const std::size_t count = pass.size();
    std::size_t i = 0;
    while (i < count) {
        try {
            for (; i < count; ++i) {
                NodeScript* script = entries[i];
                if (script->RunsFrameHooks()) {
                    CallHook<Hook>(*script);
                }
            }
        } catch (...) {
            ReportGameCodeError(std::current_exception(), kHookName<Hook>, entries[i]);
            ++i;
        }
    }
}

void Engine::RebuildPasses() {
    m_framePass.clear();
    m_physicsPass.clear();
    m_latePass.clear();
    ForEachLoadedNode([&](SceneNode& node) {
        if (!node.ActiveInHierarchy()) {
            return;
        }
        for (const auto& script : node.m_scripts) {
            // Enabling or disabling a script marks the passes dirty, so only the enabled ones
            // need a place in them.
            if (!script->EnabledState()) {
                continue;
            }
            const ScriptTypeInfo& type = *script->m_type;
            if (type.Has(ScriptHook::Frame)) {
                m_framePass.push_back(script.get());
            }
            if (type.Has(ScriptHook::PhysicsStep)) {
                m_physicsPass.push_back(script.get());
            }
            if (type.Has(ScriptHook::LateFrame)) {
                m_latePass.push_back(script.get());
            }
        }
    });
    m_passesDirty = false;
}

void Engine::EndOfFrame() {
    m_routines.ResumeEndOfFrame();
    FlushDestroyQueue();
    for (auto& load : m_backgroundLoads) {
        load->m_prepared = true;
    }
    // A direct load wins over a background one requested in the same frame.
    if (m_pendingSceneLoad >= 0) {
        const int index = m_pendingSceneLoad;
        m_pendingSceneLoad = -1;
        SwitchToScene(index);
        return;
    }
    for (std::size_t i = 0; i < m_backgroundLoads.size(); ++i) {
        auto load = m_backgroundLoads[i];
        if (load->m_allowActivation) {
            m_backgroundLoads.erase(m_backgroundLoads.begin() + static_cast<std::ptrdiff_t>(i));
            load->m_done = SwitchToScene(load->m_buildIndex);
            break;
        }
    }
}

void Engine::FlushDestroyQueue() {
    // Destroying may queue more (a destroyed hook destroying another node): drain until empty.
    while (!m_destroyNodes.empty() || !m_destroyScripts.empty()) {
        auto scripts = std::move(m_destroyScripts);
        m_destroyScripts.clear();
        for (auto& handle : scripts) {
            if (NodeScript* script = handle.Get()) {
                DestroyScriptNow(*script);
            }
        }
        auto nodes = std::move(m_destroyNodes);
        m_destroyNodes.clear();
        for (auto& handle : nodes) {
            if (SceneNode* node = handle.Get()) {
                DestroyNodeNow(*node);
            }
        }
    }
}

// --- scenes ------------------------------------------------------------------------------------

int Engine::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_buildList.size(); ++i) {
        if (m_buildList[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Engine::CheckInBuildList(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < m_buildList.size()) {
        return true;
    }
    ++m_failedSceneLoads;
    Log::Error("Scene with build index " + std::to_string(index) +
               " cannot be loaded: the build list holds " + std::to_string(m_buildList.size()) +
               " scenes");
    return false;
}

void Engine::LoadScene(int index) {
    if (!CheckInBuildList(index)) {
        return;
    }
    m_pendingSceneLoad = index;
}

bool Engine::LoadSceneNow(int index) {
    if (!CheckInBuildList(index)) {
        return false;
    }
    return SwitchToScene(index);
}

std::shared_ptr<BackgroundSceneLoad> Engine::LoadSceneInBackground(int index) {
    auto load = std::make_shared<BackgroundSceneLoad>();
    load->m_buildIndex = index;
    if (!CheckInBuildList(index)) {
        return load;
    }
    m_backgroundLoads.push_back(load);
    return load;
}

bool Engine::SwitchToScene(int index) {
    WalkGuard guard(*this);
    const SceneEntry& entry = m_buildList[static_cast<std::size_t>(index)];

    // Build the new scene aside first: a scene that fails to build leaves the current one as it
    // was. Its nodes stay inactive in the hierarchy until it is loaded.
    auto next = std::make_unique<Scene>(*this, entry.name, index);
    bool built = false;
    try {
        built = entry.build(*this, *next);
    } catch (const std::exception& e) {
        Log::Error("Scene '" + entry.name + "' failed to load: " + e.what());
        built = false;
    }
    if (!built) {
        ++m_failedSceneLoads;
        // Its nodes never became active: no hooks ran on them, and none run now.
        next->m_roots.clear();
        return false;
    }

    // Unload the current scene: every node except the survivors (which live in their own scene).
    Scene& old = *m_scene;
    while (!old.m_roots.empty()) {
        DestroyNodeNow(*old.m_roots.back());
    }
    ForEachFrameSystem([](FrameSystem& system) { system.OnSceneUnloaded(); });
    m_graveyardScenes.push_back(std::move(m_scene));
    m_scene = std::move(next);
    m_scene->m_loaded = true;
    m_passesDirty = true;

    // Activate the new scene's roots in order: creation and enabled hooks, parent first.
    const std::size_t rootCount = m_scene->m_roots.size();
    std::vector<Handle<SceneNode>> roots;
    roots.reserve(rootCount);
    for (auto& root : m_scene->m_roots) {
        roots.emplace_back(root.get());
    }
    // The whole scene is active before the first hook runs, so a script's creation hook can find
    // scripts of later roots (which then run their own hooks in turn).
    for (auto& handle : roots) {
        handle->RefreshActiveInHierarchy();
    }
    for (auto& handle : roots) {
        if (SceneNode* root = handle.Get(); root != nullptr && root->ActiveInHierarchy()) {
            OnNodeActivated(*root);
        }
    }
    return true;
}

SceneNode& Engine::CreateNode(std::string name, SceneNode* parent) {
    return CreateNode(std::move(name), parent != nullptr ? parent->GetScene() : *m_scene, parent);
}

SceneNode& Engine::CreateNode(std::string name, Scene& scene, SceneNode* parent) {
    std::unique_ptr<SceneNode> node(new SceneNode(*this, scene, std::move(name)));
    SceneNode& ref = *node;
    if (parent != nullptr) {
        ref.m_parent = parent;
        ref.m_scene = parent->m_scene;
        parent->m_children.push_back(std::move(node));
    } else {
        scene.m_roots.push_back(std::move(node));
    }
    ref.RefreshActiveInHierarchy();
    m_passesDirty = true;
    // A new node has no scripts yet: nothing to run. Scripts attached later run their hooks then.
    return ref;
}

void Engine::Destroy(SceneNode& node) {
    if (!node.IsAlive() || node.m_destroyPending) {
        return;
    }
    node.m_destroyPending = true;
    m_destroyNodes.emplace_back(&node);
}

void Engine::Destroy(NodeScript& script) {
    if (script.IsAlive()) {
        m_destroyScripts.emplace_back(&script);
    }
}

void Engine::DestroyImmediate(SceneNode& node) {
    if (node.IsAlive()) {
        WalkGuard guard(*this);
        DestroyNodeNow(node);
    }
}

void Engine::DestroyImmediate(NodeScript& script) {
    if (script.IsAlive()) {
        WalkGuard guard(*this);
        DestroyScriptNow(script);
    }
}

// --- lifecycle ---------------------------------------------------------------------------------

void Engine::ForEachInSubtree(SceneNode& node, const std::function<void(SceneNode&)>& visit) {
    visit(node);
    for (std::size_t i = 0; i < node.m_children.size(); ++i) {
        ForEachInSubtree(*node.m_children[i], visit);
    }
}

void Engine::ForEachLoadedNode(const std::function<void(SceneNode&)>& visit) {
    for (Scene* scene : {m_scene.get(), m_survivors.get()}) {
        for (std::size_t i = 0; i < scene->m_roots.size(); ++i) {
            ForEachInSubtree(*scene->m_roots[i], visit);
        }
    }
}

void Engine::OnNodeActivated(SceneNode& node) {
    WalkGuard guard(*this);
    m_passesDirty = true;
    // Snapshot the newly active subtree, parent before children; hooks may change the hierarchy,
    // so every node and script is checked again right before its hooks run.
    std::vector<Handle<SceneNode>> nodes;
    ForEachInSubtree(node, [&](SceneNode& n) {
        if (n.ActiveInHierarchy()) {
            nodes.emplace_back(&n);
        }
    });
    for (auto& handle : nodes) {
        SceneNode* n = handle.Get();
        if (n == nullptr) {
            continue;
        }
        std::vector<Handle<NodeScript>> scripts;
        scripts.reserve(n->m_scripts.size());
        for (auto& s : n->m_scripts) {
            scripts.emplace_back(s.get());
        }
        for (auto& scriptHandle : scripts) {
            if (NodeScript* script = scriptHandle.Get(); script != nullptr) {
                CreateAndEnable(*script);
            }
        }
    }
}

void Engine::CreateAndEnable(NodeScript& script) {
    if (!script.m_node->ActiveInHierarchy()) {
        return;
    }
    if (!script.m_created) {
        script.m_created = true;
        GuardedCall("OnCreate", &script, [&] { script.OnCreate(); });
    }
    if (!script.IsAlive() || !script.m_enabled || script.EnabledState() ||
        !script.m_node->ActiveInHierarchy()) {
        return;
    }
    script.m_hookState |= NodeScript::kEnabledState;
    m_passesDirty = true;
    GuardedCall("OnEnabled", &script, [&] { script.OnEnabled(); });
    if (script.IsAlive() && !script.Started() && !script.m_startQueued) {
        script.m_startQueued = true;
        m_startQueue.emplace_back(&script);
    }
}

void Engine::Disable(NodeScript& script) {
    if (!script.EnabledState()) {
        return;
    }
    script.m_hookState &= static_cast<std::uint8_t>(~NodeScript::kEnabledState);
    m_passesDirty = true;
    GuardedCall("OnDisabled", &script, [&] { script.OnDisabled(); });
}

void Engine::OnNodeDeactivated(SceneNode& node) {
    WalkGuard guard(*this);
    m_passesDirty = true;
    std::vector<Handle<NodeScript>> scripts;
    ForEachInSubtree(node, [&](SceneNode& n) {
        for (auto& s : n.m_scripts) {
            if (s->EnabledState()) {
                scripts.emplace_back(s.get());
            }
        }
    });
    for (auto& handle : scripts) {
        NodeScript* script = handle.Get();
        if (script == nullptr || script->m_node->ActiveInHierarchy()) {
            continue;
        }
        Disable(*script);
        // Deactivation ends the routines of the script (delayed calls carry on).
        if (script->IsAlive()) {
            m_routines.StopAll(script);
        }
    }
}

void Engine::OnScriptAttached(NodeScript& script) {
    m_passesDirty = true;
    if (script.m_node->ActiveInHierarchy()) {
        WalkGuard guard(*this);
        CreateAndEnable(script);
    }
}

void Engine::OnScriptEnabledChanged(NodeScript& script) {
    WalkGuard guard(*this);
    if (script.m_enabled) {
        CreateAndEnable(script);
    } else {
        Disable(script);
    }
}

void Engine::DestroyScriptNow(NodeScript& script) {
    SceneNode& node = *script.m_node;
    Disable(script);
    if (script.m_created && script.IsAlive()) {
        GuardedCall("OnDestroyed", &script, [&] { script.OnDestroyed(); });
    }
    if (!script.IsAlive()) {
        return;
    }
    m_routines.StopAll(&script);
    m_delayedCalls.CancelAll(&script);
    script.MarkDestroyed();
    m_passesDirty = true;
    auto& scripts = node.m_scripts;
    const auto it = std::find_if(scripts.begin(), scripts.end(),
                                 [&](const auto& s) { return s.get() == &script; });
    if (it != scripts.end()) {
        std::unique_ptr<NodeScript> owned = std::move(*it);
        scripts.erase(it);
        ReleaseScript(std::move(owned));
    }
}

void Engine::DestroyNodeNow(SceneNode& node) {
    WalkGuard guard(*this);
    Handle<SceneNode> self(&node);

    // Disabled hooks for everything still enabled in the subtree, then destroyed hooks, both
    // parent before children.
    std::vector<Handle<NodeScript>> scripts;
    ForEachInSubtree(node, [&](SceneNode& n) {
        for (auto& s : n.m_scripts) {
            scripts.emplace_back(s.get());
        }
    });
    for (auto& handle : scripts) {
        if (NodeScript* script = handle.Get()) {
            Disable(*script);
        }
    }
    for (auto& handle : scripts) {
        if (NodeScript* script = handle.Get(); script != nullptr && script->m_created) {
            GuardedCall("OnDestroyed", script, [&] { script->OnDestroyed(); });
        }
    }
    if (!self) {
        return; // a destroyed hook destroyed this node already
    }
    for (auto& handle : scripts) {
        if (NodeScript* script = handle.Get()) {
            m_routines.StopAll(script);
            m_delayedCalls.CancelAll(script);
            script->MarkDestroyed();
        }
    }
    ForEachInSubtree(node, [&](SceneNode& n) { n.MarkDestroyed(); });
    m_passesDirty = true;
    ReleaseNode(node.DetachFromParent());
}

void Engine::ReleaseNode(std::unique_ptr<SceneNode> node) {
    if (m_walkDepth > 0) {
        m_nodeGraveyard.push_back(std::move(node));
        return;
    }
    node.reset();
    m_assets.Collect();
}

void Engine::ReleaseScript(std::unique_ptr<NodeScript> script) {
    if (m_walkDepth > 0) {
        m_scriptGraveyard.push_back(std::move(script));
        return;
    }
    script.reset();
    m_assets.Collect();
}

// --- searches ----------------------------------------------------------------------------------

SceneNode* Engine::FindNode(std::string_view name) {
    SceneNode* found = nullptr;
    ForEachLoadedNode([&](SceneNode& node) {
        if (found == nullptr && node.ActiveInHierarchy() && node.Name() == name) {
            found = &node;
        }
    });
    return found;
}

std::vector<SceneNode*> Engine::ActiveNodes() {
    std::vector<SceneNode*> nodes;
    ForEachLoadedNode([&](SceneNode& node) {
        if (node.ActiveInHierarchy()) {
            nodes.push_back(&node);
        }
    });
    return nodes;
}

// --- application events ------------------------------------------------------------------------

void Engine::NotifyApplicationPause(bool paused) {
    WalkGuard guard(*this);
    for (NodeScript* script : ActiveScriptsSnapshot()) {
        if (script->IsAlive() && script->EnabledState()) {
            GuardedCall("OnApplicationPause", script, [&] { script->OnApplicationPause(paused); });
        }
    }
}

void Engine::NotifyApplicationFocus(bool focused) {
    WalkGuard guard(*this);
    for (NodeScript* script : ActiveScriptsSnapshot()) {
        if (script->IsAlive() && script->EnabledState()) {
            GuardedCall("OnApplicationFocus", script, [&] { script->OnApplicationFocus(focused); });
        }
    }
}

void Engine::NotifyApplicationQuit() {
    WalkGuard guard(*this);
    for (NodeScript* script : ActiveScriptsSnapshot()) {
        if (script->IsAlive() && script->EnabledState()) {
            GuardedCall("OnApplicationQuit", script, [&] { script->OnApplicationQuit(); });
        }
    }
}

std::vector<NodeScript*> Engine::ActiveScriptsSnapshot() {
    std::vector<NodeScript*> scripts;
    ForEachLoadedNode([&](SceneNode& node) {
        if (node.ActiveInHierarchy()) {
            for (auto& s : node.m_scripts) {
                if (s->EnabledState()) {
                    scripts.push_back(s.get());
                }
            }
        }
    });
    return scripts;
}

} // namespace platform
