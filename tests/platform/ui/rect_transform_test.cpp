// Rectangle layout against worked values: anchors, pivots, size deltas and offsets, parent to
// child, on a canvas with and without scaling.
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

// Compares field by field with gtest's tolerance of a few units in the last place, so rounding in
// the layout is accepted and a failure names the edge or size that differs.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// No test here steps the engine, so each rectangle read has to reflect the setters called before
// it.
class Layout : public ::testing::Test {
protected:
    Layout() {
        engine.SetConsoleLogging(false);
        canvasNode.AddScript<Canvas>();
    }

    RectTransform& Element(SceneNode& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                           Vec2 sizeDelta, Vec2 pivot) {
        auto& rt = engine.CreateNode("Element", &parent).AddScript<RectTransform>();
        rt.SetAnchorMin(anchorMin);
        rt.SetAnchorMax(anchorMax);
        rt.SetAnchoredPosition(position);
        rt.SetSizeDelta(sizeDelta);
        // Set last on purpose of the expected values: they hold if changing the pivot leaves the
        // stored position and size delta as they were, and moves the rectangle instead.
        rt.SetPivot(pivot);
        return rt;
    }

    Engine engine; // the headless screen: 1080 x 1920
    SceneNode& canvasNode = engine.CreateNode("Canvas");
};

// The size is the anchor span plus the size delta, and the pivot point sits at the pivot's share
// of that span plus the position. For the top bar the span is 1080 by 0, so the size is 1080 by
// 100. Its pivot is at y = 1920 - 50 = 1870, and half the height below that is 1820.
TEST_F(Layout, AnchorMathOnTheCanvas) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, position, sizeDelta, pivot;
        Rect expected;
    };
    const Case cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {0.5f, 0.5f},
         {440, 910, 200, 100}},
        {"centred, moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {200, 100},
         {0.5f, 0.5f},
         {450, 890, 200, 100}},
        {"bottom-left corner, pivot there",
         {0, 0},
         {0, 0},
         {30, 40},
         {100, 50},
         {0, 0},
         {30, 40, 100, 50}},
        {"top-right corner, pivot there",
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         {1, 1},
         {970, 1860, 100, 50}},
        {"stretched full screen", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0, 1080, 1920}},
        {"stretched with margins of 20",
         {0, 0},
         {1, 1},
         {0, 0},
         {-40, -40},
         {0.5f, 0.5f},
         {20, 20, 1040, 1880}},
        {"top bar, stretched across",
         {0, 1},
         {1, 1},
         {0, -50},
         {0, 100},
         {0.5f, 0.5f},
         {0, 1820, 1080, 100}},
        {"bottom half, pivot at the top",
         {0, 0},
         {1, 0.5f},
         {0, 0},
         {0, 0},
         {0.5f, 1},
         {0, 0, 1080, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& rt =
            Element(canvasNode, c.anchorMin, c.anchorMax, c.position, c.sizeDelta, c.pivot);
        ExpectRect(rt.GetRect(), c.expected);
    }
}

TEST_F(Layout, ChildrenLayOutInTheirParentsRect) {
    auto& panel = Element(canvasNode, {0, 0}, {0, 0}, {100, 200}, {400, 300}, {0, 0});
    // Right half of the panel, inset by 10 on every side.
    auto& child = Element(panel.Node(), {0.5f, 0}, {1, 1}, {0, 0}, {-20, -20}, {0.5f, 0.5f});
    ExpectRect(child.ParentRect(), {100, 200, 400, 300});
    // The anchors span x from 300 to 500 and y from 200 to 500. Taking 20 off each size leaves 180
    // by 280, centred on (400, 350), so the corner is at (310, 210).
    ExpectRect(child.GetRect(), {310, 210, 180, 280});

    panel.SetAnchoredPosition({0, 0});
    ExpectRect(child.GetRect(), {210, 10, 180, 280}); // children follow at once
}

TEST_F(Layout, OffsetsMoveOneCornerAndKeepTheOther) {
    auto& rt = Element(canvasNode, {0, 0}, {1, 1}, {0, 0}, {-40, -40}, {0.5f, 0.5f});
    // An offset is the distance of a corner from its anchor. A size delta of -40 around a central
    // pivot moves each corner in by 20, which is positive at the bottom-left and negative at the
    // top-right.
    EXPECT_EQ(rt.OffsetMin(), Vec2(20, 20));
    EXPECT_EQ(rt.OffsetMax(), Vec2(-20, -20));
    // The top-right corner stays at (1060, 1900), so the size becomes 1060 - 50 = 1010 by 1900.
    // Position and size delta both have to change for that.
    rt.SetOffsetMin({50, 0});
    ExpectRect(rt.GetRect(), {50, 0, 1010, 1900});
    rt.SetOffsetMax({0, 0});
    ExpectRect(rt.GetRect(), {50, 0, 1030, 1920});
}

TEST_F(Layout, ScaledCanvasLaysOutInCanvasUnits) {
    auto& canvas = *canvasNode.GetScript<Canvas>();
    // Authored for 540 x 960, matched on width: the 1080-wide screen scales by 2.
    canvas.SetReferenceResolution({540, 960}, 0.0f);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    // The canvas measures the 1080 by 1920 screen in its own units, so each side is divided by the
    // scale of 2.
    ExpectRect(canvas.CanvasRect(), {0, 0, 540, 960});
    auto& rt = Element(canvasNode, {0, 0}, {0, 0}, {10, 10}, {100, 50}, {0, 0});
    ExpectRect(rt.GetRect(), {10, 10, 100, 50});
    // GetRect() stays in canvas units, while ScreenRect() multiplies corner and size by the scale.
    ExpectRect(rt.ScreenRect(), {20, 20, 200, 100});

    // Authored for 1080 x 960: width ratio 1, height ratio 2; halfway in log space is sqrt 2.
    canvas.SetReferenceResolution({1080, 960}, 0.5f);
    // Blending the logarithms gives 2 to the power 0.5, about 1.414, where a plain average of 1
    // and 2 would give 1.5. The logarithms and powers round, hence the looser tolerance.
    EXPECT_NEAR(canvas.ScaleFactor(), std::sqrt(2.0f), 1e-5f);
}

} // namespace
} // namespace platform::testing
