/*
 * Turns cues into one-shot plays on the current mixer. Enabling subscribes to the named event and
 * may cue at once; a raised event comes back through the listener interface into the same cue
 * path, which plays directly or through a routine that waits first. What was subscribed to is
 * remembered, so that disabling undoes exactly that subscription.
 */
#include "platform/audio/sound_cue.h"

#include "platform/audio/audio_mixer.h"
#include "platform/log/log.h"
#include "platform/routines/timed_routine.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

namespace platform {

namespace {

std::string Listed(const std::vector<std::string>& names) {
    if (names.empty()) {
        return "none";
    }
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

} // namespace

void SoundCue::Cue() {
    if (delay > 0.0f) {
        StartRoutine(PlayLater(delay));
    } else {
        PlayNow();
    }
}

// The clip, volume and pitch are read here, at play time, so a change made during the delay is
// heard. Without a clip the cue is silent.
void SoundCue::PlayNow() {
    if (AudioClip* sound = clip.Get()) {
        AudioMixer::Current().PlayOneShot(*sound, volume, pitch);
    }
}

TimedRoutine SoundCue::PlayLater(float seconds) {
    co_await WaitRealSeconds(seconds);
    PlayNow();
}

void SoundCue::OnEnabled() {
    if (!eventName.empty()) {
        NodeScript* source = eventSource.Get();
        const NamedEvents& events = GetEngine().Scripts().Events();
        if (events.Listen(eventName, source, *this)) {
            m_listenedSource = source;
            m_listenedName = eventName;
            // Tells a null source that meant the scene from a script destroyed since: in
            // OnDisabled the handle gives null for both.
            m_listenedToScene = source == nullptr;
        } else {
            Log::Error(DescribeForLog() + ": " +
                       (source != nullptr ? source->DescribeObject() : std::string("the scene")) +
                       " has no event \"" + eventName +
                       "\" (its events: " + Listed(events.NamesFor(source)) + ")");
        }
    }
    if (playOnEnable) {
        Cue();
    }
}

void SoundCue::OnDisabled() {
    // An empty name means nothing was subscribed, either because no event was set or because
    // Listen refused it.
    if (m_listenedName.empty()) {
        return;
    }
    // A source destroyed first took its event with it.
    NodeScript* source = m_listenedSource.Get();
    if (m_listenedToScene || source != nullptr) {
        GetEngine().Scripts().Events().StopListening(m_listenedName, source, *this);
    }
    m_listenedName.clear();
    m_listenedSource = nullptr;
    m_listenedToScene = false;
}

void SoundCue::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "clip", clip);
    Field(visitor, "volume", volume);
    Field(visitor, "pitch", pitch);
    Field(visitor, "playOnEnable", playOnEnable);
    Field(visitor, "eventSource", eventSource);
    Field(visitor, "eventName", eventName);
    Field(visitor, "delay", delay);
}

} // namespace platform
