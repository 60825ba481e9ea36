// LightParameter: segments blend from stop to stop and wrap, the light's own value as the first
// stop, and channels with too few stops switched off with the lamp's message while the others run.
#include "movement/lights/light_parameter.h"
#include "platform/media/light.h"
#include "tests/movement/movement_fixture.h"

#include <string>

namespace VexmorLibrary::Tools::Lights {
namespace {

using platform::Rgba;

// Runs LightParameter on a lamp and follows its colour, intensity and range channels through their
// lists of stops. Each channel has its own switch, list and time, and each test turns on the ones
// it needs. With segments of one second and frames of 0.25, a segment takes five frames: one that
// starts it and four that blend.
class LightParameterTest : public movement_testing::MovementTest {
protected:
    LightParameterTest() {
        // The light's own values differ from the stops used below, so it can be told whether a
        // channel has written to the light.
        light.SetColor(Rgba(0, 0, 1, 1));
        light.SetIntensity(2.0f);
        light.SetRange(10.0f);
        parameter.timeColor = 1.0f;
        parameter.timeIntensity = 1.0f;
        parameter.timeRange = 1.0f;
    }

    platform::SceneNode& node = engine.CreateNode("Lamp");
    platform::Light& light = node.AddScript<platform::Light>();
    LightParameter& parameter = node.AddScript<LightParameter>();
};

TEST_F(LightParameterTest, IntensityBlendsFromStopToStopAndWraps) {
    parameter.modifyIntensity = true;
    parameter.intensities = {1, 3, 5};
    Frame(0.25); // starts the segment 1 -> 3 at 1
    EXPECT_FLOAT_EQ(light.Intensity(), 1.0f);
    EXPECT_FLOAT_EQ(parameter.intensityA, 1.0f);
    EXPECT_FLOAT_EQ(parameter.intensityB, 3.0f);
    // The index names the stop being approached, not the one being left.
    EXPECT_EQ(parameter.intensityIndex, 1);
    Frame(0.25);
    // 1 + (3 - 1) * 0.25 = 1.5; the starting frame itself does not count towards the blend.
    EXPECT_FLOAT_EQ(light.Intensity(), 1.5f) << "a quarter of the way";
    Frames(3, 0.25);
    EXPECT_FLOAT_EQ(light.Intensity(), 3.0f) << "the segment's end";
    Frame(0.25); // the time is out: the next segment starts
    EXPECT_FLOAT_EQ(parameter.intensityA, 3.0f);
    EXPECT_FLOAT_EQ(parameter.intensityB, 5.0f);
    // Four frames blend from 3 to 5 and the fifth starts the segment back to the first stop, which
    // brings the index to 0.
    Frames(5, 0.25);
    EXPECT_FLOAT_EQ(parameter.intensityA, 5.0f);
    EXPECT_FLOAT_EQ(parameter.intensityB, 1.0f) << "from the last stop back to the first";
    EXPECT_EQ(parameter.intensityIndex, 0);
}

TEST_F(LightParameterTest, SelectedIsFirstWithOneColourCyclesFromTheLightsOwn) {
    parameter.selectedIsFirst = true;
    parameter.modifyColor = true;
    parameter.colors = {Rgba(1, 0, 0, 1)};
    Frame(0.25);
    // The light's colour has been put in front of the list itself, so the single authored colour
    // becomes the second stop and the cycle has two.
    ASSERT_EQ(parameter.colors.size(), 2u);
    EXPECT_EQ(parameter.colors[0], Rgba(0, 0, 1, 1));
    EXPECT_EQ(parameter.colorA, Rgba(0, 0, 1, 1));
    EXPECT_EQ(parameter.colorB, Rgba(1, 0, 0, 1));
    Frames(4, 0.25);
    EXPECT_EQ(light.Color(), Rgba(1, 0, 0, 1));
    // One frame starts the way back and four blend it.
    Frames(5, 0.25);
    EXPECT_EQ(light.Color(), Rgba(0, 0, 1, 1)) << "and back";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

struct ShortCase {
    std::string name;
    bool selectedIsFirst;
    int stops;
    // Must match the whole rest of the text, accents included.
    std::string message; // after "Lampe (Lamp"
};

class LightParameterShort : public LightParameterTest,
                            public ::testing::WithParamInterface<ShortCase> {};

TEST_P(LightParameterShort, TheChannelIsSwitchedOffAndTheOthersRun) {
    const ShortCase& c = GetParam();
    parameter.selectedIsFirst = c.selectedIsFirst;
    parameter.modifyColor = true;
    parameter.modifyIntensity = true;
    parameter.modifyRange = true;
    parameter.colors = {Rgba(1, 0, 0, 1), Rgba(0, 1, 0, 1)};
    // Only the intensity list is too short; colours and ranges have two stops each and have to
    // keep running.
    parameter.intensities.assign(static_cast<std::size_t>(c.stops), 4.0f);
    parameter.ranges = {20, 30};
    Frames(3, 0.25);
    EXPECT_FALSE(parameter.modifyIntensity);
    EXPECT_FLOAT_EQ(light.Intensity(), 2.0f) << "left alone";
    // One error after three frames: a channel that is switched off does not report again.
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_EQ(log.Entries().back().text, "Lampe (Lamp" + c.message);
    EXPECT_TRUE(parameter.modifyColor);
    EXPECT_TRUE(parameter.modifyRange);
    // The range reaches 25 on the way from 20 to 30, or 15 on the way from the light's own 10 to
    // 20 when that comes first.
    EXPECT_NE(light.Range(), 10.0f) << "the range channel runs";
}

// The last row expects the message for a single stop, not the one for an empty list, although no
// intensity was given.
INSTANTIATE_TEST_SUITE_P(
    Cases, LightParameterShort,
    ::testing::Values(ShortCase{"NoStops", false, 0, ") : Aucune intensité sélectionnée"},
                      ShortCase{"OneStop", false, 1, ") : Une seule intensité est sélectionnée"},
                      // Even with the light's own value in front, an empty list is refused.
                      ShortCase{"NoStopsSelectedFirst", true, 0,
                                ") : Une seule intensité est sélectionnée"}),
    [](const ::testing::TestParamInfo<ShortCase>& param) { return param.param.name; });

// Colour has no stop and range has one, so two different messages appear, colour first. Intensity
// is not switched on and stays silent despite its empty list.
TEST_F(LightParameterTest, EveryChannelHasItsOwnMessages) {
    parameter.modifyColor = true;
    parameter.modifyRange = true;
    parameter.ranges = {1};
    Frame();
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 2u);
    EXPECT_EQ(log.Entries()[0].text, "Lampe (Lamp) : Aucune couleur sélectionnée");
    EXPECT_EQ(log.Entries()[1].text, "Lampe (Lamp) : Une seule range est sélectionnée");
}

} // namespace
} // namespace VexmorLibrary::Tools::Lights
