// A test script that writes every hook it receives into a shared journal, as "label.Hook".
#pragma once

#include "platform/scene/engine.h"

#include <string>
#include <vector>

namespace platform::testing {

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& label, const char* hook) { lines.push_back(label + "." + hook); }
    void Clear() { lines.clear(); }
};

class Recorder : public NodeScript {
    TUFT_SCRIPT(Recorder)
public:
    Journal* journal = nullptr;
    std::string label;

    void OnCreate() override { Add("OnCreate"); }
    void OnEnabled() override { Add("OnEnabled"); }
    void OnBeforeFirstFrame() override { Add("OnBeforeFirstFrame"); }
    void OnFrame() override { Add("OnFrame"); }
    void OnPhysicsStep() override { Add("OnPhysicsStep"); }
    void OnLateFrame() override { Add("OnLateFrame"); }
    void OnDisabled() override { Add("OnDisabled"); }
    void OnDestroyed() override { Add("OnDestroyed"); }

private:
    void Add(const char* hook) {
        if (journal != nullptr) {
            journal->Add(label.empty() ? Node().Name() : label, hook);
        }
    }
};

// Adds a Recorder writing to `journal` on an inactive-or-active node without triggering hooks
// before the journal is set: the node is deactivated around the attach.
inline Recorder& AddRecorder(SceneNode& node, Journal& journal, std::string label = {}) {
    const bool wasActive = node.ActiveSelf();
    node.SetActive(false);
    auto& r = node.AddScript<Recorder>();
    r.journal = &journal;
    r.label = std::move(label);
    node.SetActive(wasActive);
    return r;
}

} // namespace platform::testing
