// The quality governor's rules, as tables of frame-time runs and the level they leave it at:
// more than half of a 20-frame window over the 1/30 s budget steps down one level; nine in
// ten under a third of 80 % of the budget step up one, but not for five windows after a
// drop; Low and High are the ends. And the names and starting levels. No GL needed.
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "platform/render/Quality.h"

namespace {

using gfx::Quality;

constexpr double kSlow = 0.050, kFine = 0.020, kQuick = 0.005;  // s per drawn frame

struct GovernorCase {
  const char* name;
  Quality start;
  std::vector<std::pair<int, double>> runs;  // frames, seconds each
  Quality after;
  int changes;  // how many Record calls reported a change
};

void PrintTo(const GovernorCase& c, std::ostream* os) { *os << c.name; }

class Governor : public ::testing::TestWithParam<GovernorCase> {};

TEST_P(Governor, SettlesAtTheLevelItsFrameTimesCallFor) {
  const GovernorCase& c = GetParam();
  gfx::QualityGovernor g(c.start);
  int changes = 0;
  for (auto [frames, seconds] : c.runs)
    for (int i = 0; i < frames; ++i) changes += g.Record(seconds) ? 1 : 0;
  EXPECT_EQ(g.level(), c.after) << gfx::QualityName(g.level());
  EXPECT_EQ(changes, c.changes);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Governor,
    ::testing::Values(
        GovernorCase{"SlowWindowStepsHighToMedium", Quality::High, {{20, kSlow}}, Quality::Medium, 1},
        GovernorCase{"TwoSlowWindowsReachLow", Quality::High, {{40, kSlow}}, Quality::Low, 2},
        GovernorCase{"LowIsTheFloor", Quality::Low, {{100, kSlow}}, Quality::Low, 0},
        GovernorCase{"NineteenSlowFramesAreNotAWindowYet", Quality::High, {{19, kSlow}}, Quality::High, 0},
        GovernorCase{"ElevenSlowOfTwentyStepDown", Quality::Medium, {{11, kSlow}, {9, kQuick}}, Quality::Low, 1},
        GovernorCase{"TenSlowOfTwentyDoNot", Quality::Medium, {{10, kSlow}, {10, kQuick}}, Quality::Medium, 0},
        GovernorCase{"FramesWithinBudgetButNotQuickStay", Quality::Medium, {{200, kFine}}, Quality::Medium, 0},
        GovernorCase{"QuickWindowStepsUp", Quality::Medium, {{20, kQuick}}, Quality::High, 1},
        GovernorCase{"EighteenQuickOfTwentyStepUp", Quality::Low, {{18, kQuick}, {2, kFine}}, Quality::Medium, 1},
        GovernorCase{"SeventeenQuickOfTwentyDoNot", Quality::Low, {{17, kQuick}, {3, kFine}}, Quality::Low, 0},
        GovernorCase{"HighIsTheCeiling", Quality::High, {{100, kQuick}}, Quality::High, 0},
        // After a drop, five quick windows pass before the level is tried again.
        GovernorCase{"HeldAfterADrop", Quality::Medium, {{20, kSlow}, {100, kQuick}}, Quality::Low, 1},
        GovernorCase{"RaisedOnceTheHoldIsOver", Quality::Medium, {{20, kSlow}, {120, kQuick}}, Quality::Medium, 2},
        // A level that is too slow again is left again, and held again.
        GovernorCase{"BackAndDownAgain",
                     Quality::Medium,
                     {{20, kSlow}, {120, kQuick}, {20, kSlow}, {100, kQuick}},
                     Quality::Low,
                     3}),
    [](const auto& info) { return std::string(info.param.name); });

// The scene's scale: a window whose middle frame misses 1/50 s drops at once to the step its
// time says fits; a window that fits tries the step above, and after each try that proves
// too slow the wait is twice as many windows; a window of plainly quick frames climbs at once;
// a drop after which frames are not quicker is taken back, and none is tried for 16 windows.
constexpr double kDisplay = 1.0 / 60.0, kHeavy = 0.040;

struct ResolutionCase {
  const char* name;
  std::vector<std::pair<int, double>> runs;  // frames, seconds each
  float scale;
  int changes;
};

void PrintTo(const ResolutionCase& c, std::ostream* os) { *os << c.name; }

class Resolution : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(Resolution, SettlesAtTheScaleItsFrameTimesCallFor) {
  const ResolutionCase& c = GetParam();
  gfx::ResolutionGovernor g;
  int changes = 0;
  for (auto [frames, seconds] : c.runs)
    for (int i = 0; i < frames; ++i) changes += g.Record(seconds) ? 1 : 0;
  EXPECT_FLOAT_EQ(g.scale(), c.scale);
  EXPECT_EQ(changes, c.changes);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Resolution,
    ::testing::Values(
        ResolutionCase{"TheDisplaysRateKeepsFullSize", {{400, kDisplay}}, 1.0f, 0},
        ResolutionCase{"ASlowWindowDropsStraightToTheStepThatFits", {{20, kHeavy}}, 0.6f, 1},
        ResolutionCase{"NineSlowOfTwentyDoNot", {{9, kHeavy}, {11, kDisplay}}, 1.0f, 0},
        ResolutionCase{"TheLastStepIsTheFloor", {{20, 0.5}, {80, 0.1}}, 0.42f, 1},
        // Frames as slow with fewer pixels wait on something else: the drop is taken back.
        ResolutionCase{"ADropThatDoesNotHelpIsTakenBack", {{20, kHeavy}, {20, kHeavy}}, 1.0f, 2},
        ResolutionCase{"AndNoneIsTriedForAWhile", {{20, kHeavy}, {300, kHeavy}}, 1.0f, 2},
        ResolutionCase{"ThenOneIsTriedAgain", {{20, kHeavy}, {340, kHeavy}}, 0.6f, 3},
        ResolutionCase{"AWindowThatFitsTriesTheStepAbove", {{20, kHeavy}, {20, kDisplay}}, 0.72f, 2},
        ResolutionCase{"StepsThatFitClimbBackToFullSize", {{20, kHeavy}, {60, kDisplay}}, 1.0f, 4},
        // The step tried was too slow: back down, and two windows before the next try.
        ResolutionCase{
            "TooSlowAgainWaitsTwiceAsLong", {{20, kHeavy}, {20, kDisplay}, {20, 0.025}, {20, kDisplay}}, 0.6f, 3},
        ResolutionCase{"AndThenTriesAgain", {{20, kHeavy}, {20, kDisplay}, {20, 0.025}, {40, kDisplay}}, 0.72f, 4},
        ResolutionCase{"QuickFramesClimbAStepAWindow", {{20, 0.5}, {100, 0.004}}, 1.0f, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QualityNames, ParseWhatTheyPrintAndNothingElse) {
  for (Quality q : {Quality::Auto, Quality::Low, Quality::Medium, Quality::High})
    EXPECT_EQ(gfx::ParseQuality(gfx::QualityName(q)), q);
  for (const char* bad : {"", "Low", "ultra", "medium ", "0"}) EXPECT_FALSE(gfx::ParseQuality(bad)) << bad;
}

TEST(QualityNames, SoftwareRasterisersStartAtMedium) {
  EXPECT_EQ(gfx::StartingQuality("llvmpipe (LLVM 15.0.6, 256 bits)"), Quality::Medium);
  EXPECT_EQ(gfx::StartingQuality("Google SwiftShader"), Quality::Medium);
  EXPECT_EQ(gfx::StartingQuality("Mesa Intel(R) UHD Graphics 620"), Quality::High);
  EXPECT_EQ(gfx::StartingQuality(""), Quality::High);
}

TEST(QualityLevels, EachLevelDownCostsLess) {
  const gfx::QualityLevel high = gfx::LevelOf(Quality::High), medium = gfx::LevelOf(Quality::Medium),
                          low = gfx::LevelOf(Quality::Low);
  EXPECT_GT(high.msaaSamples, medium.msaaSamples);
  EXPECT_GT(high.shadowTaps, medium.shadowTaps);
  EXPECT_GE(medium.shadowMapSize, low.shadowMapSize);
  EXPECT_GT(medium.resolutionScale, low.resolutionScale);
  EXPECT_EQ(gfx::LevelOf(Quality::Auto).msaaSamples, high.msaaSamples) << "Auto alone is treated as High";
}

}  // namespace
