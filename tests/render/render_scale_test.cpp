#include "engine/render/render_scale.h"
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

constexpr float ON_TIME = 1.0f / 60.0f;
using C = RenderScaleController;

// Feeds `windows` windows of frames `interval` seconds apart.
void feed(C& c, float interval, int windows) {
    for (int i = 0; i < windows * C::WINDOW_FRAMES; ++i) c.frame(interval);
}

struct Run {
    const char* name;
    std::vector<std::pair<float, int>> windows;  // interval, how many windows
    float scale;
};

class RenderScaleRuns : public ::testing::TestWithParam<Run> {};

TEST_P(RenderScaleRuns, EndAtTheirScale) {
    C c(60);
    for (auto [interval, count] : GetParam().windows) feed(c, interval, count);
    EXPECT_NEAR(c.scale(), GetParam().scale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, RenderScaleRuns,
    ::testing::Values(Run{"OnTimeStaysFull", {{ON_TIME, 20}}, 1.0f},
                      Run{"SomewhatLateStepsDownOnceAWindow", {{ON_TIME * 1.3f, 3}}, 0.7f},
                      Run{"HalfRateStepsDownTwiceAWindow", {{ON_TIME * 2, 1}}, 0.8f},
                      Run{"NeverBelowHalf", {{ON_TIME * 3, 10}}, 0.5f},
                      Run{"BarelyLateIsLeftAlone", {{ON_TIME * 1.15f, 20}}, 1.0f},
                      // Back on time: one step up after four windows, the next after four more.
                      Run{"RecoversStepByStep", {{ON_TIME * 3, 10}, {ON_TIME, 4}}, 0.6f},
                      Run{"RecoversFully", {{ON_TIME * 3, 10}, {ON_TIME, 40}}, 1.0f},
                      Run{"BetweenOnTimeAndLateNoStepUp", {{ON_TIME * 3, 10}, {ON_TIME * 1.15f, 20}}, 0.5f},
                      // A pause or a hidden page says nothing about drawing.
                      Run{"LongGapsAreSkipped", {{0.5f, 10}, {1.0f, 3}}, 1.0f}),
    [](const ::testing::TestParamInfo<Run>& info) { return info.param.name; });

// A step up that is late at once makes the next try wait twice as long.
TEST(RenderScale, AFailedStepUpWaitsLongerBeforeTheNextTry) {
    C c(60);
    feed(c, ON_TIME * 1.3f, 1);
    ASSERT_NEAR(c.scale(), 0.9f, 1e-4f);
    feed(c, ON_TIME, C::FIRST_RAISE_WAIT);
    ASSERT_NEAR(c.scale(), 1.0f, 1e-4f);
    feed(c, ON_TIME * 1.3f, 1);  // full scale is too much
    ASSERT_NEAR(c.scale(), 0.9f, 1e-4f);
    feed(c, ON_TIME, C::FIRST_RAISE_WAIT);
    EXPECT_NEAR(c.scale(), 0.9f, 1e-4f) << "tried again as soon as before";
    feed(c, ON_TIME, C::FIRST_RAISE_WAIT);
    EXPECT_NEAR(c.scale(), 1.0f, 1e-4f);
}

TEST(RenderScale, AFixedScaleIgnoresTheFramesAndKeepsToTheRange) {
    for (auto [asked, kept] : {std::pair{0.75f, 0.75f}, {2.0f, 1.0f}, {0.1f, 0.5f}}) {
        C c(60);
        c.fix(asked);
        feed(c, ON_TIME * 3, 10);
        EXPECT_FLOAT_EQ(c.scale(), kept) << asked;
        feed(c, ON_TIME, 100);
        EXPECT_FLOAT_EQ(c.scale(), kept) << asked;
    }
}

}  // namespace
}  // namespace engine
