// The scripted source's hand-over.
#include "platform/input/scripted_source.h"

namespace platform {

void ScriptedSource::CollectDue(double /*frameStartRealTime*/, std::vector<InputEvent>& out) {
    out.insert(out.end(), m_pending.begin(), m_pending.end());
    // clear() keeps the capacity, so a bot pushing every frame stops allocating.
    m_pending.clear();
}

} // namespace platform
