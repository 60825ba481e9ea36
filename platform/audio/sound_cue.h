// `SoundCue`: plays a clip once when its node is enabled (playOnEnable) and each time a named
// event is raised: an event of the script `eventSource` ("OnClick" of a button), or, without a
// source, an event of the scene ("GameManager.OnLevelComplete"); see events/named_events.h for
// the names. With a delay the sound comes that many seconds of real time after its cue (cues
// that come meanwhile each play after their own delay); a cue whose node is deactivated
// before then stays silent. Each play is a one-shot of the mixer, so quick cues overlap rather
// than cut each other off.
//
// An event name the source (or the scene) does not have is reported once, naming the names it
// has, when the cue is enabled. Relies on the mixer, the engine's named events and routines.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/events/named_events.h"
#include "platform/scene/node_script.h"

#include <string>

namespace platform {

class TimedRoutine;

class SoundCue final : public NodeScript, public EventListener {
    TUFT_SCRIPT(SoundCue)
public:
    Handle<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool playOnEnable = true;
    Handle<NodeScript> eventSource;
    std::string eventName;
    float delay = 0.0f;

    // What a cue does: the clip now, or after the delay.
    void Cue();

    void OnNamedEvent() override { Cue(); }
    void OnEnabled() override;
    void OnDisabled() override;
    // "clip", "volume", "pitch", "playOnEnable", "eventSource", "eventName", "delay".
    void VisitFields(FieldVisitor& visitor) override;

private:
    void PlayNow();
    TimedRoutine PlayLater(float seconds);

    // What OnEnabled listened to, so that OnDisabled removes exactly that even when the fields
    // changed meanwhile.
    Handle<NodeScript> m_listenedSource;
    std::string m_listenedName;
    bool m_listenedToScene = false;
};

} // namespace platform
