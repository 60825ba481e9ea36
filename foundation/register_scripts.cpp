/*
 * Enters three script types in the given registry, two of them from namespaces outside foundation
 * and therefore written fully qualified.
 */
#include "foundation/register_scripts.h"

#include "foundation/helpers/canvas_helper.h"
#include "foundation/pooling/pool_manager.h"
#include "foundation/pooling/simple_pooling.h"

namespace foundation {

void RegisterScripts(platform::ScriptRegistry& registry) {
    registry.Register<PoolManager>();
    registry.Register<ManagerPooling::SimplePooling>();
    registry.Register<VexmorLibrary::Helpers::CanvasHelper>();
}

} // namespace foundation
