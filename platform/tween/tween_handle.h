// `TweenHandle`: the game's weak reference to one running tween.
//
// A handle names a slot of the runner and the generation the tween was given there. Once the
// tween completes, is killed, or its node is destroyed, the slot moves on to another generation
// and every operation on the old handle does nothing (a default handle behaves the same), so game
// code never has to check before pausing or changing a tween. A handle also outlives its runner
// harmlessly: it reaches the runner through a link the runner clears when it goes.
//
// The setters return the handle so that a tween is set up in one expression:
//     Tweens::LocalMove(node, target, 0.4f).SetDelay(0.1f).OnComplete(*this, [this] { Next(); });
// Relies on tween_ease.h and the math types.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/tween/tween_ease.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class NodeScript;
class TweenRunner;

namespace detail {
// Owned by its runner and named through an engine handle: once the runner (and with it the link)
// is gone, surviving tween handles find no runner. Copying a tween handle touches no shared count.
class TweenRunnerLink final : public EngineObject {
public:
    explicit TweenRunnerLink(TweenRunner& owner) : runner(&owner) {}
    std::string DescribeObject() const override { return "tween runner"; }
    TweenRunner* const runner;
};
} // namespace detail

class TweenHandle {
public:
    TweenHandle() = default;

    // The tween still exists: not completed, not killed, and its node is alive. A paused tween is
    // active.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;

    TweenHandle& Pause();
    TweenHandle& Play();
    // Puts the node back at the tween's start values, then waits the delay again and plays the
    // tween from its beginning (also when it was paused).
    TweenHandle& Restart();
    // Stops the tween where it is, without completing it: no end value, no callback.
    void Kill();

    // A new end value, reached `duration` seconds from now (a negative duration keeps the
    // tween's own). Moves, rotations and scales head from where the node is now to `end`. For a
    // punch, `end` is the new punch; for a shake, the new strength: the motion keeps its progress
    // and its anchor and swings with the new size from the next step on. A rotation tween reads
    // a Vec3 as Euler degrees. A later Restart goes back to where the change found the node.
    TweenHandle& ChangeEndValue(Vec3 end, float duration = -1.0f);
    TweenHandle& ChangeEndValue(Quat end, float duration = -1.0f);

    TweenHandle& SetEase(TweenEase ease);
    // Seconds of game time to wait before the tween begins; again at every restart. Set before
    // the tween began it delays that beginning; later it only affects restarts.
    TweenHandle& SetDelay(float seconds);
    // Called once, when the tween reaches its end (never when it is killed or its node is
    // destroyed). Runs through the engine's game-code boundary: an exception is logged with one
    // line and the frame carries on.
    TweenHandle& OnComplete(std::function<void()> callback);
    // The same, for a callback that belongs to a script: it is skipped when that script was
    // destroyed before the tween ended, and the error line names the script.
    TweenHandle& OnComplete(const NodeScript& owner, std::function<void()> callback);

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a.m_link.Get() == b.m_link.Get() && a.m_slot == b.m_slot &&
               a.m_generation == b.m_generation;
    }

private:
    friend class TweenRunner;
    TweenHandle(Handle<detail::TweenRunnerLink> link, std::uint32_t slot, std::uint32_t generation)
        : m_link(link), m_slot(slot), m_generation(generation) {}

    // The runner, or null when the runner is gone.
    TweenRunner* Runner() const {
        const detail::TweenRunnerLink* link = m_link.Get();
        return link != nullptr ? link->runner : nullptr;
    }

    Handle<detail::TweenRunnerLink> m_link;
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
};

} // namespace platform
