// The current engine's tween runner, kept in the engine's per-engine storage.
#include "platform/tween/tweens.h"

#include "platform/scene/engine.h"
#include "platform/scene/engine_local.h"

#include <memory>

namespace platform {

namespace {
// The runner lives as long as its engine. The engine drops its list of frame systems before its
// per-engine storage, and the runner does not touch the engine on the way out, so the order in
// which the two go is safe.
EngineLocal<std::unique_ptr<TweenRunner>> s_runner;
} // namespace

TweenRunner& Tweens::Runner() {
    std::unique_ptr<TweenRunner>& runner = s_runner.Get();
    if (!runner) {
        Engine& engine = Engine::Current();
        runner = std::make_unique<TweenRunner>(engine.GetRandom());
        engine.AddFrameSystem(runner.get());
    }
    return *runner;
}

} // namespace platform
