// Handlers shared by the event tests. Each call appends "<name>.<method>" to the trace the event
// passes along, so a test reads which handlers ran and in what order from one vector.
//
// The free functions live in a named namespace: the log lines naming them must read the same
// with every compiler, which an anonymous namespace would not.
#pragma once

#include "platform/core/game_code_boundary.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::event_test_handlers {

using Trace = std::vector<std::string>;

inline void FreeA(Trace& trace) {
    trace.push_back("FreeA");
}
inline void FreeB(Trace& trace) {
    trace.push_back("FreeB");
}
inline void FreeThrows(Trace& trace) {
    trace.push_back("FreeThrows");
    throw std::runtime_error("free boom");
}

// A plain class: not a script, so log lines name it by its type.
struct Recorder {
    std::string name;
    // Runs after the trace entry of Act; the raise-time tests use it to change the event.
    std::function<void(Trace&)> onAct;

    void A(Trace& trace) { trace.push_back(name + ".A"); }
    void B(Trace& trace) { trace.push_back(name + ".B"); }
    void Inspect(Trace& trace) const { trace.push_back(name + ".Inspect"); }
    void Act(Trace& trace) {
        trace.push_back(name + ".Act");
        if (onAct) {
            onAct(trace);
        }
    }
    void Throws(Trace& trace) {
        trace.push_back(name + ".Throws");
        throw std::runtime_error("boom");
    }
    static void Static(Trace& trace) { trace.push_back("Recorder::Static"); }
};

// A script: log lines name it by its own description.
class TitleScreen final : public GameCodeTarget {
public:
    std::string DescribeForLog() const override { return "TitleScreen on node 'UI/Title'"; }
    void Throws(Trace&) { throw std::runtime_error("screen boom"); }
};

} // namespace platform::event_test_handlers
