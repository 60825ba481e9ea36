/*
 * Edits a small record in memory and moves it to and from one save file, each action driven by a
 * button. The buttons are bound while the panel is enabled and unbound when it is disabled.
 * Changing or loading the record redraws the label and swatch through Refresh, while saving,
 * loading and deleting report through Status. Coins and colour changes stay in memory until they
 * are saved.
 */
#include "gameflow/library_demos/save_panel.h"

#include "gameflow/io_manager.h"
#include "platform/files/data_files.h"

namespace gameflow {

namespace {

// The method is a template argument, so adding and removing name the same listener. A button that
// is not set is skipped.
template <auto Method>
void Listen(const platform::Handle<platform::PushButton>& button, SavePanel* panel, bool on) {
    if (platform::PushButton* target = button.Get()) {
        if (on) {
            target->AddListener<Method>(panel);
        } else {
            target->RemoveListener<Method>(panel);
        }
    }
}

// One list serves both directions, so a button added here is also unbound on disable; otherwise
// each new enable could add its listener again.
void Bind(SavePanel& panel, bool on) {
    Listen<&SavePanel::AddCoin>(panel.coinButton, &panel, on);
    Listen<&SavePanel::NextColor>(panel.colorButton, &panel, on);
    Listen<&SavePanel::SaveRecord>(panel.saveButton, &panel, on);
    Listen<&SavePanel::LoadRecord>(panel.loadButton, &panel, on);
    Listen<&SavePanel::DeleteRecord>(panel.deleteButton, &panel, on);
}

} // namespace

platform::Rgba SavePanel::ColorOf(int index) {
    static const platform::Rgba colors[kColorCount] = {
        {0.95f, 0.55f, 0.25f, 1.0f},
        {0.35f, 0.70f, 0.95f, 1.0f},
        {0.45f, 0.85f, 0.45f, 1.0f},
        {0.85f, 0.45f, 0.85f, 1.0f},
    };
    // In C++ the remainder keeps the sign of the dividend, so adding the count and reducing again
    // brings any index into 0..3: -1 gives -1, then 3, and 5 gives 1. This matters because the
    // index can come from a loaded file.
    const int wrapped = ((index % kColorCount) + kColorCount) % kColorCount;
    return colors[wrapped];
}

void SavePanel::OnEnabled() {
    Bind(*this, true);
}

void SavePanel::OnDisabled() {
    Bind(*this, false);
}

void SavePanel::OnBeforeFirstFrame() {
    Refresh();
    Status("Nothing saved or loaded yet");
}

void SavePanel::AddCoin() {
    ++record.coins;
    Refresh();
}

void SavePanel::NextColor() {
    record.colorIndex = (record.colorIndex + 1) % kColorCount;
    Refresh();
}

void SavePanel::SaveRecord() {
    // SaveObject is called directly because the Save template drops the result that the status
    // line needs.
    const bool saved =
        IOManager::Instance()->SaveObject(std::string(kSaveName), platform::RefTo(record));
    Status(saved ? "Saved" : "Not saved (see the log)");
}

void SavePanel::LoadRecord() {
    const bool loaded =
        IOManager::Instance()->LoadObject(std::string(kSaveName), platform::RefTo(record));
    // The load writes into the record itself, so the label and swatch have to be redrawn to show
    // it.
    Refresh();
    Status(loaded ? "Loaded" : "Nothing to load");
}

void SavePanel::DeleteRecord() {
    IOManager& store = *IOManager::Instance();
    // Delete returns nothing, so the file is looked up beforehand, under the same path the store
    // builds. The record in memory keeps its values.
    const bool existed = platform::DataFiles::Current().FileExists(std::string(IOManager::kFolder) +
                                                                   "/" + std::string(kSaveName));
    store.Delete(std::string(kSaveName));
    Status(existed ? "Deleted" : "Nothing to delete");
}

// The label and the swatch are each optional; a missing one does not stop the other from updating.
void SavePanel::Refresh() {
    if (platform::TextLabel* label = recordLabel.Get()) {
        label->SetText(record.name + ": " + std::to_string(record.coins) + " coins");
    }
    if (platform::Image* image = swatch.Get()) {
        image->SetColor(ColorOf(record.colorIndex));
    }
}

void SavePanel::Status(std::string text) {
    if (platform::TextLabel* label = statusLabel.Get()) {
        label->SetText(std::move(text));
    }
}

void SavePanel::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "record", record);
    platform::Field(visitor, "recordLabel", recordLabel);
    platform::Field(visitor, "statusLabel", statusLabel);
    platform::Field(visitor, "swatch", swatch);
    platform::Field(visitor, "coinButton", coinButton);
    platform::Field(visitor, "colorButton", colorButton);
    platform::Field(visitor, "saveButton", saveButton);
    platform::Field(visitor, "loadButton", loadButton);
    platform::Field(visitor, "deleteButton", deleteButton);
}

} // namespace gameflow
