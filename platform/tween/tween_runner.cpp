// The tween runner's step loop and the operations handles reach it through.
#include "platform/tween/tween_runner.h"

#include "platform/core/game_code_boundary.h"
#include "platform/log/log.h"
#include "platform/scene/node_script.h"

namespace platform {

namespace {

// Record keeps vectors and quaternions alike in a Vec4, so this order of components has to match
// AsVec4(Quat) below.
Quat AsQuat(Vec4 v) {
    return {v.x, v.y, v.z, v.w};
}
Vec4 AsVec4(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
// The w of 0 is only filler: the kinds that store a vector read it back through XYZ().
Vec4 AsVec4(Vec3 v) {
    return {v, 0.0f};
}

// Negative and not-a-number times mean "no time at all".
float NonNegative(float seconds) {
    // Written as "greater than zero" because a comparison with not-a-number is false, which sends
    // that case to 0 as well.
    return seconds > 0.0f ? seconds : 0.0f;
}

} // namespace

// Only a reference is kept, so the generator has to outlive the runner.
TweenRunner::TweenRunner(Random& random) : m_random(random) {}

// The link goes with the runner, and every handle with it.
TweenRunner::~TweenRunner() = default;

// --- creating ----------------------------------------------------------------------------------

TweenHandle TweenRunner::Create(SceneNode& node, Kind kind, Vec4 from, Vec4 to, float duration) {
    std::uint32_t slot = 0;
    if (!m_free.empty()) {
        // The slot freed last is taken first: after slots 3 and then 5 were released, the next
        // tween gets 5.
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m_records.size());
        // The four arrays grow together, since one slot number indexes them all.
        m_records.emplace_back();
        m_nodes.emplace_back();
        m_controls.emplace_back();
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
    // A duration of 0 gets an inverse of 0 rather than a division by zero. Step never multiplies
    // by it, because such a tween completes on its first step.
    record.invDuration = record.duration > 0.0f ? 1.0f / record.duration : 0.0f;
    record.kind = kind;
    record.ease = kDefaultTweenEase;
    // SetPhase replaces only the phase bits, so the pause, delay and birth bits are wiped first.
    record.Clear();
    record.SetPhase(Phase::Waiting);
    if (m_stepping) {
        // Needed for reused slots. If the callback of slot 3 creates a tween in freed slot 7 while
        // 10 slots are being stepped, the loop still reaches 7 and must pass over it.
        record.MarkBorn(m_oddStep);
    }
    // Field by field: what Release cleared (callback, owner, punch rest) stays cleared. The
    // oscillation state is set by the kinds that read it (PunchScale, ShakePosition).
    Control& control = m_controls[slot];
    control.delayLeft = 0.0f;
    control.delay = 0.0f;
    control.began = false;
    control.hasOwner = false;
    ++m_activeCount;
    // The generation was bumped when the slot was last released, so this handle differs from those
    // of the slot's earlier tweens.
    return TweenHandle(Handle<detail::TweenRunnerLink>(&m_link), slot, control.generation);
}

TweenHandle TweenRunner::Move(SceneNode& node, Vec3 end, float duration) {
    // The empty start is a placeholder: Begin fills it from the node once the delay is over, so
    // movement during the delay is taken into account. The other creators that pass {} work the
    // same way.
    return Create(node, Kind::Move, {}, AsVec4(end), duration);
}

TweenHandle TweenRunner::LocalMove(SceneNode& node, Vec3 end, float duration) {
    return Create(node, Kind::LocalMove, {}, AsVec4(end), duration);
}

TweenHandle TweenRunner::Rotate(SceneNode& node, Quat end, float duration) {
    // Normalized here because Complete writes this value to the node as it stands.
    return Create(node, Kind::Rotate, {}, AsVec4(end.Normalized()), duration);
}

TweenHandle TweenRunner::LocalRotate(SceneNode& node, Quat end, float duration) {
    return Create(node, Kind::LocalRotate, {}, AsVec4(end.Normalized()), duration);
}

TweenHandle TweenRunner::ScaleFrom(SceneNode& node, Vec3 from, float duration) {
    // Must be read before the node is set to `from`; the other way round the tween would run from
    // `from` to `from`.
    const Vec3 end = node.LocalScale();
    // Shown at its start at once, so that a delayed pop-in does not flash at full size first.
    node.SetLocalScale(from);
    return Create(node, Kind::Scale, AsVec4(from), AsVec4(end), duration);
}

TweenHandle TweenRunner::PunchScale(SceneNode& node, Vec3 punch, float duration, int vibrato,
                                    float elasticity) {
    // The punch goes into the record's `to`, which is where ChangeEnd replaces it and
    // ApplyOscillation reads it.
    TweenHandle handle = Create(node, Kind::PunchScale, {}, AsVec4(punch), duration);
    Extra& extra = m_extras[handle.m_slot];
    // Create leaves the extras alone, so settings and path of the slot's previous tween are wiped
    // here, before the new ones are written.
    extra = Extra{};
    extra.shake.vibrato = vibrato;
    extra.elasticity = elasticity;
    return handle;
}

TweenHandle TweenRunner::ShakePosition(SceneNode& node, float duration, Vec3 strength, int vibrato,
                                       float randomness, bool snapping, bool fadeOut) {
    // As with a punch, the strength lives in the record's `to`; ApplyOscillation copies it into
    // the shake parameters at each step.
    TweenHandle handle = Create(node, Kind::ShakePosition, {}, AsVec4(strength), duration);
    Extra& extra = m_extras[handle.m_slot];
    extra = Extra{};
    extra.shake.vibrato = vibrato;
    extra.shake.randomness = randomness;
    extra.shake.snapping = snapping;
    extra.shake.fadeOut = fadeOut;
    return handle;
}

// --- finding and releasing ---------------------------------------------------------------------

TweenRunner::Record* TweenRunner::Find(std::uint32_t slot, std::uint32_t generation) {
    // The bounds test comes first because the lines below index by slot. A tween whose node was
    // destroyed is refused here at once, though its slot stays taken, and counted in
    // m_activeCount, until a step releases it.
    if (slot >= m_records.size()) {
        return nullptr;
    }
    Record& record = m_records[slot];
    if (record.phase() == Phase::Free || m_controls[slot].generation != generation ||
        !m_nodes[slot]) {
        return nullptr;
    }
    return &record;
}

const TweenRunner::Record* TweenRunner::Find(std::uint32_t slot, std::uint32_t generation) const {
    // Casting const away only lets both overloads share one body; the lookup itself changes
    // nothing.
    return const_cast<TweenRunner*>(this)->Find(slot, generation);
}

void TweenRunner::Release(std::uint32_t slot) {
    // Has to come before the node handle is reset below, because the punch's rest entry is looked
    // up by that handle's identity.
    EndPunch(slot);
    m_records[slot].Clear();
    m_nodes[slot].Reset();
    Control& control = m_controls[slot];
    // From here on Find rejects every handle given out for this tween, even once the slot is taken
    // again.
    ++control.generation;
    // Destroys the callback now, with whatever it captured, rather than when the slot is next
    // used.
    control.onComplete = nullptr;
    // The flag spares a tween without an owner from touching the extras at all.
    if (control.hasOwner) {
        m_extras[slot].owner.Reset();
        control.hasOwner = false;
    }
    m_free.push_back(slot);
    --m_activeCount;
}

int TweenRunner::KillTweensOf(const SceneNode& node) {
    int killed = 0;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        // A destroyed node's handle yields null and so never matches. Releasing inside the loop is
        // fine for the index, since slots are freed in place and the array does not shrink.
        if (m_records[i].phase() != Phase::Free && m_nodes[i].Get() == &node) {
            Release(static_cast<std::uint32_t>(i));
            ++killed;
        }
    }
    return killed;
}

int TweenRunner::CountTweensOf(const SceneNode& node) const {
    int count = 0;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i].phase() != Phase::Free && m_nodes[i].Get() == &node) {
            ++count;
        }
    }
    return count;
}

// --- stepping ----------------------------------------------------------------------------------

void TweenRunner::Step(float scaledDelta) {
    // A time scale of 0 holds everything still, zero-length tweens included.
    if (!(scaledDelta > 0.0f)) {
        // The negated test also stops a not-a-number delta, which would otherwise stick in
        // `elapsed`. Returning before the parity flips means a held frame does not count as a step
        // for birth marks.
        return;
    }
    // A tween born in the step of parity true meets parity false in the next one, and so is
    // recognised as older.
    m_oddStep = !m_oddStep;
    m_stepping = true;
    // Tweens created by callbacks during this loop are appended or reuse freed slots; the count
    // and the birth mark keep them out of this step. Callbacks may also grow the arrays, so the
    // loop keeps its own pointers into them and takes them afresh after anything that may have
    // run game code or released a slot; the common path has no call, so they stay in registers.
    const std::size_t count = m_records.size();
    Record* records = m_records.data();
    const Handle<SceneNode>* nodes = m_nodes.data();
    for (std::size_t i = 0; i < count; ++i) {
        Record& record = records[i];
        SceneNode* node = nullptr;
        float step = scaledDelta;
        // A running, playing tween takes the short way; it cannot have been born in this step
        // (a new tween waits first).
        if (record.RunningAndPlaying()) [[likely]] {
            node = nodes[i].Get();
            if (node == nullptr) [[unlikely]] {
                // The node is gone: the slot is freed without an end value or a callback.
                Release(static_cast<std::uint32_t>(i));
                continue;
            }
        } else {
            // Handles everything but a plainly running tween. The step that comes back may be
            // shorter than the frame, when a delay ran out partway through it.
            const SlowStart start = StartsStep(i, scaledDelta);
            if (start.node == nullptr) {
                continue;
            }
            node = start.node;
            step = start.step;
        }
        record.elapsed += step;
        // Time beyond the end is dropped: with a duration of 0.4, 0.39 elapsed and a step of
        // 0.016, the tween ends and the extra 0.006 goes nowhere. `record` must not be used after
        // Complete, as a callback may have moved the array.
        if (record.elapsed >= record.duration) [[unlikely]] {
            Complete(static_cast<std::uint32_t>(i), *node);
            records = m_records.data();
            nodes = m_nodes.data();
            continue;
        }
        // Only the time is known to be below 1 here. The blends are unclamped so that an ease
        // which leaves the range 0 to 1 can overshoot.
        const float progress = EvaluateEase(record.ease, record.elapsed * record.invDuration);
        // The plain blends inline, tested rather than jumped to (a predicted branch is cheaper
        // than an indirect jump); the rest out of line.
        if (record.kind == Kind::LocalMove) {
            node->SetLocalPosition(
                Vec3::LerpUnclamped(record.from.XYZ(), record.to.XYZ(), progress));
        } else if (record.kind == Kind::Scale) {
            node->SetLocalScale(Vec3::LerpUnclamped(record.from.XYZ(), record.to.XYZ(), progress));
        } else {
            Apply(record, static_cast<std::uint32_t>(i), *node, progress);
        }
    }
    m_stepping = false;
}

TweenRunner::SlowStart TweenRunner::StartsStep(std::size_t i, float step) {
    Record& record = m_records[i];
    // BornInStep also clears an outdated mark, so it has to run before the pause test below. A
    // paused tween that kept its mark for two steps would meet its own parity again and be taken
    // for newborn.
    if (record.phase() == Phase::Free || record.BornInStep(m_oddStep)) {
        return {};
    }
    SceneNode* node = m_nodes[i].Get();
    if (node == nullptr) {
        Release(static_cast<std::uint32_t>(i)); // paused ones too, so that their slots come back
        return {};
    }
    // Tested before the delay, so a paused tween does not wait its delay down either.
    if (record.paused()) {
        return {};
    }
    if (record.phase() == Phase::Waiting) {
        if (record.delayed()) {
            Control& control = m_controls[i];
            // With 0.010 left and a step of 0.016, the tween begins now and advances by 0.006. If
            // both are equal it begins with a step of 0.
            if (step < control.delayLeft) {
                control.delayLeft -= step;
                return {};
            }
            // The part of the frame after the delay ran out already counts.
            step -= control.delayLeft;
            control.delayLeft = 0.0f;
            record.SetDelayed(false);
        }
        record.SetPhase(Phase::Running);
        Begin(static_cast<std::uint32_t>(i), record, *node);
    }
    return {node, step};
}

void TweenRunner::Begin(std::uint32_t slot, Record& record, SceneNode& node) {
    // Tells Restart that `from` holds real start values. It stays set through a restart, so a
    // second Restart during the renewed delay still has a start to return to.
    m_controls[slot].began = true;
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
        record.from = AsVec4(BeginPunch(m_controls[slot], node));
        break;
    case Kind::ShakePosition: {
        Extra& extra = m_extras[slot];
        // The world position is what the shake swings around. The local one is kept beside it so
        // that the end can restore it exactly, without converting back from world space.
        record.from = AsVec4(node.Position());
        extra.anchorLocal = node.LocalPosition();
        extra.path.Reset();
        break;
    }
    }
}

// Returns the scale the punch swings around and counts the punch in its node's entry. If a node of
// scale 1 is at 1.2 in a first punch when a second begins, the second also gets 1 and the count
// becomes 2, so both end at 1.
Vec3 TweenRunner::BeginPunch(Control& control, SceneNode& node) {
    if (control.holdsPunchRest) {
        // The tween is already counted, so it returns without raising the count; a second
        // increment would never be matched by EndPunch.
        if (const PunchRest* held = m_punchRests.Find(&node)) {
            return held->rest; // a restart keeps its rest point
        }
        control.holdsPunchRest = false;
    }
    PunchRest& entry = m_punchRests[&node];
    // A count of 0 means a new entry. A handle that does not lead to this node means the entry
    // belonged to a destroyed node at the same address, whose scale must not be taken over.
    if (entry.running == 0 || entry.node.Get() != &node) {
        entry = PunchRest{Handle<SceneNode>(&node), node.LocalScale(), 0};
    }
    ++entry.running;
    control.holdsPunchRest = true;
    return entry.rest;
}

// Undoes one count of BeginPunch. Tweens that hold none, other kinds included, leave at once.
void TweenRunner::EndPunch(std::uint32_t slot) {
    Control& control = m_controls[slot];
    if (!control.holdsPunchRest) {
        return;
    }
    control.holdsPunchRest = false;
    // Identity rather than Get, because the node may already be destroyed when its tween is
    // released.
    const void* key = m_nodes[slot].Identity();
    PunchRest* entry = m_punchRests.Find(key);
    // The last punch to end removes the entry, so the next one measures the node's scale anew.
    if (entry != nullptr && --entry->running <= 0) {
        m_punchRests.Erase(key);
    }
}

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
        // With 10 swings and a progress of 0.025 the wave is at its first crest, so the factor is
        // 0.975; a punch of 0.2 on a scale of 1 then shows 1.195.
        node.SetLocalScale(record.from.XYZ() + record.to.XYZ() * factor);
        return;
    }
    // Copied at each step because ChangeEnd writes a new strength only to the record.
    extra.shake.strength = record.to.XYZ();
    node.SetPosition(record.from.XYZ() + extra.path.OffsetAt(progress, extra.shake, m_random));
}

// Writes the final value directly instead of blending at progress 1, so no rounding is left in it.
// Record and control are read only up to Release, since the callback may grow the arrays and leave
// these references dangling.
void TweenRunner::Complete(std::uint32_t slot, SceneNode& node) {
    Record& record = m_records[slot];
    Control& control = m_controls[slot];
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
        // A punch ends at its rest scale, not at `to`, which holds the size of the punch.
        node.SetLocalScale(record.from.XYZ());
        break;
    case Kind::ShakePosition:
        node.SetLocalPosition(m_extras[slot].anchorLocal);
        break;
    }
    // The slot is free (and the handle stale) before the callback runs, so a callback may start
    // new tweens, including on this node, without meeting this one.
    std::function<void()> callback = std::move(control.onComplete);
    // Flag and owner are copied out first because Release clears both.
    const bool hasOwner = control.hasOwner;
    const Handle<const NodeScript> owner = hasOwner ? m_extras[slot].owner : nullptr;
    Release(slot);
    if (!callback) {
        return;
    }
    if (hasOwner) {
        // If the owning script is gone the callback is dropped without a call, as it may refer to
        // that script.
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
        // Changes one bit only: phase, elapsed time and remaining delay are kept, so playing
        // resumes where the pause fell.
        record->SetPaused(paused);
    }
}

void TweenRunner::Restart(std::uint32_t slot, std::uint32_t generation) {
    Record* record = Find(slot, generation);
    if (record == nullptr) {
        return;
    }
    Control& control = m_controls[slot];
    // Find returned a record, so the node is alive and can be dereferenced.
    SceneNode& node = *m_nodes[slot].Get();
    // Before a tween has begun, `from` is still the empty placeholder, and writing it would throw
    // the node to the origin. ScaleFrom is the exception, because its start was given at creation.
    if (control.began || record->kind == Kind::Scale) {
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
            node.SetLocalPosition(m_extras[slot].anchorLocal);
            break;
        }
    }
    record->elapsed = 0.0f;
    control.delayLeft = control.delay;
    // Back to waiting, so that the next step goes through StartsStep and Begin again. End value,
    // ease and callback are kept.
    record->SetPhase(Phase::Waiting);
    record->SetPaused(false);
    // The bit has to agree with delayLeft: StartsStep reads the remaining time only when the bit
    // is set.
    record->SetDelayed(control.delayLeft > 0.0f);
    if (record->kind == Kind::ShakePosition) {
        m_extras[slot].path.Reset();
    }
}

void TweenRunner::Kill(std::uint32_t slot, std::uint32_t generation) {
    if (Find(slot, generation) != nullptr) {
        // Release discards the callback uncalled and writes nothing to the node.
        Release(slot);
    }
}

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
        // A Vec3 arrives in the xyz of `end` and is read as Euler degrees; either way `to` becomes
        // a quaternion, as the rotation kinds expect.
        end = AsVec4(isQuat ? AsQuat(end).Normalized() : Quat::Euler(end.XYZ()));
    }
    // Not a number keeps the duration too.
    const float newDuration = duration >= 0.0f ? duration : record->duration;
    SceneNode& node = *m_nodes[slot].Get();
    // A waiting tween needs only the new end and duration, since its start is taken when it begins
    // or, for ScaleFrom, was already given. A paused tween that has begun counts as running here.
    if (record->phase() == Phase::Running) {
        if (record->kind == Kind::PunchScale || record->kind == Kind::ShakePosition) {
            // The oscillation goes on from where it is, at its new size and pace.
            const float progress =
                record->duration > 0.0f ? record->elapsed * record->invDuration : 0.0f;
            // Keeps the share of the motion already done: 0.5 s of 1 s is half, so with a new
            // duration of 2 s the elapsed time becomes 1 s. This must happen before the old
            // duration is overwritten below.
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
            // Only Scale arrives here, as punch and shake took the branch above.
            default:
                record->from = AsVec4(node.LocalScale());
                break;
            }
            record->elapsed = 0.0f;
        }
    }
    record->to = end;
    record->duration = newDuration;
    // The inverse has to change together with the duration, because Step ends the tween by one and
    // computes progress from the other.
    record->invDuration = newDuration > 0.0f ? 1.0f / newDuration : 0.0f;
}

void TweenRunner::SetEase(std::uint32_t slot, std::uint32_t generation, TweenEase ease) {
    if (Record* record = Find(slot, generation)) {
        // Start and elapsed time are untouched, so changing the ease of a running tween can make
        // its value jump at the next step.
        record->ease = ease;
    }
}

void TweenRunner::SetDelay(std::uint32_t slot, std::uint32_t generation, float seconds) {
    Record* record = Find(slot, generation);
    if (record == nullptr) {
        return;
    }
    Control& control = m_controls[slot];
    control.delay = NonNegative(seconds);
    if (record->phase() == Phase::Waiting) {
        // The wait starts over in full: after 0.3 s of a 0.5 s delay, setting 0.4 waits another
        // 0.4 s. A tween that is already running just stores the value for Restart.
        control.delayLeft = control.delay;
        record->SetDelayed(control.delayLeft > 0.0f);
    }
}

void TweenRunner::SetOnComplete(std::uint32_t slot, std::uint32_t generation,
                                const NodeScript* owner, std::function<void()> callback) {
    if (Find(slot, generation) == nullptr) {
        return;
    }
    Control& control = m_controls[slot];
    // A tween holds one callback, so a second call replaces the first, and its owner with it.
    control.onComplete = std::move(callback);
    // The owner is only read while hasOwner says there is one.
    control.hasOwner = owner != nullptr;
    if (owner != nullptr) {
        m_extras[slot].owner.Reset(owner);
    }
}

} // namespace platform
