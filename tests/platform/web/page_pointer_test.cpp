// A page's touches and mouse as the game's one primary pointer.
#include "platform/web/page_pointer.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace platform {
namespace {

// A 390 x 844 CSS-pixel canvas drawn at twice that: CSS (x, y) from the top left is buffer
// (2x, 1688 - 2y) from the bottom left.
class PagePointerTest : public ::testing::Test {
protected:
    // The canvas size is set before any report, as the conversion needs it. The scale is 780 / 390
    // = 2 across and 1688 / 844 = 2 down.
    PagePointerTest() { m_pointer.SetCanvas(390.0f, 844.0f, {780, 1688}); }

    // One call on the page pointer and the exact events it must append. An empty list means that
    // the report has to be swallowed.
    struct Report {
        const char* what;
        std::function<void(PagePointer&, std::vector<InputEvent>&)> send;
        std::vector<InputEvent> expected;
    };

    // Each report gets a fresh output vector, so an extra event fails the very report that caused
    // it. The pointer keeps its state between reports and between calls to Play(), which makes the
    // order of the list part of the test.
    void Play(const std::vector<Report>& reports) {
        for (const Report& report : reports) {
            std::vector<InputEvent> out;
            report.send(m_pointer, out);
            EXPECT_EQ(out, report.expected) << report.what;
        }
    }

    PagePointer m_pointer;
};

// Touches are told apart by their identifier, here 4 and 7. The first finger at CSS (10, 20)
// becomes (20, 1688 - 40) = (20, 1648), and its move to (15.5, 22) becomes (31, 1644).
TEST_F(PagePointerTest, TheFirstFingerIsThePrimaryPointerUntilItLifts) {
    Play({
        {"first finger down",
         [](auto& p, auto& o) { p.TouchStart(4, 10, 20, o); },
         {InputEvent::PointerDown(20, 1648)}},
        {"second finger down", [](auto& p, auto& o) { p.TouchStart(7, 300, 300, o); }, {}},
        {"second finger moves", [](auto& p, auto& o) { p.TouchMove(7, 310, 300, o); }, {}},
        {"first finger moves",
         [](auto& p, auto& o) { p.TouchMove(4, 15.5f, 22, o); },
         {InputEvent::PointerMove(31, 1644)}},
        {"second finger lifts", [](auto& p, auto& o) { p.TouchEnd(7, 310, 300, o); }, {}},
        {"first finger lifts",
         [](auto& p, auto& o) { p.TouchEnd(4, 16, 22, o); },
         {InputEvent::PointerUp(32, 1644)}},
    });
    EXPECT_FALSE(m_pointer.Held());
}

// Finger 2 is still down when finger 1 lifts, but it is not promoted; the next primary is a finger
// that starts afterwards. Otherwise the game would see a move or a release without a press.
TEST_F(PagePointerTest, AFingerThatWasNeverPrimaryStaysIgnoredAfterThePrimaryLifts) {
    Play({
        {"first down",
         [](auto& p, auto& o) { p.TouchStart(1, 10, 10, o); },
         {InputEvent::PointerDown(20, 1668)}},
        {"second down", [](auto& p, auto& o) { p.TouchStart(2, 50, 50, o); }, {}},
        {"first up",
         [](auto& p, auto& o) { p.TouchEnd(1, 10, 10, o); },
         {InputEvent::PointerUp(20, 1668)}},
        {"second moves", [](auto& p, auto& o) { p.TouchMove(2, 60, 50, o); }, {}},
        {"second up", [](auto& p, auto& o) { p.TouchEnd(2, 60, 50, o); }, {}},
        {"a new finger",
         [](auto& p, auto& o) { p.TouchStart(3, 100, 422, o); },
         {InputEvent::PointerDown(200, 844)}},
    });
}

// A cancel carries no coordinates, so the release is sent without a position. Cancelling finger 8,
// which never went down, leaves the hold of finger 9 alone, and once 9 is cancelled its identifier
// no longer counts.
TEST_F(PagePointerTest, ACancelledTouchReleasesWhereThePointerLastWas) {
    Play({
        {"down",
         [](auto& p, auto& o) { p.TouchStart(9, 10, 10, o); },
         {InputEvent::PointerDown(20, 1668)}},
        {"another finger's cancel", [](auto& p, auto& o) { p.TouchCancel(8, o); }, {}},
        {"cancel", [](auto& p, auto& o) { p.TouchCancel(9, o); }, {InputEvent::PointerUp()}},
        {"a late move of the cancelled finger",
         [](auto& p, auto& o) { p.TouchMove(9, 1, 1, o); },
         {}},
    });
    EXPECT_FALSE(m_pointer.Held());
}

// Button 0 is the left one and 2 the right, as in DOM mouse events. Hovering and pressing count
// inside the 390 by 844 canvas, so x = 400 and x = -1 are dropped. While held, positions are not
// clamped: (400, -10) becomes (800, 1688 + 20) = (800, 1708).
TEST_F(PagePointerTest, TheLeftMouseButtonHoldsAndTheCursorMovesOverTheCanvas) {
    Play({
        {"hover inside",
         [](auto& p, auto& o) { p.MouseMove(100, 100, o); },
         {InputEvent::PointerMove(200, 1488)}},
        {"hover outside", [](auto& p, auto& o) { p.MouseMove(400, 100, o); }, {}},
        {"right button", [](auto& p, auto& o) { p.MouseDown(2, 100, 100, o); }, {}},
        {"left button outside", [](auto& p, auto& o) { p.MouseDown(0, -1, 100, o); }, {}},
        {"left button",
         [](auto& p, auto& o) { p.MouseDown(0, 100, 100, o); },
         {InputEvent::PointerDown(200, 1488)}},
        // Held, the drag follows the cursor off the canvas and ends wherever it is released.
        {"drag outside",
         [](auto& p, auto& o) { p.MouseMove(400, -10, o); },
         {InputEvent::PointerMove(800, 1708)}},
        {"right button up", [](auto& p, auto& o) { p.MouseUp(2, 400, -10, o); }, {}},
        {"left button up",
         [](auto& p, auto& o) { p.MouseUp(0, 395, -10, o); },
         {InputEvent::PointerUp(790, 1708)}},
        {"a second release", [](auto& p, auto& o) { p.MouseUp(0, 395, -10, o); }, {}},
    });
}

// Browsers may follow a touch with emulated mouse events, which would double each press. Whichever
// device holds the pointer keeps it until its own release, so the emulated mouse up must not end
// the finger's hold.
TEST_F(PagePointerTest, TheMouseIsDroppedWhileAFingerHolds) {
    Play({
        {"finger down",
         [](auto& p, auto& o) { p.TouchStart(1, 10, 10, o); },
         {InputEvent::PointerDown(20, 1668)}},
        {"emulated mouse move", [](auto& p, auto& o) { p.MouseMove(10, 10, o); }, {}},
        {"emulated mouse down", [](auto& p, auto& o) { p.MouseDown(0, 10, 10, o); }, {}},
        {"emulated mouse up", [](auto& p, auto& o) { p.MouseUp(0, 10, 10, o); }, {}},
        {"finger up",
         [](auto& p, auto& o) { p.TouchEnd(1, 10, 10, o); },
         {InputEvent::PointerUp(20, 1668)}},
        // And a finger is dropped while the mouse holds.
        {"mouse down",
         [](auto& p, auto& o) { p.MouseDown(0, 5, 5, o); },
         {InputEvent::PointerDown(10, 1678)}},
        {"finger down", [](auto& p, auto& o) { p.TouchStart(2, 10, 10, o); }, {}},
        {"finger up", [](auto& p, auto& o) { p.TouchEnd(2, 10, 10, o); }, {}},
        {"mouse up",
         [](auto& p, auto& o) { p.MouseUp(0, 5, 5, o); },
         {InputEvent::PointerUp(10, 1678)}},
    });
}

TEST_F(PagePointerTest, ANewCanvasSizeAppliesToLaterReportsAndAnEmptyOneIsIgnored) {
    Play({
        {"down",
         [](auto& p, auto& o) { p.TouchStart(1, 100, 100, o); },
         {InputEvent::PointerDown(200, 1488)}},
    });
    // Turned to landscape at three device pixels per CSS pixel.
    m_pointer.SetCanvas(844.0f, 390.0f, {2532, 1170});
    // The finger pressed before the turn is still the primary one. The same CSS point now maps to
    // (100 × 3, 1170 - 300) = (300, 870).
    Play({
        {"move",
         [](auto& p, auto& o) { p.TouchMove(1, 100, 100, o); },
         {InputEvent::PointerMove(300, 870)}},
    });
    // A zero CSS size would leave nothing to divide by, so the previous mapping stays in force and
    // the release below still lands on (300, 870).
    m_pointer.SetCanvas(0.0f, 0.0f, {0, 0});
    Play({
        {"up",
         [](auto& p, auto& o) { p.TouchEnd(1, 100, 100, o); },
         {InputEvent::PointerUp(300, 870)}},
    });
}

} // namespace
} // namespace platform
