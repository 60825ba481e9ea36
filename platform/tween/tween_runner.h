// `TweenRunner`: every live tween of one engine, stepped by the frame loop.
//
// The engine advances tweens at step 7 of a frame (after routines and delayed calls, before the
// late-frame hooks) by the frame's scaled delta: the runner is a FrameSystem, so a time scale of
// 0.5 runs tweens at half speed and 0 holds them still. `Tweens` (tweens.h) reaches the current
// engine's runner; tests and benchmarks may own one directly and call Step.
//
// The runner keeps the tweens as a flat array of small records, stepped in one loop with a switch
// on the kind: no virtual call and no allocation per tween per frame. Slots of finished tweens go
// to a free list and are reused; each release bumps the slot's generation, which is what makes
// old handles stale. The nodes' handles sit in an array of their own, and what a step does not
// need in two more: the generation, delay and callback, one cache line touched only when a tween
// is created, begins or completes; and the shake state and a callback's owner script, touched
// only by the oscillating kinds and by owned callbacks. So a step streams through as few bytes
// per tween as it can, and a tween that ends and restarts adds one line to them.
//
// Semantics the game relies on:
// - A tween waits its delay, then takes its start values from the node (ScaleFrom's start is
//   given, and the node jumps to it at once), and eases towards its end over `duration` seconds
//   of game time. The last step writes the end value exactly; punch and shake end exactly where
//   the node was when they began.
// - A tween created during a frame's scripts advances in that same frame's step; one created
//   while the runner steps (in a completion callback) first advances in the next frame.
// - A tween whose node was destroyed ends silently. Tweens keep running on inactive nodes.
// - Several tweens may drive the same value; the one created last writes last.
// Relies on the scene (nodes, FrameSystem), the shared random generator and tween_motions.h.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/math/vec4.h"
#include "platform/random/random.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/tween/identity_map.h"
#include "platform/tween/tween_ease.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_motions.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class TweenRunner final : public FrameSystem {
public:
    // `random` is the generator shakes draw from: the engine's shared one.
    explicit TweenRunner(Random& random);
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Durations and delays below zero (or not a number) count as zero.
    TweenHandle Move(SceneNode& node, Vec3 end, float duration);
    TweenHandle LocalMove(SceneNode& node, Vec3 end, float duration);
    // Rotations take the shorter way round (a spherical blend).
    TweenHandle Rotate(SceneNode& node, Quat end, float duration);
    TweenHandle LocalRotate(SceneNode& node, Quat end, float duration);
    // From `from` to the node's local scale as it is now; the node is set to `from` at once.
    TweenHandle ScaleFrom(SceneNode& node, Vec3 from, float duration);
    // Punches the local scale by `punch` and springs back; see tween_motions.h.
    TweenHandle PunchScale(SceneNode& node, Vec3 punch, float duration, int vibrato = 10,
                           float elasticity = 1.0f);
    // Shakes the world position around where it was when the shake began; the node's local
    // position is put back exactly at the end. See tween_motions.h.
    TweenHandle ShakePosition(SceneNode& node, float duration, Vec3 strength, int vibrato = 10,
                              float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

    // Stops every tween of `node` where it is, without completing it (no end value, no
    // callback). Returns how many were stopped.
    int KillTweensOf(const SceneNode& node);
    // Tweens of `node` that are still active (paused ones included).
    int CountTweensOf(const SceneNode& node) const;
    std::size_t ActiveCount() const { return m_activeCount; }

    // Advances every playing tween by `scaledDelta` seconds of game time.
    void Step(float scaledDelta);
    void AfterFrameScripts(float scaledDelta) override { Step(scaledDelta); }

private:
    friend class TweenHandle;

    enum class Kind : std::uint8_t {
        Move,
        LocalMove,
        Rotate,
        LocalRotate,
        Scale,
        PunchScale,
        ShakePosition
    };
    enum class Phase : std::uint8_t { Free, Waiting, Running };

    // What every step of a running tween reads: 48 bytes.
    struct Record {
        Vec4 from; // start value (xyz, or a quaternion); the anchor of a punch or shake
        Vec4 to;   // end value; the punch or the shake strength
        float elapsed = 0.0f;
        float duration = 0.0f;
        float invDuration = 0.0f;
        Kind kind = Kind::Move;
        TweenEase ease = kDefaultTweenEase;

        // The phase, the pause and what a waiting tween must check, in one byte: the step tells
        // a running, playing tween from every other with one test, and a new tween without a
        // delay begins without reading its control line.
        Phase phase() const { return static_cast<Phase>(state & kPhaseMask); }
        bool paused() const { return (state & kPausedBit) != 0; }
        bool RunningAndPlaying() const {
            return state == static_cast<std::uint8_t>(Phase::Running);
        }
        void SetPhase(Phase value) {
            state =
                static_cast<std::uint8_t>((state & ~kPhaseMask) | static_cast<std::uint8_t>(value));
        }
        void SetPaused(bool value) { SetBits(kPausedBit, value); }
        // Whether a delay is left to wait (Control::delayLeft above zero).
        bool delayed() const { return (state & kDelayedBit) != 0; }
        void SetDelayed(bool value) { SetBits(kDelayedBit, value); }
        // Created during the step whose parity `oddStep` is. A tween born in a step is seen by the
        // next one, which clears the mark; so the parity tells "this step" from "the one before".
        void MarkBorn(bool oddStep) {
            SetBits(kBornBit, true);
            SetBits(kBornOddBit, oddStep);
        }
        // True when born in the step of parity `oddStep`; otherwise forgets the mark.
        bool BornInStep(bool oddStep) {
            if ((state & kBornBit) == 0) {
                return false;
            }
            if (((state & kBornOddBit) != 0) == oddStep) {
                return true;
            }
            SetBits(kBornBit | kBornOddBit, false);
            return false;
        }
        // Free, not paused, no marks.
        void Clear() { state = static_cast<std::uint8_t>(Phase::Free); }

    private:
        static constexpr std::uint8_t kPhaseMask = 0x03;
        static constexpr std::uint8_t kDelayedBit = 0x08;
        static constexpr std::uint8_t kBornBit = 0x10;
        static constexpr std::uint8_t kBornOddBit = 0x20;
        static constexpr std::uint8_t kPausedBit = 0x80;
        void SetBits(std::uint8_t bits, bool on) {
            state = static_cast<std::uint8_t>(on ? state | bits : state & ~bits);
        }
        std::uint8_t state = static_cast<std::uint8_t>(Phase::Free);
    };
    static_assert(sizeof(Record) <= 48, "a step streams through records; keep them small");

    // What creating, waiting, beginning and completing read and write: one cache line, so that a
    // tween that ends and a new one in its slot cost one line beside the step's own, however
    // many tweens run.
    struct alignas(64) Control {
        std::uint32_t generation = 0;
        float delayLeft = 0.0f;
        float delay = 0.0f;
        bool began = false;
        bool hasOwner = false;
        bool holdsPunchRest = false; // counted in m_punchRests
        std::function<void()> onComplete;
    };
    static_assert(sizeof(Control) == 64, "a completion should touch one line of controls");

    // What only oscillating tweens and script-owned callbacks read.
    struct Extra {
        Vec3 anchorLocal; // a shake's local position when it began
        ShakeParams shake;
        float elasticity = 1.0f;
        ShakePath path;
        Handle<const NodeScript> owner;
    };

    // The scale a node rests at while punches run on it: the scale from before the first of them.
    // A punch that begins while another is running takes this rest point rather than the punched
    // scale of the moment, so punches that overlap (a step shown twice in one frame) still return
    // the node to where it was.
    struct PunchRest {
        Handle<SceneNode> node; // tells a live entry from one left by a destroyed node's address
        Vec3 rest;
        int running = 0;
    };
    Vec3 BeginPunch(Control& control, SceneNode& node);
    void EndPunch(std::uint32_t slot);

    TweenHandle Create(SceneNode& node, Kind kind, Vec4 from, Vec4 to, float duration);
    Record* Find(std::uint32_t slot, std::uint32_t generation);
    const Record* Find(std::uint32_t slot, std::uint32_t generation) const;
    void Release(std::uint32_t slot);

    // A tween that is not simply running: its node and the part of the frame `step` it advances
    // by, once it waited out its delay and began; no node when it does not step now (free,
    // paused, born in this step, still waiting, or its node gone). Returned by value, so that
    // the step loop keeps its own variables in registers.
    struct SlowStart {
        SceneNode* node = nullptr;
        float step = 0.0f;
    };
    SlowStart StartsStep(std::size_t i, float step);
    void Begin(std::uint32_t slot, Record& record, SceneNode& node);
    void Apply(Record& record, std::uint32_t slot, SceneNode& node, float progress);
    void ApplyOscillation(Record& record, Extra& extra, SceneNode& node, float progress);
    void Complete(std::uint32_t slot, SceneNode& node);

    // Handle operations.
    void Pause(std::uint32_t slot, std::uint32_t generation, bool paused);
    void Restart(std::uint32_t slot, std::uint32_t generation);
    void Kill(std::uint32_t slot, std::uint32_t generation);
    void ChangeEnd(std::uint32_t slot, std::uint32_t generation, Vec4 end, bool isQuat,
                   float duration);
    void SetEase(std::uint32_t slot, std::uint32_t generation, TweenEase ease);
    void SetDelay(std::uint32_t slot, std::uint32_t generation, float seconds);
    void SetOnComplete(std::uint32_t slot, std::uint32_t generation, const NodeScript* owner,
                       std::function<void()> callback);

    Random& m_random;
    detail::TweenRunnerLink m_link{*this};
    // Four arrays indexed by slot.
    std::vector<Record> m_records;
    std::vector<Handle<SceneNode>> m_nodes;
    std::vector<Control> m_controls;
    std::vector<Extra> m_extras;
    std::vector<std::uint32_t> m_free;
    // Keyed by the node's identity; allocates only when more nodes are punched at once than ever.
    IdentityMap<PunchRest> m_punchRests;
    std::size_t m_activeCount = 0;
    bool m_oddStep = false; // flips with every step that advances time
    bool m_stepping = false;
};

} // namespace platform
