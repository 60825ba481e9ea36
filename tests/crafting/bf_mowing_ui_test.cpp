// The mowing score: the table of shown shares, the label's rounding, the frame that feeds the
// progress bar, and a score without a value.
#include "crafting/bf_mowing_ui.h"
#include "tests/crafting/mowing_fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace crafting::testing {
namespace {

// The counts are markers, and shown is a fraction from 0 to 1, not a percentage.
struct ScoreCase {
    const char* name;
    int total;
    int remaining;
    float shown;
};

class MowingScoreTable : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(MowingScoreTable, ShowsTheMownShareWithTheMargin) {
    const ScoreCase& c = GetParam();
    EXPECT_NEAR(BF_MowingUI::Score(c.total, c.remaining, 1.0f, 0.2f), c.shown, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, MowingScoreTable,
    ::testing::Values(ScoreCase{"NothingMown", 100, 100, 0.0f},
                      ScoreCase{"HalfMown", 100, 50, 0.5f},
                      ScoreCase{"EightyPercentGoneShowsEighty", 100, 20, 0.8f},
                      ScoreCase{"NinetyPercentGoneShowsNinetyFive", 100, 10, 0.925f},
                      ScoreCase{"NinetySixPercentGoneIsFull", 100, 4, 1.0f},
                      ScoreCase{"EverythingGoneStaysFull", 100, 0, 1.0f}),
    [](const ::testing::TestParamInfo<ScoreCase>& param) { return std::string(param.param.name); });

struct LabelCase {
    const char* name;
    float shown;
    const char* text;
};

class MowingLabelTable : public ::testing::TestWithParam<LabelCase> {};

TEST_P(MowingLabelTable, IsTheNearestWholePercentWithHalvesToEven) {
    EXPECT_EQ(BF_MowingUI::PercentageText(GetParam().shown), GetParam().text);
}

// As floats, 0.525 lies just under its half and 0.535 just over, so only the last two rows are
// true ties. Together they pin the rule: 37.5 to 38 rules out rounding halves down, and 62.5 to 62
// rules out rounding them up.
INSTANTIATE_TEST_SUITE_P(
    Shares, MowingLabelTable,
    ::testing::Values(LabelCase{"Nothing", 0.0f, "0 %"}, LabelCase{"Full", 1.0f, "100 %"},
                      LabelCase{"FiftyTwoAndAHalf", 0.525f, "52 %"},
                      LabelCase{"FiftyThreeAndAHalf", 0.535f, "54 %"},
                      // Halves that single precision holds exactly.
                      LabelCase{"ThirtySevenAndAHalfGoesUpToEven", 0.375f, "38 %"},
                      LabelCase{"SixtyTwoAndAHalfGoesDownToEven", 0.625f, "62 %"}),
    [](const ::testing::TestParamInfo<LabelCase>& param) { return std::string(param.param.name); });

// 105 of 200 markers gone is 0.525, so this checks the label on a computed share instead of a
// literal.
TEST(MowingScore, AMownShareOfFiftyTwoAndAHalfPercentShowsFiftyTwo) {
    EXPECT_EQ(BF_MowingUI::PercentageText(BF_MowingUI::Score(200, 95, 1.0f, 0.2f)), "52 %");
}

// NaN compares unequal even to itself, so the missing value has to be tested with isnan. A maximum
// equal to the margin counts as no room.
TEST(MowingScore, HasNoValueWithoutMarkersOrWithoutRoomAboveTheMargin) {
    EXPECT_TRUE(std::isnan(BF_MowingUI::Score(0, 0, 1.0f, 0.2f)));
    EXPECT_TRUE(std::isnan(BF_MowingUI::Score(10, 5, 0.2f, 0.2f)));
    EXPECT_TRUE(std::isnan(BF_MowingUI::Score(10, 5, 0.1f, 0.2f)));
    // A smaller MaxPercentage starts the score later: nothing until half the markers are gone.
    EXPECT_EQ(BF_MowingUI::Score(100, 60, 0.5f, 0.0f), 0.0f);
    // 75 of 100 are gone, 0.25 past the starting half, out of the 0.5 left to score: 0.25 / 0.5 =
    // 0.5.
    EXPECT_NEAR(BF_MowingUI::Score(100, 25, 0.5f, 0.0f), 0.5f, 1e-6f);
}

class MowingUiTest : public MowingFixture {};

TEST_F(MowingUiTest, EachFrameWritesTheLabelAndFeedsTheBar) {
    LoadGame();
    AddGrass(10);
    Frame();
    ASSERT_EQ(grass->totalMarker, 100);
    EXPECT_EQ(ui->mowingManager.Get(), grass);
    EXPECT_EQ(label->Text(), "0 %");
    EXPECT_EQ(bar->m_fCurrentFillAmount, 0.0f);

    // Shrinking the list stands in for mowing. totalMarker stays 100, so the share is (100 - 50) /
    // 100.
    grass->markersPos.resize(50);
    Frame();
    EXPECT_EQ(label->Text(), "50 %");
    EXPECT_EQ(bar->m_fCurrentFillAmount, 0.5f);
    ExpectNoErrors();
}

TEST_F(MowingUiTest, WithoutMarkersShowsZeroReportsNothingAndWarnsOnceNamingTheGrass) {
    LoadGame();
    // Grass below the sampling rays' reach: no marker.
    AddGrass(10, 8, 2.0f, -60.0f);
    // A value no score here would write: finding it unchanged after five frames shows that the bar
    // was never fed, not even with 0.
    bar->m_fCurrentFillAmount = 0.25f;
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(grass->totalMarker, 0);
    EXPECT_EQ(label->Text(), "0 %");
    EXPECT_EQ(bar->m_fCurrentFillAmount, 0.25f);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
    EXPECT_EQ(log.CountText("BF_MowingUI: the grass 'Grass' cannot be scored: it has no markers"),
              1u);
    ExpectNoErrors();
}

TEST_F(MowingUiTest, AMaxPercentageNotAboveTheMarginIsWarnedOnceToo) {
    LoadGame();
    AddGrass(4);
    // The 4 x 4 grid does have markers, so the warning must give the other reason. It is set
    // before the first frame, so no valid score reaches the bar.
    grass->MaxPercentage = 0.2f;
    Frame();
    Frame();
    EXPECT_EQ(label->Text(), "0 %");
    EXPECT_EQ(bar->m_fCurrentFillAmount, 0.0f);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("its MaxPercentage is not above its marginError"));
}

} // namespace
} // namespace crafting::testing
