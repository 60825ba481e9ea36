// The engine: one per process at a time, owning the clock, the scenes, the deferred-work
// schedulers and the services scripts reach through static accessors.
//
// One frame (`Step(dt)`), in this order:
//   1. Time: unscaled delta = dt; scaled delta = dt × time scale, capped by the maximum frame step.
//   2. Input: the frame's pointer and key snapshot; frame systems see it (UI pointer events).
//   3. OnBeforeFirstFrame of scripts enabled since the last frame.
//   4. Physics steps: an accumulator of scaled time runs OnPhysicsStep every 0.02 s.
//   5. OnFrame, in scene order (depth first, scripts in attachment order).
//   6. Routines waiting for the next frame or for seconds resume; due delayed calls run.
//   7. Tweens (frame systems) advance by the scaled delta.
//   8. OnLateFrame; then rendering (frame systems).
//   9. Routines waiting for the end of the frame resume; destroyed nodes are removed; a requested
//      scene load happens.
// Every pass walks a snapshot and skips what was destroyed or deactivated during it. Memory of
// objects destroyed while a pass runs is kept until the pass ends, so no pass ever touches freed
// memory; handles read as none at once.
#pragma once

#include "platform/assets/asset_registry.h"
#include "platform/input/input_system.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/routines/delayed_call_scheduler.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/scene/engine_local.h"
#include "platform/scene/frame_time.h"
#include "platform/scene/scene.h"
#include "platform/scene/script_registry.h"
#include "platform/storage/prefs_store.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;

// Builds the nodes of one scene of the build list. Nodes it creates stay inactive in the hierarchy
// until the whole scene is built; then the engine activates it. Returns false (after logging why)
// when the scene cannot be built; the current scene then stays as it was.
using SceneBuilder = std::function<bool(Engine& engine, Scene& scene)>;

struct SceneEntry {
    std::string name;
    SceneBuilder build;
};

// A scene load running in the background: ready after the frame it was requested in, switched in
// at the end of the first frame in which activation is allowed.
class BackgroundSceneLoad {
public:
    // 0.9 while loaded and held, 1 once switched in.
    float Progress() const { return m_done ? 1.0f : (m_prepared ? 0.9f : 0.0f); }
    bool IsDone() const { return m_done; }
    bool AllowActivation() const { return m_allowActivation; }
    void SetAllowActivation(bool allow) { m_allowActivation = allow; }

private:
    friend class Engine;
    int m_buildIndex = 0;
    bool m_prepared = false;
    bool m_allowActivation = true;
    bool m_done = false;
};

// An engine service advanced by the frame loop (physics world, tweens, renderer). Each hook is
// called at its place in the frame; the default does nothing.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Right after the frame's input snapshot, before any script of the frame runs (UI pointer
    // events are delivered here).
    virtual void AfterInput() {}
    virtual void BeforePhysicsStep(float /*fixedStep*/) {}
    virtual void AfterFrameScripts(float /*scaledDelta*/) {}
    virtual void Render() {}
    virtual void OnSceneUnloaded() {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine; throws MissingReferenceError when none exists.
    static Engine& Current();
    static bool HasCurrent();

    // --- services ------------------------------------------------------------------------------
    Logger& GetLogger() { return m_logger; }
    // The console sink is on by default; tests that capture the log may turn it off.
    void SetConsoleLogging(bool on);
    Random& GetRandom() { return m_random; }
    FrameTime& Time() { return m_time; }
    const FrameTime& Time() const { return m_time; }
    InputSystem& GetInput() { return m_input; }
    const InputState& InputNow() const { return m_input.State(); }
    RoutineScheduler& Routines() { return m_routines; }
    DelayedCallScheduler& DelayedCalls() { return m_delayedCalls; }
    ScriptRegistry& Scripts() { return m_scripts; }
    detail::EngineLocalTable& Locals() { return m_locals; }
    // The saves scripts read and write. An engine starts with saves in memory; the runner gives it
    // the store on the data folder.
    PrefsStore& Prefs() { return *m_prefs; }
    // Every mesh, material, texture, sprite and data asset, loaded or made at run time.
    AssetRegistry& Assets() { return m_assets; }
    void SetPrefs(std::unique_ptr<PrefsStore> prefs);

    void AddFrameSystem(FrameSystem* system);
    void RemoveFrameSystem(FrameSystem* system);

    // --- the frame loop ------------------------------------------------------------------------
    // Runs one frame of `dt` seconds of real time.
    void Step(double dt);

    // --- scenes --------------------------------------------------------------------------------
    void SetBuildList(std::vector<SceneEntry> scenes) { m_buildList = std::move(scenes); }
    std::size_t SceneCountInBuildList() const { return m_buildList.size(); }
    // The build index of the first entry named `name`; -1 when there is none.
    int BuildIndexOf(std::string_view name) const;

    // Replaces the current scene with build entry `index` at the end of this frame (between
    // frames: of the next one). An index outside the build list is reported and ignored.
    void LoadScene(int index);
    // Loads now, outside any frame: for the runner's first scene and for tests.
    bool LoadSceneNow(int index);
    std::shared_ptr<BackgroundSceneLoad> LoadSceneInBackground(int index);
    // Scene loads asked for so far that failed: an index outside the build list, or a scene
    // that could not be built (each with its error in the log). A run whose scene never came is
    // a failed run, whatever else it logged.
    std::size_t FailedSceneLoads() const { return m_failedSceneLoads; }

    Scene& CurrentScene() { return *m_scene; }
    Scene& SurvivingScene() { return *m_survivors; }

    // A new empty node in the current scene (or under `parent`), active.
    SceneNode& CreateNode(std::string name, SceneNode* parent = nullptr);
    // The same, in a given scene (a scene being built, for instance).
    SceneNode& CreateNode(std::string name, Scene& scene, SceneNode* parent = nullptr);

    // Removes the node (with its subtree) at the end of the frame.
    void Destroy(SceneNode& node);
    // Removes the script at the end of the frame.
    void Destroy(NodeScript& script);
    // Removes at once: OnDisabled and OnDestroyed run before this returns.
    void DestroyImmediate(SceneNode& node);
    void DestroyImmediate(NodeScript& script);

    // --- scene searches ------------------------------------------------------------------------
    // Active scripts of type T (on nodes active in the hierarchy, enabled), in scene order.
    template <class T>
    std::vector<T*> FindScripts() {
        std::vector<T*> found;
        ForEachLoadedNode([&](SceneNode& node) {
            if (!node.ActiveInHierarchy()) {
                return;
            }
            for (auto* s : node.GetScripts<T>()) {
                if (s->Enabled()) {
                    found.push_back(s);
                }
            }
        });
        return found;
    }
    template <class T>
    T* FindScript() {
        T* first = nullptr;
        ForEachLoadedNode([&](SceneNode& node) {
            if (first == nullptr && node.ActiveInHierarchy()) {
                for (auto* s : node.GetScripts<T>()) {
                    if (s->Enabled()) {
                        first = s;
                        return;
                    }
                }
            }
        });
        return first;
    }
    // The first node active in the hierarchy with this name, in scene order.
    SceneNode* FindNode(std::string_view name);
    std::vector<SceneNode*> ActiveNodes();

    // --- application events --------------------------------------------------------------------
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationFocus(bool focused);
    void NotifyApplicationQuit();

    // How many OnFrame calls ran last frame (for tests and benchmarks of the passes).
    std::size_t LastFramePassSize() const { return m_framePass.size(); }

private:
    friend class SceneNode;
    friend class NodeScript;

    // Lifecycle, called by nodes and scripts.
    void OnNodeActivated(SceneNode& node);
    void OnNodeDeactivated(SceneNode& node);
    void OnScriptAttached(NodeScript& script);
    void OnScriptEnabledChanged(NodeScript& script);
    void HierarchyChanged() { m_passesDirty = true; }

    void CreateAndEnable(NodeScript& script);
    void Disable(NodeScript& script);
    void DestroyNodeNow(SceneNode& node);
    void DestroyScriptNow(NodeScript& script);
    void ReleaseNode(std::unique_ptr<SceneNode> node);
    void ReleaseScript(std::unique_ptr<NodeScript> script);

    // Calls `visit` on every frame system, in the order they were added. Systems added during the
    // walk wait for the next one; systems removed during it are skipped.
    template <class Visit>
    void ForEachFrameSystem(Visit visit) {
        ++m_systemWalkDepth;
        const std::size_t count = m_systems.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (m_systems[i] != nullptr) {
                visit(*m_systems[i]);
            }
        }
        if (--m_systemWalkDepth == 0) {
            CompactFrameSystems();
        }
    }
    void CompactFrameSystems();

    void RunStartQueue();
    void RunPhysicsSteps();
    template <ScriptHook Hook>
    void RunPass(std::vector<NodeScript*>& pass);
    void RebuildPasses();
    void EndOfFrame();
    void FlushDestroyQueue();
    // True when the build list holds `index`; otherwise logs why the scene cannot load.
    // Logs and counts a failed load when `index` is outside the build list.
    bool CheckInBuildList(int index);
    bool SwitchToScene(int index);
    void ForEachLoadedNode(const std::function<void(SceneNode&)>& visit);
    std::vector<NodeScript*> ActiveScriptsSnapshot();
    static void ForEachInSubtree(SceneNode& node, const std::function<void(SceneNode&)>& visit);

    // Keeps memory of destroyed objects until the outermost engine walk ends.
    struct WalkGuard {
        explicit WalkGuard(Engine& e) : engine(e) { ++engine.m_walkDepth; }
        ~WalkGuard();
        Engine& engine;
    };

    Logger m_logger;
    ConsoleSink m_console;
    Logger* m_previousLogger = nullptr;
    Engine* m_previousEngine = nullptr;

    Random m_random;
    FrameTime m_time;
    InputSystem m_input;
    FrameClock m_clock;
    RoutineScheduler m_routines;
    DelayedCallScheduler m_delayedCalls;
    ScriptRegistry m_scripts;
    detail::EngineLocalTable m_locals;
    std::unique_ptr<PrefsStore> m_prefs;
    AssetRegistry m_assets;
    std::vector<FrameSystem*> m_systems;
    int m_systemWalkDepth = 0;
    bool m_systemsHaveHoles = false;

    std::vector<SceneEntry> m_buildList;
    std::unique_ptr<Scene> m_scene;
    std::unique_ptr<Scene> m_survivors;
    // Unloaded scenes are kept until the walk that unloaded them ends, like destroyed nodes.
    std::vector<std::unique_ptr<Scene>> m_graveyardScenes;
    int m_pendingSceneLoad = -1;
    std::size_t m_failedSceneLoads = 0;
    std::vector<std::shared_ptr<BackgroundSceneLoad>> m_backgroundLoads;

    std::vector<Handle<NodeScript>> m_startQueue;
    std::vector<Handle<SceneNode>> m_destroyNodes;
    std::vector<Handle<NodeScript>> m_destroyScripts;
    std::vector<std::unique_ptr<SceneNode>> m_nodeGraveyard;
    std::vector<std::unique_ptr<NodeScript>> m_scriptGraveyard;
    int m_walkDepth = 0;
    bool m_inFrame = false;

    bool m_passesDirty = true;
    std::vector<NodeScript*> m_framePass;
    std::vector<NodeScript*> m_physicsPass;
    std::vector<NodeScript*> m_latePass;
    double m_physicsAccumulator = 0.0;
};

} // namespace platform
