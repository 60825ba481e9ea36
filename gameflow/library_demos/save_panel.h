// SavePanel: the data file store's demo: a small record (a name, a number of coins and a colour)
// shown on a label, with buttons that change it and that save it to, load it from and delete it
// from the save "panel" through the scene's IOManager. A status label says what the last press
// did. Relies on IOManager and the UI push button and text label.
#pragma once

#include "platform/math/rgba.h"
#include "platform/scene/node_script.h"
#include "platform/serialization/field_visitor.h"
#include "platform/ui/image.h"
#include "platform/ui/push_button.h"
#include "platform/ui/text_label.h"

#include <string>
#include <string_view>

namespace gameflow {

// The data object the panel saves.
struct PanelRecord {
    std::string name = "Tuft";
    int coins = 0;
    int colorIndex = 0;

    void VisitFields(platform::FieldVisitor& visitor) {
        platform::Field(visitor, "name", name);
        platform::Field(visitor, "coins", coins);
        platform::Field(visitor, "colorIndex", colorIndex);
    }
};

class SavePanel : public platform::NodeScript {
    TUFT_SCRIPT(SavePanel)
public:
    static constexpr std::string_view kSaveName = "panel";
    static constexpr int kColorCount = 4;

    PanelRecord record;
    platform::Handle<platform::TextLabel> recordLabel;
    platform::Handle<platform::TextLabel> statusLabel;
    platform::Handle<platform::Image> swatch;
    platform::Handle<platform::PushButton> coinButton;
    platform::Handle<platform::PushButton> colorButton;
    platform::Handle<platform::PushButton> saveButton;
    platform::Handle<platform::PushButton> loadButton;
    platform::Handle<platform::PushButton> deleteButton;

    void AddCoin();
    void NextColor();
    void SaveRecord();
    void LoadRecord();
    void DeleteRecord();
    void Refresh();

    static platform::Rgba ColorOf(int index);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnBeforeFirstFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void Status(std::string text);
};

} // namespace gameflow
