// The pointer button: a tap delivered by the UI event system becomes its press, release and click
// events, each with the button itself, and nothing at all while it is not interactable.
#include "platform/input/scripted_source.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_button.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui::testing {
namespace {

// Writes down the button's events in the order they are raised. An event that passes a button
// other than the expected one is marked in its text, for example "click (another button)", so
// comparing the list checks order, count and sender at once.
struct Journal {
    const UIButton* expected = nullptr;
    std::vector<std::string> events;
    void Down(UIButton& b) { Note("down", b); }
    void Up(UIButton& b) { Note("up", b); }
    void Click(UIButton& b) { Note("click", b); }
    void Note(const char* what, const UIButton& b) {
        events.push_back(std::string(what) + (&b == expected ? "" : " (another button)"));
    }
};

TEST(UIButtonTest, ATapRaisesItsEventsOnlyWhileInteractable) {
    struct Case {
        bool interactable;
        std::vector<std::string> events;
    };
    const Case cases[] = {{true, {"down", "up", "click"}}, {false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interactable ? "interactable" : "not interactable");
        // Declared before the engine and so destroyed after it: the logger holds a pointer to this
        // sink for as long as the engine lives.
        platform::LogCapture log;
        platform::Engine engine;
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
        platform::ScriptedSource input;
        engine.GetInput().AttachSource(&input);
        platform::SceneNode& canvas = engine.CreateNode("Canvas");
        canvas.AddScript<platform::Canvas>();
        platform::SceneNode& node = engine.CreateNode("Button", &canvas);
        auto& rect = node.AddScript<platform::RectTransform>();
        // With anchors and pivot at the canvas's corner the button covers x 100 to 300 and y 100
        // to 200, so the tap at (150, 150) lands inside it.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({100, 100});
        rect.SetSizeDelta({200, 100});
        node.AddScript<platform::Image>();
        UIButton& button = node.AddScript<UIButton>();
        EXPECT_TRUE(button.interactable) << "interactable as constructed";
        button.interactable = c.interactable;
        Journal journal;
        journal.expected = &button;
        button.OnMouseDown.Add<&Journal::Down>(&journal);
        button.OnMouseUp.Add<&Journal::Up>(&journal);
        button.OnMouseClick.Add<&Journal::Click>(&journal);

        input.PressPointer(150, 150);
        // A step between press and release lets the engine see them as two separate changes of the
        // pointer.
        engine.Step(0.01);
        input.ReleasePointer(150, 150);
        engine.Step(0.01);
        EXPECT_EQ(journal.events, c.events);
        for (const platform::LogEntry& entry : log.Entries()) {
            EXPECT_NE(entry.level, platform::LogLevel::Error) << entry.text;
        }
        // The source is declared after the engine and so destroyed first; detaching it keeps the
        // engine from holding a dangling pointer during its own teardown.
        engine.GetInput().AttachSource(nullptr);
    }
}

} // namespace
} // namespace ui::testing
