// SelectedObjects and MouthSelection: which preview model shows, when, and the handlers they
// leave behind. The row's selection is raised as the row raises it when an item is clicked.
#include "crafting/mouth_selection.h"
#include "crafting/selected_objects.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "tests/crafting/scroll_row_support.h"
#include "ui/horizontal_scroller.h"
#include "ui/scroll_item.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace crafting::testing {
namespace {

// Drives two preview scripts through one shared stage: a row of items whose selection event is
// raised by hand, and a preview node whose child models are shown or hidden in answer. The fixture
// builds the row and the inactive preview node; a test then adds a script, fills in its fields and
// activates the node, in that order, so that enabling finds the fields set. From there it raises
// item indices on the row and compares the models' active flags, the handler count and the
// captured log with what it expects.
class SelectionPreviews : public ::testing::Test {
protected:
    // Sizes both the row and the model list, so item i and model i pair up. The valid indices are
    // 0 to 3, and kChoices itself is the first one out of range.
    static constexpr int kChoices = 4;

    SelectionPreviews() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
        platform::SceneNode& rowNode = engine.CreateNode("Row");
        row = &rowNode.AddScript<ui::HorizontalScroller>();
        for (int i = 0; i < kChoices; ++i) {
            AddRowItem(engine, engine.CurrentScene(), *row, "Item" + std::to_string(i));
        }
        previewNode = &engine.CreateNode("Preview");
        previewNode->SetActive(false);
        for (int i = 0; i < kChoices; ++i) {
            models.emplace_back(&engine.CreateNode("Model" + std::to_string(i), previewNode));
        }
    }

    // Reads each model's own flag, which does not depend on whether the parent preview node is
    // active.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& model : models) {
            shown.push_back(model->ActiveSelf());
        }
        return shown;
    }
    static std::vector<bool> Only(int i) {
        std::vector<bool> shown(kChoices, false);
        shown[static_cast<std::size_t>(i)] = true;
        return shown;
    }

    // Declared before the engine, which holds a pointer to it as a log sink: members are destroyed
    // in reverse order, so the sink outlives the engine.
    platform::LogCapture log;
    platform::Engine engine;
    ui::HorizontalScroller* row = nullptr;
    platform::SceneNode* previewNode = nullptr;
    NodeList models;
};

struct ModelCase {
    const char* name;
    ObjectSelectionType type;
    // The row's current item when the preview is enabled; -1: none.
    int current;
    // With no current item all four stay true, because enabling hides nothing until a selection
    // arrives.
    std::vector<bool> shownAtEnable;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ModelCase& c, std::ostream* out) {
    *out << c.name;
}

class SelectedObjectsCases : public SelectionPreviews,
                             public ::testing::WithParamInterface<ModelCase> {};

TEST_P(SelectedObjectsCases, MirrorsTheRowFromEnableOn) {
    const ModelCase& c = GetParam();
    // Skipping -1 also keeps it from being cast to a huge unsigned index.
    if (c.current >= 0) {
        row->m_currentItemSelected = row->items[static_cast<std::size_t>(c.current)];
    }
    auto& preview = previewNode->AddScript<SelectedObjects>();
    preview.m_Models = models;
    preview.m_SelectionObjectType = c.type;
    preview.m_HorizontalScroller = row;
    previewNode->SetActive(true);
    EXPECT_EQ(Shown(), c.shownAtEnable);

    // Going back to 3 checks that a model hidden by a later selection is shown again.
    for (const int selected : {3, 0, 3}) {
        row->OnItemIsSelected.Raise(selected);
        EXPECT_EQ(Shown(), Only(selected)) << "after selecting " << selected;
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SelectedObjectsCases,
    ::testing::Values(
        ModelCase{
            "EyesWithACurrentItem", ObjectSelectionType::Eyes, 2, {false, false, true, false}},
        ModelCase{
            "MouthWithACurrentItem", ObjectSelectionType::Mouth, 1, {false, true, false, false}},
        ModelCase{"NothingSelectedYet", ObjectSelectionType::Eyes, -1, {true, true, true, true}}),
    [](const ::testing::TestParamInfo<ModelCase>& param) { return std::string(param.param.name); });

TEST_F(SelectionPreviews, ADestroyedSelectedObjectsLeavesTheRow) {
    auto& preview = previewNode->AddScript<SelectedObjects>();
    preview.m_Models = models;
    preview.m_HorizontalScroller = row;
    previewNode->SetActive(true);
    previewNode->SetActive(false);
    previewNode->SetActive(true); // listens a second time
    // Disabling does not remove the handler, so two enables leave two, and destruction has to take
    // both away.
    EXPECT_EQ(row->OnItemIsSelected.Count(), 2u);
    engine.Destroy(preview);
    engine.Step(0.02);
    EXPECT_EQ(row->OnItemIsSelected.Count(), 0u);
    row->OnItemIsSelected.Raise(1);
    // No selection was raised before the destruction, so all models are still shown; a leftover
    // handler would have left only model 1.
    EXPECT_EQ(Shown(), std::vector<bool>(kChoices, true)) << "the models are left alone";
}

TEST_F(SelectionPreviews, MouthSelectionShowsTheFirstMouthThenEachSelectionWithALogLine) {
    // A hidden model and a preset index of 3 make sure that enabling really resets both, rather
    // than happening to match the defaults.
    models[2]->SetActive(false);
    auto& mouth = previewNode->AddScript<MouthSelection>();
    mouth.m_Scroller = row;
    mouth.m_Mouths = models;
    mouth.index = 3;
    previewNode->SetActive(true);
    EXPECT_EQ(mouth.index, 0);
    EXPECT_EQ(Shown(), Only(0));
    EXPECT_TRUE(log.Entries().empty());

    for (const int selected : {2, 3}) {
        row->OnItemIsSelected.Raise(selected);
        EXPECT_EQ(mouth.index, selected);
        EXPECT_EQ(Shown(), Only(selected));
        ASSERT_FALSE(log.Entries().empty());
        const platform::LogEntry& line = log.Entries().back();
        // The selection line is logged at Error level, so an error count of zero cannot be
        // expected in this test.
        EXPECT_EQ(line.level, platform::LogLevel::Error);
        EXPECT_EQ(line.text, "Change Item " + std::to_string(selected));
    }
    // One line for each of the two selections, and none from enabling.
    EXPECT_EQ(log.Entries().size(), 2u);

    // Enabling again starts over from the first mouth.
    previewNode->SetActive(false);
    previewNode->SetActive(true);
    EXPECT_EQ(mouth.index, 0);
    EXPECT_EQ(Shown(), Only(0));
}

TEST_F(SelectionPreviews, MouthSelectionKeepsListeningWhileDisabledAndLeavesWhenDestroyed) {
    auto& mouth = previewNode->AddScript<MouthSelection>();
    mouth.m_Scroller = row;
    mouth.m_Mouths = models;
    previewNode->SetActive(true);
    // Disables the script alone while its node stays active; the selection still moves the index
    // from 0 to 1.
    mouth.SetEnabled(false);
    row->OnItemIsSelected.Raise(1);
    EXPECT_EQ(mouth.index, 1);
    EXPECT_EQ(Shown(), Only(1));

    engine.Destroy(mouth);
    engine.Step(0.02);
    EXPECT_EQ(row->OnItemIsSelected.Count(), 0u);
    row->OnItemIsSelected.Raise(2);
    EXPECT_EQ(Shown(), Only(1));
}

TEST_F(SelectionPreviews, ASelectionOutsideTheModelsIsLoggedAndHidesThemAll) {
    auto& preview = previewNode->AddScript<SelectedObjects>();
    preview.m_Models = models;
    preview.m_HorizontalScroller = row;
    previewNode->SetActive(true);
    // Index 4 is one past the last model. The error does not escape from the raise: the test runs
    // on, finds every model hidden and reads the failure from the log.
    row->OnItemIsSelected.Raise(kChoices);
    EXPECT_EQ(Shown(), std::vector<bool>(kChoices, false));
    EXPECT_TRUE(log.Contains("IndexOutOfRangeError")) << "the engine logs the handler's error";
    EXPECT_TRUE(log.Contains("m_Models"));
}

} // namespace
} // namespace crafting::testing
