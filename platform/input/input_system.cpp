// One frame of input: collect, clear, apply.
#include "platform/input/input_system.h"

namespace platform {

void InputSystem::BeginFrame(double frameStartRealTime) {
    m_due.clear();
    if (m_source != nullptr) {
        m_source->CollectDue(frameStartRealTime, m_due);
    }
    m_state.BeginFrame();
    for (const InputEvent& event : m_due) {
        m_state.Apply(event);
    }
}

} // namespace platform
