// Sliders: clamping, whole numbers, notification and the fill rectangle; images clamp their fill.
#include "platform/scene/engine.h"
#include "platform/serialization/json_form.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace platform::testing {
namespace {

class Recorder {
public:
    // Holds every notified value in order, so a repeated or missing notification shows up as well
    // as a wrong one.
    std::vector<float> values;
    void OnValue(float v) { values.push_back(v); }
};

class Sliders : public ::testing::Test {
protected:
    Sliders() { engine.SetConsoleLogging(false); }
    Engine engine;
    Slider& slider = engine.CreateNode("Bar").AddScript<Slider>();
};

TEST_F(Sliders, ValuesAreClampedAndNotifiedOnChange) {
    Recorder r;
    slider.OnValueChanged().Add<&Recorder::OnValue>(&r);
    struct Case {
        float set;
        float stored;
    };
    // Starting from 0, the stored value goes 0.3, 1, 1, 0, 0. The second 1 and the NaN, which is
    // stored as 0, change nothing, so three notifications come from five calls.
    const Case cases[] = {{0.3f, 0.3f}, {1.7f, 1.0f}, {1.0f, 1.0f}, {-2.0f, 0.0f}, {NAN, 0.0f}};
    for (const Case& c : cases) {
        slider.SetValue(c.set);
        EXPECT_EQ(slider.Value(), c.stored);
    }
    EXPECT_EQ(r.values, (std::vector<float>{0.3f, 1.0f, 0.0f})) << "only changes notify";
    slider.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(slider.Value(), 0.5f);
    EXPECT_EQ(r.values.size(), 3u);
}

TEST_F(Sliders, WholeNumbersAndLimits) {
    slider.SetMaxValue(10.0f);
    slider.SetWholeNumbers(true);
    // 3.5 and 2.5 are both exact floats and true ties. They go to 4 and 2, where rounding halves
    // up would give 4 and 3.
    slider.SetValue(3.5f);
    EXPECT_EQ(slider.Value(), 4.0f) << "halves to even";
    slider.SetValue(2.5f);
    EXPECT_EQ(slider.Value(), 2.0f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.2f);
    slider.SetMinValue(5.0f);
    EXPECT_EQ(slider.Value(), 5.0f) << "re-clamped to the new minimum";
    // The minimum is 5, so the limits meet there and the range is empty. The normalised value must
    // then be 0 and not the NaN that 0 / 0 would give.
    slider.SetMaxValue(1.0f);
    EXPECT_EQ(slider.MaxValue(), 5.0f) << "a maximum below the minimum is raised to it";
    EXPECT_EQ(slider.NormalizedValue(), 0.0f);
}

TEST_F(Sliders, TheFillRectShowsTheNormalisedValue) {
    auto& fill = engine.CreateNode("Fill", &slider.Node()).AddScript<RectTransform>();
    slider.SetFillRect(&fill);
    slider.SetValue(0.25f);
    EXPECT_EQ(fill.AnchorMin().x, 0.0f);
    EXPECT_EQ(fill.AnchorMax().x, 0.25f);
    // Changing the direction has to lay out the fill again by itself, as no value is set
    // afterwards. Filling from the top, a value of 0.25 covers y from 1 - 0.25 = 0.75 up to 1.
    slider.SetDirection(SliderDirection::TopToBottom);
    EXPECT_EQ(fill.AnchorMin().y, 0.75f);
    EXPECT_EQ(fill.AnchorMax().y, 1.0f);
}

TEST(Image, FillAmountIsClamped) {
    Engine engine;
    engine.SetConsoleLogging(false);
    auto& image = engine.CreateNode("Fill").AddScript<Image>();
    EXPECT_EQ(image.FillAmount(), 1.0f);
    // Pairs of the amount set and the amount stored. NaN needs care because comparisons with it
    // are false, so a simple clamp may let it through.
    const float cases[][2] = {{0.4f, 0.4f}, {1.5f, 1.0f}, {-0.1f, 0.0f}, {NAN, 0.0f}};
    for (const auto& c : cases) {
        image.SetFillAmount(c[0]);
        EXPECT_EQ(image.FillAmount(), c[1]);
    }
}

TEST(Image, StoredFieldsReadEnumsByName) {
    Engine engine;
    engine.SetConsoleLogging(false);
    auto& image = engine.CreateNode("Circle").AddScript<Image>();
    const auto result =
        OverwriteFromJson(image, R"({"type":"Filled","fillMethod":"Radial360","fillAmount":0.25,
                   "color":{"r":1,"g":0,"b":0,"a":1},"raycastTarget":false})");
    // Stops here with the reader's own error message, since the field checks below mean little if
    // the JSON was not applied.
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(image.Type(), ImageType::Filled);
    EXPECT_EQ(image.GetFillMethod(), FillMethod::Radial360);
    EXPECT_EQ(image.FillAmount(), 0.25f);
    EXPECT_EQ(image.Color(), Rgba::Red);
    EXPECT_FALSE(image.RaycastTarget());
}

} // namespace
} // namespace platform::testing
