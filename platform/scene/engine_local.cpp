#include "platform/scene/engine_local.h"

#include "platform/scene/engine.h"

namespace platform::detail {

std::size_t NextEngineLocalSlot() {
    // Slots are handed out during static initialisation (and by function-local statics later);
    // the counter only ever grows, so a slot names the same EngineLocal in every engine.
    static std::size_t next = 0;
    return next++;
}

EngineLocalTable& CurrentEngineLocals() {
    return Engine::Current().Locals();
}

} // namespace platform::detail
