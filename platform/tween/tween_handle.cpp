// Handle operations: each finds the runner through the link, then the tween by slot and
// generation; a stale handle finds nothing and does nothing.
#include "platform/tween/tween_handle.h"

#include "platform/tween/tween_runner.h"

namespace platform {

// Only the presence of a record counts, so a paused tween is still active; `IsPlaying` is the
// stricter test.
bool TweenHandle::IsActive() const {
    const TweenRunner* runner = Runner();
    return runner != nullptr && runner->Find(m_slot, m_generation) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenRunner* runner = Runner();
    if (runner == nullptr) {
        return false;
    }
    const TweenRunner::Record* record = runner->Find(m_slot, m_generation);
    // The null test must come first, since a stale handle yields no record to ask.
    return record != nullptr && !record->paused();
}

// Returns the handle even when no runner is found, so a chain such as `Pause().SetDelay(1.0f)`
// runs through without a check at each link.
TweenHandle& TweenHandle::Pause() {
    if (TweenRunner* runner = Runner()) {
        runner->Pause(m_slot, m_generation, true);
    }
    return *this;
}

TweenHandle& TweenHandle::Play() {
    if (TweenRunner* runner = Runner()) {
        runner->Pause(m_slot, m_generation, false);
    }
    return *this;
}

TweenHandle& TweenHandle::Restart() {
    if (TweenRunner* runner = Runner()) {
        runner->Restart(m_slot, m_generation);
    }
    return *this;
}

void TweenHandle::Kill() {
    if (TweenRunner* runner = Runner()) {
        runner->Kill(m_slot, m_generation);
    }
}

TweenHandle& TweenHandle::ChangeEndValue(Vec3 end, float duration) {
    if (TweenRunner* runner = Runner()) {
        // Both overloads send four floats, so the flag alone tells them apart: Vec3 (1, 0, 0) and
        // Quat (1, 0, 0, 0) both arrive as (1, 0, 0, 0), with false for the vector and true for
        // the rotation.
        runner->ChangeEnd(m_slot, m_generation, Vec4(end, 0.0f), false, duration);
    }
    return *this;
}

TweenHandle& TweenHandle::ChangeEndValue(Quat end, float duration) {
    if (TweenRunner* runner = Runner()) {
        runner->ChangeEnd(m_slot, m_generation, Vec4(end.x, end.y, end.z, end.w), true, duration);
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(TweenEase ease) {
    if (TweenRunner* runner = Runner()) {
        runner->SetEase(m_slot, m_generation, ease);
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenRunner* runner = Runner()) {
        runner->SetDelay(m_slot, m_generation, seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenRunner* runner = Runner()) {
        // The null owner marks a callback tied to no script. With no runner the callback is never
        // moved on and is dropped uncalled.
        runner->SetOnComplete(m_slot, m_generation, nullptr, std::move(callback));
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(const NodeScript& owner, std::function<void()> callback) {
    if (TweenRunner* runner = Runner()) {
        // Hands on the address of `owner`, not a copy, so the runner is given that very script
        // object.
        runner->SetOnComplete(m_slot, m_generation, &owner, std::move(callback));
    }
    return *this;
}

} // namespace platform
