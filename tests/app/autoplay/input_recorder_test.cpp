// The bot's input recorder: every event is passed on, and kept only when there is a timeline to
// record into, so that a long run without recording holds none of its input.
#include "app/autoplay/input_recorder.h"
#include "platform/input/scripted_source.h"

#include <gtest/gtest.h>
#include <vector>

namespace tuft::autoplay {
namespace {

TEST(InputRecorder, PassesEveryEventOnAndKeepsThemOnlyWhenRecording) {
    for (const bool recording : {true, false}) {
        SCOPED_TRACE(recording ? "recording" : "not recording");
        platform::ScriptedSource inner;
        platform::InputTimeline timeline;
        timeline.events.push_back({}); // a previous run's, replaced by a recording
        InputRecorder recorder(inner, {320, 480}, recording ? &timeline : nullptr);
        std::size_t passedOn = 0;
        for (int frame = 0; frame < 100; ++frame) {
            inner.PressPointer(10.0f, 20.0f);
            inner.ReleasePointer(10.0f, 20.0f);
            std::vector<platform::InputEvent> out;
            recorder.CollectDue(frame / 60.0, out);
            passedOn += out.size();
        }
        EXPECT_GE(passedOn, 200u);
        if (recording) {
            EXPECT_EQ(timeline.events.size(), passedOn + 1);
            EXPECT_EQ(timeline.screen.width, 320);
        } else {
            EXPECT_EQ(timeline.events.size(), 1u) << "nothing kept, nothing touched";
        }
    }
}

} // namespace
} // namespace tuft::autoplay
