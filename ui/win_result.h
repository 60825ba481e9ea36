// WinResult: the win screen's verdict, read when the screen opens. With the colour, eyes and mouth
// the level asks for, the title reads `perfectText` and the details stay empty; otherwise the
// title reads `differentText` and the details name, one line each in that order, what was not
// as in the picture ("The colour was different"). The level completes either way; this only
// says how the creature compares with its reference picture, which the screen shows beside it.
// While the screen shows, the celebration node under `celebrationPath` (the match label of the
// decorating step) is hidden, so that the verdict is said once.
// Relies on the game manager's selections and level data (gameflow) and the platform UI's text
// label and image.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/scene/node_script.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

#include <string>

namespace ui {

class WinResult : public platform::NodeScript {
    TUFT_SCRIPT(WinResult)
public:
    // Authored.
    platform::Handle<platform::TextLabel> title;
    platform::Handle<platform::TextLabel> details;
    // Shows the level's reference picture; optional.
    platform::Handle<platform::Image> reference;
    std::string perfectText = "Perfect match!";
    std::string differentText = "Not quite the picture";
    // A node path from a root of the scene; empty for none.
    std::string celebrationPath;

    // The lines naming what differed, each ending in a line break but the last; empty when
    // everything matched.
    static std::string Differences(bool colourRight, bool eyesRight, bool mouthRight);

    void OnEnabled() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace ui
