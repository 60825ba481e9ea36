// The tween runner's step loop and the operations handles reach it through.
#include "platform/tween/tween_runner.h"

#include "platform/core/game_code_boundary.h"
#include "platform/log/log.h"
#include "platform/scene/node_script.h"

namespace platform {

namespace {

// Advances pooled tweens once per frame and writes their eased values straight into scene nodes. A
// tween starts waiting; Step counts down its delay, Begin captures the start values, later steps
// blend towards the end, and Complete writes the final value, frees the slot and only then calls
// back. Handle operations come in from the side: Find resolves slot and generation to a live
// record, and the operation edits what the next Step will read. Records, node handles and extras
// share one slot index and have to grow together. Punches on one node also share a counted rest
// scale.
Quat AsQuat(Vec4 v) {
    return {v.x, v.y, v.z, v.w};
}
Vec4 AsVec4(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Vec4 AsVec4(Vec3 v) {
    return {v, 0.0f};
}

// Negative and not-a-number times mean "no time at all".
float NonNegative(float seconds) {
    return seconds > 0.0f ? seconds : 0.0f;
}

} // namespace

// The generator is held by reference, so it has to outlive the runner.
TweenRunner::TweenRunner(Random& random) : m_random(random) {}

// The link goes with the runner, and every handle with it.
TweenRunner::~TweenRunner() = default;

// --- creating ----------------------------------------------------------------------------------

TweenHandle TweenRunner::Create(SceneNode& node, Kind kind, Vec4 from, Vec4 to, float duration) {
    // Takes the most recently freed slot if there is one, otherwise appends one. The slot's
    // generation is left alone on purpose: Release has already moved it on, and resetting it here
    // would let old handles match the new tween.
    std::uint32_t slot = 0;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        // The three arrays gain an element each, so that one index stays valid in all of them.
        // This may move their storage, so references taken before a Create must not be used after
        // it.
        slot = static_cast<std::uint32_t>(m_records.size());
        m_records.emplace_back();
        m_nodes.emplace_back();
        m_extras.emplace_back();
        // Room for every slot to be freed, so that completing never allocates.
        m_free.reserve(m_records.capacity());
    }
    m_nodes[slot].Reset(&node);
    Record& record = m_records[slot];
    record.from = from;
    record.to = to;
    record.elapsed = 0.0f;
    record.duration = NonNegative(duration);
    record.invDuration = record.duration > 0.0f ? 1.0f / record.duration : 0.0f;
    record.kind = kind;
    record.ease = kDefaultTweenEase;
    record.phase = Phase::Waiting;
    record.paused = false;
    // Field by field: what Release cleared (callback, owner, punch rest) stays cleared.
    Extra& extra = m_extras[slot];
    // Lets Step recognise and skip a tween that a completion callback put into a slot the loop has
    // yet to reach.
    extra.bornInStep = m_stepping ? m_stepSerial : 0;
    extra.delayLeft = 0.0f;
    extra.delay = 0.0f;
    extra.began = false;
    extra.anchorLocal = Vec3{};
    extra.shake = ShakeParams{};
    extra.elasticity = 1.0f;
    extra.path.Reset();
    extra.hasOwner = false;
    ++m_activeCount;
    return TweenHandle(Handle<detail::TweenRunnerLink>(&m_link), slot, extra.generation);
}

// The start is left empty because Begin reads it from the node when the delay runs out; whatever
// moves the node before then is taken into account.
TweenHandle TweenRunner::Move(SceneNode& node, Vec3 end, float duration) {
    return Create(node, Kind::Move, {}, AsVec4(end), duration);
}

TweenHandle TweenRunner::LocalMove(SceneNode& node, Vec3 end, float duration) {
    return Create(node, Kind::LocalMove, {}, AsVec4(end), duration);
}

// The end is normalised once here, since it is blended with and finally written to the node as it
// stands.
TweenHandle TweenRunner::Rotate(SceneNode& node, Quat end, float duration) {
    return Create(node, Kind::Rotate, {}, AsVec4(end.Normalized()), duration);
}

TweenHandle TweenRunner::LocalRotate(SceneNode& node, Quat end, float duration) {
    return Create(node, Kind::LocalRotate, {}, AsVec4(end.Normalized()), duration);
}

TweenHandle TweenRunner::ScaleFrom(SceneNode& node, Vec3 from, float duration) {
    // Has to be read before the scale is overwritten below, or start and end would both be `from`.
    const Vec3 end = node.LocalScale();
    // Shown at its start at once, so that a delayed pop-in does not flash at full size first.
    node.SetLocalScale(from);
    return Create(node, Kind::Scale, AsVec4(from), AsVec4(end), duration);
}

// `to` carries the punch itself, not a scale to arrive at; the rest scale goes into `from` when
// the punch begins. The extras are looked up after Create because Create may have grown the array.
TweenHandle TweenRunner::PunchScale(SceneNode& node, Vec3 punch, float duration, int vibrato,
                                    float elasticity) {
    TweenHandle handle = Create(node, Kind::PunchScale, {}, AsVec4(punch), duration);
    Extra& extra = m_extras[handle.m_slot];
    extra.shake.vibrato = vibrato;
    extra.elasticity = elasticity;
    return handle;
}

// The strength travels in `to`, where ChangeEnd can replace it, and ApplyOscillation copies it
// into the shake parameters at each use.
TweenHandle TweenRunner::ShakePosition(SceneNode& node, float duration, Vec3 strength, int vibrato,
                                       float randomness, bool snapping, bool fadeOut) {
    TweenHandle handle = Create(node, Kind::ShakePosition, {}, AsVec4(strength), duration);
    Extra& extra = m_extras[handle.m_slot];
    extra.shake.vibrato = vibrato;
    extra.shake.randomness = randomness;
    extra.shake.snapping = snapping;
    extra.shake.fadeOut = fadeOut;
    return handle;
}

// --- finding and releasing ---------------------------------------------------------------------

TweenRunner::Record* TweenRunner::Find(std::uint32_t slot, std::uint32_t generation) {
    // Gatekeeper for the handle operations. A slot released at generation 5 now has 6, so a handle
    // still holding 5 gets null. A destroyed node also gives null, even before Step has reclaimed
    // the slot, so callers that get a record may dereference its node unchecked.
    if (slot >= m_records.size()) {
        return nullptr;
    }
    Record& record = m_records[slot];
    if (record.phase == Phase::Free || m_extras[slot].generation != generation || !m_nodes[slot]) {
        return nullptr;
    }
    return &record;
}

const TweenRunner::Record* TweenRunner::Find(std::uint32_t slot, std::uint32_t generation) const {
    // Casting const away is sound because the lookup modifies nothing.
    return const_cast<TweenRunner*>(this)->Find(slot, generation);
}

// Expects a slot in use: a second release would list it as free twice, handing it to two tweens,
// and count it off twice.
void TweenRunner::Release(std::uint32_t slot) {
    // Comes before the node handle is reset, because the rest entry is found through that handle.
    EndPunch(slot);
    m_records[slot].phase = Phase::Free;
    m_nodes[slot].Reset();
    Extra& extra = m_extras[slot];
    // From here on, handles given out for this tween no longer match.
    ++extra.generation;
    extra.onComplete = nullptr;
    extra.owner.Reset();
    // Stays within the capacity Create reserved.
    m_free.push_back(slot);
    --m_activeCount;
}

// Scans all slots, so the cost grows with the size of the pool, not with the node's own tweens.
// Releasing inside the loop is fine since the arrays never shrink.
int TweenRunner::KillTweensOf(const SceneNode& node) {
    int killed = 0;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i].phase != Phase::Free && m_nodes[i].Get() == &node) {
            Release(static_cast<std::uint32_t>(i));
            ++killed;
        }
    }
    return killed;
}

int TweenRunner::CountTweensOf(const SceneNode& node) const {
    int count = 0;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i].phase != Phase::Free && m_nodes[i].Get() == &node) {
            ++count;
        }
    }
    return count;
}

// --- stepping ----------------------------------------------------------------------------------

void TweenRunner::Step(float scaledDelta) {
    // A time scale of 0 holds everything still, zero-length tweens included.
    if (!(scaledDelta > 0.0f)) {
        // Negative and not-a-number deltas end up here too, because the comparison is negated.
        return;
    }
    if (++m_stepSerial == 0) {
        m_stepSerial = 1; // 0 marks tweens created outside any step
    }
    m_stepping = true;
    // Tweens created by callbacks during this loop are appended or reuse freed slots; the count
    // and the birth mark keep them out of this step. Callbacks may also grow the arrays, so
    // nothing below holds a reference into them across a completion.
    const std::size_t count = m_records.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& record = m_records[i];
        const auto slot = static_cast<std::uint32_t>(i);
        SceneNode* node = nullptr;
        float step = scaledDelta;
        // A running, playing tween takes the short way; it cannot have been born in this step
        // (a new tween waits first).
        if (record.phase == Phase::Running && !record.paused) [[likely]] {
            node = m_nodes[i].Get();
            if (node == nullptr) [[unlikely]] {
                Release(slot);
                continue;
            }
        } else {
            // Skips empty slots and newcomers. If the callback of slot 3 creates a tween that
            // reuses slot 7, its birth mark equals the current serial and it waits for the next
            // step.
            if (record.phase == Phase::Free || m_extras[i].bornInStep == m_stepSerial) {
                continue;
            }
            node = m_nodes[i].Get();
            if (node == nullptr) {
                Release(slot); // paused ones too, so that their slots come back
                continue;
            }
            // Tested before the countdown, so pausing freezes the remaining delay as well as the
            // motion.
            if (record.paused) {
                continue;
            }
            if (record.phase == Phase::Waiting) {
                Extra& extra = m_extras[i];
                // With a delay of 0.1 and steps of 0.04, about 0.06 and then 0.02 remain; the
                // third step uses up the 0.02 and the tween begins with 0.02 already elapsed. A
                // delay of zero begins at once.
                if (step < extra.delayLeft) {
                    extra.delayLeft -= step;
                    continue;
                }
                // The part of the frame after the delay ran out already counts.
                step -= extra.delayLeft;
                extra.delayLeft = 0.0f;
                record.phase = Phase::Running;
                // Runs before any progress is applied, and before a possible completion in this
                // same step, which for a punch or shake needs the anchor captured here.
                Begin(record, extra, *node);
            }
        }
        record.elapsed += step;
        // A zero duration always ends here, in the step in which it begins, so the zero stored as
        // its inverse never reaches the ease.
        if (record.elapsed >= record.duration) [[unlikely]] {
            Complete(slot, *node);
            continue;
        }
        const float progress = EvaluateEase(record.ease, record.elapsed * record.invDuration);
        // The plain blends inline, tested rather than jumped to (a predicted branch is cheaper
        // than an indirect jump); the rest out of line.
        if (record.kind == Kind::LocalMove) {
            node->SetLocalPosition(
                Vec3::LerpUnclamped(record.from.XYZ(), record.to.XYZ(), progress));
        } else if (record.kind == Kind::Scale) {
            node->SetLocalScale(Vec3::LerpUnclamped(record.from.XYZ(), record.to.XYZ(), progress));
        } else {
            Apply(record, slot, *node, progress);
        }
    }
    m_stepping = false;
}

// Captures the start from the node in the space the kind works in. It runs again after each
// Restart, so a node moved during the renewed delay gives a new start; only a scale keeps the one
// it was given.
void TweenRunner::Begin(Record& record, Extra& extra, SceneNode& node) {
    extra.began = true;
    switch (record.kind) {
    case Kind::Move:
        record.from = AsVec4(node.Position());
        break;
    case Kind::LocalMove:
        record.from = AsVec4(node.LocalPosition());
        break;
    case Kind::Rotate:
        record.from = AsVec4(node.Rotation());
        break;
    case Kind::LocalRotate:
        record.from = AsVec4(node.LocalRotation());
        break;
    case Kind::Scale:
        break; // its start was given
    case Kind::PunchScale:
        record.from = AsVec4(BeginPunch(extra, node));
        break;
    case Kind::ShakePosition:
        // Two anchors are kept: offsets are added to the world position, while the end and a
        // restart put back the local one, without a conversion through the parent.
        record.from = AsVec4(node.Position());
        extra.anchorLocal = node.LocalPosition();
        extra.path.Reset();
        break;
    }
}

// Returns the scale to swing around and counts this punch as a user of it. With a node at scale 1,
// the first punch records 1; a second one beginning while the scale is 1.2 still gets 1 and raises
// the count to 2.
Vec3 TweenRunner::BeginPunch(Extra& extra, SceneNode& node) {
    if (extra.holdsPunchRest) {
        // Already counted, so the count is not raised again; the single EndPunch at release then
        // balances it.
        if (const PunchRest* held = m_punchRests.Find(&node)) {
            return held->rest; // a restart keeps its rest point
        }
        extra.holdsPunchRest = false;
    }
    PunchRest& entry = m_punchRests[&node];
    // The current scale is trusted as the rest only when no punch is running, or when the entry
    // belonged to another node at the same address.
    if (entry.running == 0 || entry.node.Get() != &node) {
        entry = PunchRest{Handle<SceneNode>(&node), node.LocalScale(), 0};
    }
    ++entry.running;
    extra.holdsPunchRest = true;
    return entry.rest;
}

// Gives up this tween's share of the rest scale, if it holds one; other kinds and punches that
// never began return at once.
void TweenRunner::EndPunch(std::uint32_t slot) {
    Extra& extra = m_extras[slot];
    if (!extra.holdsPunchRest) {
        return;
    }
    extra.holdsPunchRest = false;
    // Identity is used instead of Get because Step also releases tweens whose node is destroyed,
    // for which Get returns null.
    const void* key = m_nodes[slot].Identity();
    PunchRest* entry = m_punchRests.Find(key);
    // Once the last punch is gone the entry goes too, so the next punch records the node's scale
    // afresh.
    if (entry != nullptr && --entry->running <= 0) {
        m_punchRests.Erase(key);
    }
}

// Step blends LocalMove and Scale itself, so a change to those two cases has to be made in both
// places. The blends are unclamped: an eased value above 1 carries the node past its end.
void TweenRunner::Apply(Record& record, std::uint32_t slot, SceneNode& node, float progress) {
    switch (record.kind) {
    case Kind::Move:
        node.SetPosition(Vec3::LerpUnclamped(record.from.XYZ(), record.to.XYZ(), progress));
        break;
    case Kind::LocalMove:
        node.SetLocalPosition(Vec3::LerpUnclamped(record.from.XYZ(), record.to.XYZ(), progress));
        break;
    case Kind::Rotate:
        node.SetRotation(Quat::SlerpUnclamped(AsQuat(record.from), AsQuat(record.to), progress));
        break;
    case Kind::LocalRotate:
        node.SetLocalRotation(
            Quat::SlerpUnclamped(AsQuat(record.from), AsQuat(record.to), progress));
        break;
    case Kind::Scale:
        node.SetLocalScale(Vec3::LerpUnclamped(record.from.XYZ(), record.to.XYZ(), progress));
        break;
    case Kind::PunchScale:
    case Kind::ShakePosition:
        ApplyOscillation(record, m_extras[slot], node, progress);
        break;
    }
}

void TweenRunner::ApplyOscillation(Record& record, Extra& extra, SceneNode& node, float progress) {
    if (record.kind == Kind::PunchScale) {
        const float factor = PunchFactor(progress, extra.shake.vibrato, extra.elasticity);
        // Computed from the rest scale every time, not from the current one, so no error builds
        // up. Rest 1, punch 0.2 and 10 swings at progress 0.025 give a factor of 0.975 and a scale
        // of 1.195.
        node.SetLocalScale(record.from.XYZ() + record.to.XYZ() * factor);
        return;
    }
    // Refreshed at each use, so that a strength changed through ChangeEnd takes effect at the next
    // step.
    extra.shake.strength = record.to.XYZ();
    node.SetPosition(record.from.XYZ() + extra.path.OffsetAt(progress, extra.shake, m_random));
}

// Works in a fixed order: final value, release, callback. The node is not touched after the
// callback starts, so the callback may destroy it.
void TweenRunner::Complete(std::uint32_t slot, SceneNode& node) {
    Record& record = m_records[slot];
    Extra& extra = m_extras[slot];
    switch (record.kind) {
    case Kind::Move:
        node.SetPosition(record.to.XYZ());
        break;
    case Kind::LocalMove:
        node.SetLocalPosition(record.to.XYZ());
        break;
    case Kind::Rotate:
        node.SetRotation(AsQuat(record.to));
        break;
    case Kind::LocalRotate:
        node.SetLocalRotation(AsQuat(record.to));
        break;
    case Kind::Scale:
        node.SetLocalScale(record.to.XYZ());
        break;
    case Kind::PunchScale:
        // Back to the rest scale in `from`; `to` is only the size of the punch.
        node.SetLocalScale(record.from.XYZ());
        break;
    case Kind::ShakePosition:
        node.SetLocalPosition(extra.anchorLocal);
        break;
    }
    // The slot is free (and the handle stale) before the callback runs, so a callback may start
    // new tweens, including on this node, without meeting this one.
    std::function<void()> callback = std::move(extra.onComplete);
    // Copied out along with the callback, because Release clears both in the slot.
    const Handle<const NodeScript> owner = extra.owner;
    const bool hasOwner = extra.hasOwner;
    Release(slot);
    if (!callback) {
        return;
    }
    if (hasOwner) {
        // An owner that has been destroyed yields null, and the callback is dropped without being
        // called.
        if (const NodeScript* script = owner.Get()) {
            GuardedCall("tween completion", script, callback);
        }
        return;
    }
    GuardedCall("tween completion", static_cast<const GameCodeTarget*>(nullptr), callback);
}

// --- handle operations -------------------------------------------------------------------------

void TweenRunner::Pause(std::uint32_t slot, std::uint32_t generation, bool paused) {
    if (Record* record = Find(slot, generation)) {
        record->paused = paused;
    }
}

// Only rewinds: the next Step that finds the delay spent calls Begin again. The generation does
// not change, so existing handles stay valid.
void TweenRunner::Restart(std::uint32_t slot, std::uint32_t generation) {
    Record* record = Find(slot, generation);
    if (record == nullptr) {
        return;
    }
    Extra& extra = m_extras[slot];
    SceneNode& node = *m_nodes[slot].Get();
    // Before a tween has begun its `from` is empty, and writing it would throw the node to the
    // origin. A scale is the exception, since its start was given at creation.
    if (extra.began || record->kind == Kind::Scale) {
        switch (record->kind) {
        case Kind::Move:
            node.SetPosition(record->from.XYZ());
            break;
        case Kind::LocalMove:
            node.SetLocalPosition(record->from.XYZ());
            break;
        case Kind::Rotate:
            node.SetRotation(AsQuat(record->from));
            break;
        case Kind::LocalRotate:
            node.SetLocalRotation(AsQuat(record->from));
            break;
        case Kind::Scale:
        case Kind::PunchScale:
            node.SetLocalScale(record->from.XYZ());
            break;
        case Kind::ShakePosition:
            node.SetLocalPosition(extra.anchorLocal);
            break;
        }
    }
    record->elapsed = 0.0f;
    // The full delay again, including one set while the tween was already running.
    extra.delayLeft = extra.delay;
    record->phase = Phase::Waiting;
    record->paused = false;
    // Drops the drawn offsets, so the shake takes new ones from the generator and does not repeat
    // its path.
    extra.path.Reset();
}

// Writes nothing to the node. When called from a completion callback, a slot the loop has yet to
// reach is simply found free.
void TweenRunner::Kill(std::uint32_t slot, std::uint32_t generation) {
    if (Find(slot, generation) != nullptr) {
        Release(slot);
    }
}

// Redirects a tween in place, keeping its slot, ease, callback and paused state. A waiting tween
// only gets the new end and duration, as its start is still to be read, or was given in the case
// of a scale.
void TweenRunner::ChangeEnd(std::uint32_t slot, std::uint32_t generation, Vec4 end, bool isQuat,
                            float duration) {
    Record* record = Find(slot, generation);
    if (record == nullptr) {
        return;
    }
    const bool rotation = record->kind == Kind::Rotate || record->kind == Kind::LocalRotate;
    if (isQuat && !rotation) {
        Log::Error("ChangeEndValue: a rotation cannot be the end of a tween that moves, scales, "
                   "punches or shakes; the tween keeps its end");
        return;
    }
    if (rotation) {
        // Both forms end up as a quaternion, the only form the rotation blends read from `to`.
        end = AsVec4(isQuat ? AsQuat(end).Normalized() : Quat::Euler(end.XYZ()));
    }
    // Not a number keeps the duration too.
    const float newDuration = duration >= 0.0f ? duration : record->duration;
    SceneNode& node = *m_nodes[slot].Get();
    if (record->phase == Phase::Running) {
        if (record->kind == Kind::PunchScale || record->kind == Kind::ShakePosition) {
            // The oscillation goes on from where it is, at its new size and pace.
            const float progress =
                record->duration > 0.0f ? record->elapsed * record->invDuration : 0.0f;
            // Keeps the fraction done, not the seconds: 0.5 of 2 seconds is a quarter, so with a
            // new duration of 4 the elapsed time becomes 1. Otherwise the swing would jump to
            // another point of its wave.
            record->elapsed = progress * newDuration;
        } else {
            switch (record->kind) {
            case Kind::Move:
                record->from = AsVec4(node.Position());
                break;
            case Kind::LocalMove:
                record->from = AsVec4(node.LocalPosition());
                break;
            case Kind::Rotate:
                record->from = AsVec4(node.Rotation());
                break;
            case Kind::LocalRotate:
                record->from = AsVec4(node.LocalRotation());
                break;
            default:
                // Scale is the only kind left at this point.
                record->from = AsVec4(node.LocalScale());
                break;
            }
            // The blend starts over from the values just read; keeping the elapsed time would make
            // the node jump part of the way to the new end.
            record->elapsed = 0.0f;
        }
    }
    record->to = end;
    record->duration = newDuration;
    // Has to change together with the duration, since Step divides by multiplying with it.
    record->invDuration = newDuration > 0.0f ? 1.0f / newDuration : 0.0f;
}

void TweenRunner::SetEase(std::uint32_t slot, std::uint32_t generation, TweenEase ease) {
    if (Record* record = Find(slot, generation)) {
        record->ease = ease;
    }
}

void TweenRunner::SetDelay(std::uint32_t slot, std::uint32_t generation, float seconds) {
    Record* record = Find(slot, generation);
    if (record == nullptr) {
        return;
    }
    m_extras[slot].delay = NonNegative(seconds);
    // Replaces what is left of the wait without crediting time already waited: 0.3 seconds into a
    // delay of 0.5, setting 0.2 means 0.2 more from now.
    if (record->phase == Phase::Waiting) {
        m_extras[slot].delayLeft = m_extras[slot].delay;
    }
}

// A tween holds one callback, so a second call replaces the first together with its owner.
void TweenRunner::SetOnComplete(std::uint32_t slot, std::uint32_t generation,
                                const NodeScript* owner, std::function<void()> callback) {
    if (Find(slot, generation) == nullptr) {
        return;
    }
    Extra& extra = m_extras[slot];
    extra.onComplete = std::move(callback);
    extra.owner.Reset(owner);
    // Recorded separately because a destroyed owner and no owner both read as null later; the
    // first must suppress the callback, the second must not.
    extra.hasOwner = owner != nullptr;
}

} // namespace platform
