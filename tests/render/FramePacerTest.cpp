// The frame pacer, step by step: how long the loop may wait after each step, and when it
// rests. Times are seconds on any steady clock; the settings: 1/60 s between steps, rest
// 0.5 s after the last drawn frame, then 0.1 s between steps.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/render/FramePacer.h"

namespace {

struct Step {
  bool drew;
  double start, end;
  double wait;  // expected
  bool resting;
  double dueIn = -1.0;  // the next timed change
  bool ranFixedStep = false;
  bool ranTimers = false;
  bool movesOn = false;
  bool byEvent = false;  // the wait after it ends with input
};

struct PacerCase {
  const char* name;
  std::vector<Step> steps;
};

void PrintTo(const PacerCase& c, std::ostream* os) { *os << c.name; }

constexpr double kFrame = 1.0 / 60.0;

class Pacer : public ::testing::TestWithParam<PacerCase> {};

TEST_P(Pacer, WaitsAsLongAsTheStepLeavesOfItsInterval) {
  gfx::FramePacer pacer({.frameInterval = kFrame, .restInterval = 0.1, .restAfter = 0.5});
  for (const Step& s : GetParam().steps) {
    SCOPED_TRACE(s.end);
    const double wait = pacer.AfterStep({.drew = s.drew,
                                         .dueIn = s.dueIn,
                                         .ranFixedStep = s.ranFixedStep,
                                         .ranTimers = s.ranTimers,
                                         .movesOn = s.movesOn},
                                        s.start, s.end);
    EXPECT_NEAR(wait, s.wait, 1e-9);
    EXPECT_EQ(pacer.resting(), s.resting);
    if (wait > 0.0) pacer.Woke(s.byEvent);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Pacer,
    ::testing::Values(
        PacerCase{"DrawnFramesWaitOutTheRestOfTheirSixtieth", {{true, 0.0, 0.005, kFrame - 0.005, false}}},
        PacerCase{"ASlowFrameDoesNotWait", {{true, 0.0, 0.030, 0.0, false}}},
        PacerCase{"QuietStepsKeepTheFullRateForHalfASecond",
                  {{true, 0.0, 0.01, kFrame - 0.01, false},
                   {false, 0.2, 0.201, kFrame - 0.001, false},
                   {false, 0.5, 0.509, kFrame - 0.001 * 9, false}}},
        PacerCase{"ThenRestTenStepsASecond",
                  {{true, 0.0, 0.01, kFrame - 0.01, false},
                   {false, 0.5, 0.511, 0.1 - 0.001 * 11, true},
                   {false, 0.7, 0.702, 0.1 - 0.002, true}}},
        PacerCase{"ADrawnFrameEndsTheRestAtOnce",
                  {{true, 0.0, 0.01, kFrame - 0.01, false},
                   {false, 1.0, 1.001, 0.099, true},
                   {true, 1.1, 1.104, kFrame - 0.004, false},
                   {false, 1.2, 1.201, kFrame - 0.001, false}}},
        // A pulse posed 15 times a second: the step after a pose may draw what a rope moved
        // since; the one after that waits for the next pose, however soon a frame is due.
        PacerCase{"TwoQuietStepsWaitForTheNextTimedChange",
                  {{true, 0.0, 0.01, kFrame - 0.01, false, 0.06},
                   {false, 0.02, 0.021, kFrame - 0.001, false, 0.04},
                   {false, 0.04, 0.041, 0.026, false, 0.026},
                   {false, 0.07, 0.071, kFrame - 0.001, false, 0.001}}},
        // A quiet step that ran the physics saw every rope still: it waits at once.
        PacerCase{"AQuietStepWithAFixedStepWaitsForTheNextTimedChange",
                  {{true, 0.0, 0.01, kFrame - 0.01, false, 0.06, true},
                   {false, 0.02, 0.021, 0.039, false, 0.039, true},
                   {false, 0.07, 0.071, kFrame - 0.001, false, 0.001, false}}},
        // Woken by the clock for a pose, with no input, no timer run and nothing set moving,
        // a step drew only the pose: it waits for the next one at once.
        PacerCase{"APoseTheClockWokeWaitsForTheNextPoseAtOnce",
                  {{true, 0.0, 0.01, kFrame - 0.01, false, 0.06, true},
                   {false, 0.02, 0.021, 0.039, false, 0.039, true},
                   {true, 0.06, 0.062, 0.064, false, 0.064},
                   {true, 0.126, 0.127, 0.066, false, 0.066},
                   {false, 0.193, 0.194, 0.099, false, 0.5}}},
        PacerCase{"InputATimerOrSomethingMovingKeepTheFullRateAfterAPose",
                  {{false, 0.0, 0.001, 0.049, false, 0.049, true, false, false, true},
                   {true, 0.05, 0.051, kFrame - 0.001, false, 0.06},
                   {false, 0.07, 0.071, 0.039, false, 0.039, true},
                   {true, 0.11, 0.111, kFrame - 0.001, false, 0.06, false, true},
                   {false, 0.13, 0.131, 0.039, false, 0.039, true},
                   {true, 0.17, 0.171, kFrame - 0.001, false, 0.06, false, false, true}}},
        PacerCase{"ATimedChangeFarOffWaitsNoLongerThanARestingStep",
                  {{false, 0.0, 0.001, kFrame - 0.001, false, 2.0}, {false, 0.02, 0.021, 0.1 - 0.001, false, 2.0}}},
        PacerCase{"ARunThatNeverDrawsRestsHalfASecondAfterItsFirstStep",
                  {{false, 0.0, 0.001, kFrame - 0.001, false},
                   {false, 0.49, 0.499, kFrame - 0.009, false},
                   {false, 0.6, 0.601, 0.099, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
