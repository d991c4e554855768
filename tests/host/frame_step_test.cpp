/*
 * Checks how clock readings become the length of the game's next step, with a table of frame
 * sequences that each run through a fresh FrameStep. The cases cover a first frame, a steady
 * clock, a stall, a clock that stands still or goes back, and two kinds of restart. A separate
 * test reads the measured period, which the limit on a step does not shorten.
 */
#include "hosts/common/frame_step.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace glimmerly {
namespace {

constexpr double kInterval = 1.0 / 60;

// A host's frames: each begins at `now`, after a restart() or a restartAt(now) when asked.
struct StepCase {
    const char* name;
    struct Frame {
        double now;
        enum { Run, Restart, RestartAt } before = Run;
    };
    std::vector<Frame> frames;
    std::vector<double> steps;
};

class FrameStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FrameStepTest, EachFrameStepsByTheOneRule)
{
    FrameStep step;
    std::vector<double> taken;
    for (const StepCase::Frame& f : GetParam().frames) {
        if (f.before == StepCase::Frame::Restart) step.restart();
        // Puts the restart 10 ms before the frame, so the expected step is 0.01 and not the 8
        // seconds since the frame at 1.0.
        if (f.before == StepCase::Frame::RestartAt) step.restartAt(f.now - 0.01);
        taken.push_back(step.next(f.now, kInterval));
    }
    ASSERT_EQ(taken.size(), GetParam().steps.size());
    // Differences such as 1.05 - 1.02 are not exact in binary, hence the small tolerance.
    for (size_t i = 0; i < taken.size(); ++i) EXPECT_NEAR(taken[i], GetParam().steps[i], 1e-9) << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, FrameStepTest,
    ::testing::Values(
        StepCase{"FirstFrameIsOneInterval", {{5.0}}, {kInterval}},
        StepCase{"StepsFollowTheClock", {{1.0}, {1.02}, {1.05}}, {kInterval, 0.02, 0.03}},
        StepCase{"AStallStepsAtMostAQuarterSecond", {{1.0}, {3.0}}, {kInterval, FrameStep::kLongest}},
        StepCase{"AClockThatDidNotMoveStepsOneInterval", {{1.0}, {1.0}, {0.9}}, {kInterval, kInterval, kInterval}},
        StepCase{"AfterRestartOneInterval", {{1.0}, {9.0, StepCase::Frame::Restart}}, {kInterval, kInterval}},
        StepCase{"AfterRestartAtTheTimeSinceThen", {{1.0}, {9.0, StepCase::Frame::RestartAt}}, {kInterval, 0.01}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

TEST(FrameStep, ThePeriodIsTheClocksTimeBetweenFramesEvenPastTheLongestStep)
{
    FrameStep step;
    step.next(1.0, kInterval);
    EXPECT_FALSE(step.period().has_value());
    step.next(3.0, kInterval);
    ASSERT_TRUE(step.period().has_value());
    EXPECT_DOUBLE_EQ(*step.period(), 2.0);
}

} // namespace
} // namespace glimmerly
