// LevelNumberLabel: the level number on the playing screen ("Level 4"), so a player always knows
// where they are. It shows the stored level number counted from 1, as the level-start log does,
// and refreshes each time it is enabled (the playing screen opens anew with every level).
// Relies on the storage manager and a UI text label.
#pragma once

#include "platform/scene/node_script.h"
#include "platform/ui/text_label.h"

#include <string>

namespace gameflow {

class LevelNumberLabel : public platform::NodeScript {
    TUFT_SCRIPT(LevelNumberLabel)
public:
    platform::Handle<platform::TextLabel> m_Label;
    // Put before the number.
    std::string m_Prefix = "Level ";

    // m_Label shows m_Prefix followed by the stored level number + 1.
    void Refresh();

    void OnEnabled() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace gameflow
