// The UI event system: which element takes a press, a release and a click, how elements without
// handlers let events through, the over-UI test, and button listeners.
#include "platform/input/scripted_source.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/push_button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_event_system.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

// Records every pointer event it receives, with its node's name.
class PointerProbe : public NodeScript,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
    TUFT_SCRIPT(PointerProbe)
public:
    // Must be set before the first event reaches the script, because Note writes through it
    // unchecked; the fixture's Probe does this as it adds the script.
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }

private:
    // An entry is the node's name, a space and the event, such as "A down", so a single journal
    // shared by several probes shows both who was called and in what order.
    void Note(const char* what) { journal->push_back(Node().Name() + " " + what); }
};

// Only hears clicks.
class ClickOnly : public NodeScript, public PointerClickHandler {
    TUFT_SCRIPT(ClickOnly)
public:
    int clicks = 0;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

// Hears presses, drags and releases, noting where each drag was.
class DragProbe : public NodeScript,
                  public PointerDownHandler,
                  public PointerDragHandler,
                  public PointerUpHandler {
    TUFT_SCRIPT(DragProbe)
public:
    // Entries here carry no node name, unlike PointerProbe's. A test that uses both kinds of probe
    // gives this one a vector of its own to tell them apart.
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(const PointerEventData&) override { journal->push_back("down"); }
    void OnDrag(const PointerEventData& data) override {
        // The cast to int drops the decimals that std::to_string would print for a float, so x =
        // 70 is noted as "drag 70" and can be compared as plain text.
        journal->push_back("drag " + std::to_string(static_cast<int>(data.position.x)));
    }
    void OnPointerUp(const PointerEventData&) override { journal->push_back("up"); }
};

// A plain object, not a script: buttons call it through a pointer to the object and the member
// function named as a template argument. It has to stay alive while it is registered.
class Listener {
public:
    int calls = 0;
    void OnClick() { ++calls; }
};

// Builds an engine with one canvas, fed by scripted input, and lets each test place elements by
// screen rectangle. Input is queued on the source and takes effect when the engine steps, so a
// test chooses which events share a frame by where it calls Step. The order of the data members
// matters, since the constructor and destructor tie them to each other.
class UiEvents : public ::testing::Test {
protected:
    UiEvents() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
        engine.GetInput().AttachSource(&input);
        canvas.AddScript<Canvas>();
    }
    // Members are destroyed in reverse order of declaration, so the input source goes before the
    // engine. Detaching it first keeps the engine from holding a pointer to a source that no
    // longer exists.
    ~UiEvents() override { engine.GetInput().AttachSource(nullptr); }

    // An image of the given screen rectangle (bottom-left anchored, pixels).
    SceneNode& Element(const char* name, Rect rect, SceneNode* parent = nullptr) {
        // Without a parent the element goes directly under the fixture's canvas, as a later
        // sibling of those already there, and so is drawn over them.
        SceneNode& node = engine.CreateNode(name, parent != nullptr ? parent : &canvas);
        auto& rt = node.AddScript<RectTransform>();
        // With both anchors and the pivot at the bottom-left corner, the anchored position is the
        // offset between the parent's corner and the element's, and the size delta is the
        // element's full size.
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        // Children are placed relative to their parent's corner.
        const Rect parentRect = rt.ParentRect();
        // Turns a screen position into an offset from the parent. For a parent whose corner is at
        // (100, 100), an element wanted at (120, 130) gets (20, 30); under a parent at the origin
        // the numbers stay as given.
        rt.SetAnchoredPosition(Vec2(rect.x, rect.y) - parentRect.Min());
        rt.SetSizeDelta(rect.Size());
        // The image is what the pointer hits: with it disabled, or not a raycast target, the
        // element is no longer found.
        node.AddScript<Image>();
        return node;
    }
    PointerProbe& Probe(SceneNode& node) {
        auto& probe = node.AddScript<PointerProbe>();
        probe.journal = &journal;
        return probe;
    }

    // Press and release take a frame each, so the handlers hear the press in the first step and
    // the release and click in the second. Tests that need both in one frame queue them on the
    // input themselves.
    void Tap(float x, float y) {
        input.PressPointer(x, y);
        engine.Step(0.1);
        input.ReleasePointer(x, y);
        engine.Step(0.1);
    }

    // Declared before the engine so that it outlives it: the engine's logger keeps a pointer to
    // this sink.
    LogCapture log;
    Engine engine;
    ScriptedSource input;
    // Created by the engine during member initialisation, so it has to be declared after it. The
    // constructor body then adds the Canvas script.
    SceneNode& canvas = engine.CreateNode("Canvas");
    std::vector<std::string> journal;
};

TEST_F(UiEvents, TheTopMostHandlingElementTakesTheEvents) {
    // Three overlapping elements; later siblings and children draw over earlier ones.
    SceneNode& back = Element("Back", {0, 0, 500, 500});
    SceneNode& front = Element("Front", {100, 100, 200, 200});
    SceneNode& child = Element("BackChild", {400, 400, 50, 50}, &back);
    Probe(back);
    Probe(front);
    Probe(child);

    struct Case {
        Vec2 point;
        const char* expected; // the node that takes down, up and click
    };
    // BackChild covers 400 to 450 on both axes and Front 100 to 300, so each of the first two
    // points lies on Back and exactly one other element. At (50, 450) the height matches BackChild
    // but x does not, which leaves Back alone.
    const Case cases[] = {
        {{150, 150}, "Front"},     // front over back
        {{420, 420}, "BackChild"}, // a child over its parent
        {{50, 450}, "Back"},       // only the back is there
    };
    for (const Case& c : cases) {
        journal.clear();
        Tap(c.point.x, c.point.y);
        const std::string n = c.expected;
        EXPECT_EQ(journal, (std::vector<std::string>{n + " down", n + " up", n + " click"}));
    }
    journal.clear();
    Tap(700, 700);
    EXPECT_TRUE(journal.empty()) << "nothing under the pointer";
}

TEST_F(UiEvents, ElementsWithoutHandlersLetEventsThroughAndLabelsReachTheirButton) {
    SceneNode& button = Element("Button", {0, 0, 300, 300});
    Probe(button);
    SceneNode& label = Element("Label", {50, 50, 100, 100}, &button);
    label.AddScript<TextLabel>();
    Element("Decoration", {0, 0, 1080, 1920}); // drawn over everything, handles nothing

    // The point lies on all three images. Decoration has no handler and no handling parent below
    // the canvas, so the search goes on to the label, whose parent is the button.
    Tap(60, 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"Button down", "Button up", "Button click"}));
}

TEST_F(UiEvents, EachEventGoesToItsOwnNearestHandler) {
    SceneNode& lower = Element("Lower", {0, 0, 300, 300});
    Probe(lower);
    // Same rectangle as Lower and added later, so it is on top at every point they share.
    SceneNode& upper = Element("Upper", {0, 0, 300, 300});
    auto& clicks = upper.AddScript<ClickOnly>();

    Tap(10, 10);
    // The click arrives although another element took the press and the release: the handler for a
    // click is looked up separately from the handler for a press.
    EXPECT_EQ(clicks.clicks, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Lower down", "Lower up"}))
        << "the upper element handles clicks only; presses and releases pass beneath it";
}

TEST_F(UiEvents, AClickIsAPressAndAReleaseOnTheSameElement) {
    SceneNode& a = Element("A", {0, 0, 100, 100});
    SceneNode& b = Element("B", {200, 0, 100, 100});
    Probe(a);
    Probe(b);

    input.PressPointer(50, 50);
    engine.Step(0.1);
    // Moves from A, which ends at x = 100, onto B, which spans 200 to 300. B handles all three
    // events, so its absence from the journal shows that the release follows the press.
    input.MovePointer(250, 50);
    engine.Step(0.1);
    input.ReleasePointer(250, 50);
    engine.Step(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A down", "A up"}))
        << "the release goes to the pressed element; no click anywhere";

    journal.clear();
    input.PressPointer(50, 50);
    input.ReleasePointer(50, 50);
    engine.Step(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A down", "A up", "A click"}))
        << "press and release within one frame";
}

TEST_F(UiEvents, DragsGoToThePressedHandlerWhenThePointerMoves) {
    SceneNode& a = Element("A", {0, 0, 100, 100});
    a.AddScript<DragProbe>().journal = &journal;
    input.MovePointer(50, 50);
    engine.Step(0.1);
    EXPECT_TRUE(journal.empty()) << "no drag without a press";

    input.PressPointer(50, 50);
    engine.Step(0.1);
    engine.Step(0.1); // held, not moved: no drag
    input.MovePointer(60, 50);
    input.MovePointer(70, 50);
    engine.Step(0.1); // two moves in one frame: one drag, where the pointer ended
    input.MovePointer(500, 50);
    engine.Step(0.1); // off the element: still its drag
    input.MovePointer(80, 50);
    input.ReleasePointer(80, 50);
    engine.Step(0.1); // the frame of the release delivers the release only
    input.MovePointer(90, 50);
    engine.Step(0.1);
    // Of the moves, 50 came before the press, 60 was overtaken by 70 in the same frame, 80 shared
    // its frame with the release and 90 came after it, which leaves 70 and 500.
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "drag 70", "drag 500", "up"}));
}

// Each case is one frame's pointer events; every event is hit-tested where it happened, so what
// was pressed is the element under the press, not under the pointer at the frame's end.
TEST_F(UiEvents, EventsInOneFrameGoWhereEachHappened) {
    SceneNode& a = Element("A", {0, 0, 100, 100});
    SceneNode& b = Element("B", {200, 0, 100, 100});
    for (SceneNode* node : {&a, &b}) {
        auto& probe = node->AddScript<PointerProbe>();
        probe.journal = &journal;
    }
    // Its down and up handlers are the probe before it; it hears the drags only.
    auto& drag = a.AddScript<DragProbe>();
    // Kept apart from the fixture's journal, so that each case can state the presses and the drags
    // it expects separately.
    std::vector<std::string> drags;
    drag.journal = &drags;
    struct Case {
        const char* name;
        std::vector<InputEvent> frame;
        std::vector<std::string> journal;
        std::vector<std::string> drags;
        bool onUi; // PointerPressOnUi in that frame, and in the frame of its release
    };
    // A covers x from 0 to 100 and B from 200 to 300, so x = 50 is on A, 250 on B and 500 on
    // neither. Where a frame holds two presses, the last one decides onUi: the tap on A followed
    // by a press at 500 expects false.
    const Case cases[] = {
        {"a press, then a drag away",
         {InputEvent::PointerDown(50, 50), InputEvent::PointerMove(250, 50)},
         {"A down"},
         {"drag 250"},
         true},
        {"a press, a drag away and the release",
         {InputEvent::PointerDown(50, 50), InputEvent::PointerMove(250, 50),
          InputEvent::PointerUp(250, 50)},
         {"A down", "A up"},
         {},
         true},
        {"a press off the UI released over it",
         {InputEvent::PointerDown(500, 50), InputEvent::PointerUp(250, 50)},
         {},
         {},
         false},
        {"a tap on B, then a press on A",
         {InputEvent::PointerDown(250, 50), InputEvent::PointerUp(250, 50),
          InputEvent::PointerDown(50, 50)},
         {"B down", "B up", "B click", "A down"},
         {},
         true},
        {"a tap on A, then a press off the UI",
         {InputEvent::PointerDown(50, 50), InputEvent::PointerUp(50, 50),
          InputEvent::PointerDown(500, 50)},
         {"A down", "A up", "A click"},
         {},
         false},
    };
    UiEventSystem& ui = UiEventSystem::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        drags.clear();
        for (const InputEvent& event : c.frame) {
            input.Push(event);
        }
        engine.Step(0.1);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(drags, c.drags);
        EXPECT_EQ(ui.PointerPressOnUi(), c.onUi);
        // Cases that end with the pointer down are released here, off the UI, which shows that the
        // answer depends on where the press was and not on the release. It also lets the next case
        // start with the pointer up.
        if (engine.InputNow().PointerHeld()) {
            input.ReleasePointer(500, 500);
            engine.Step(0.1);
            EXPECT_EQ(ui.PointerPressOnUi(), c.onUi) << "in the frame of its release";
        }
        engine.Step(0.1);
        EXPECT_FALSE(ui.PointerPressOnUi()) << "a frame after its release";
    }
}

TEST_F(UiEvents, InactiveDisabledAndNonTargetElementsAreNotHit) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(SceneNode& node);
    };
    const Case cases[] = {
        {"inactive node", [](SceneNode& n) { n.SetActive(false); }},
        {"disabled image", [](SceneNode& n) { n.GetScript<Image>()->SetEnabled(false); }},
        {"not a raycast target",
         [](SceneNode& n) { n.GetScript<Image>()->SetRaycastTarget(false); }},
    };
    UiEventSystem& ui = UiEventSystem::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneNode& node = Element("Target", {0, 0, 100, 100});
        Probe(node);
        // Shows that the element is hit before the change, so the false that follows can only come
        // from the change. Both answers are read without a step in between.
        EXPECT_TRUE(ui.IsOverUi({50, 50}));
        c.change(node);
        EXPECT_FALSE(ui.IsOverUi({50, 50}));
        journal.clear();
        Tap(50, 50);
        EXPECT_TRUE(journal.empty());
        // Removes the element so that the next case starts with its own Target as the only one at
        // this place.
        engine.DestroyImmediate(node);
    }
}

TEST_F(UiEvents, PointerOverUiFollowsThePointer) {
    Element("Panel", {100, 100, 100, 100});
    UiEventSystem& ui = UiEventSystem::Current();
    input.MovePointer(150, 150);
    engine.Step(0.1);
    EXPECT_TRUE(ui.IsPointerOverUi());
    // One pixel to the left of the panel, which begins at x = 100.
    input.MovePointer(99, 150);
    engine.Step(0.1);
    EXPECT_FALSE(ui.IsPointerOverUi());
    // RaycastAll tests the point it is given, so it finds the panel although the pointer is now
    // outside it.
    EXPECT_EQ(ui.RaycastAll({150, 150}).size(), 1u);

    canvas.GetScript<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(ui.IsOverUi({150, 150})) << "a disabled canvas shows nothing";
}

TEST_F(UiEvents, HigherSortingCanvasesAreOnTop) {
    SceneNode& overlay = engine.CreateNode("Overlay");
    overlay.AddScript<Canvas>().SetSortingOrder(5);
    SceneNode& top = Element("OnOverlay", {0, 0, 100, 100}, &overlay);
    Probe(top);
    canvas.GetScript<Canvas>()->SetSortingOrder(1);
    Probe(Element("OnCanvas", {0, 0, 100, 100}));

    Tap(10, 10);
    EXPECT_EQ(journal.front(), "OnOverlay down");
    // Stops the test if the list has another size, so front() below is not called on an empty one.
    // Both elements are listed, the covered one included.
    ASSERT_EQ(UiEventSystem::Current().RaycastAll({10, 10}).size(), 2u);
    EXPECT_EQ(&UiEventSystem::Current().RaycastAll({10, 10}).front()->Node(), &top);
}

TEST_F(UiEvents, ButtonsRunTheirListenersWhileInteractable) {
    SceneNode& node = Element("Button", {0, 0, 100, 100});
    auto& button = node.AddScript<PushButton>();
    Listener first, second;
    button.AddListener<&Listener::OnClick>(&first);
    button.AddListener<&Listener::OnClick>(&second);

    Tap(10, 10);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);

    // Both listeners use the same member function, so the object's address is what tells them
    // apart: only the first stops counting.
    button.RemoveListener<&Listener::OnClick>(&first);
    Tap(10, 10);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 2);

    button.SetInteractable(false);
    Tap(10, 10);
    EXPECT_EQ(second.calls, 2);
    button.SetInteractable(true);

    // Registered again so that RemoveAllListeners has two listeners to drop; the last tap must
    // then leave the counts at 1 and 2.
    button.AddListener<&Listener::OnClick>(&first);
    button.RemoveAllListeners();
    EXPECT_EQ(button.ListenerCount(), 0u);
    Tap(10, 10);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 2);
}

class Thrower : public NodeScript, public PointerClickHandler {
    TUFT_SCRIPT(Thrower)
public:
    void OnPointerClick(const PointerEventData&) override { throw std::runtime_error("boom"); }
};

TEST_F(UiEvents, AHandlerThatThrowsIsLoggedAndTheEngineCarriesOn) {
    SceneNode& node = Element("Faulty", {0, 0, 100, 100});
    node.AddScript<Thrower>();
    // The exception is thrown inside Step. If it came out of there, the test would fail here,
    // before the log is looked at.
    Tap(10, 10);
    // Exactly one, because the script handles clicks only and the tap makes a single click.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("boom"));
}

} // namespace
} // namespace platform::testing
