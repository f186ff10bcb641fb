// The frame-rate governor on its own, fed frames at a steady rate. The slow
// rates are picked a little off whole numbers of frames per second, so every
// window after the first counts exactly the whole part.
#include "src/effects/fps.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/time.h"
#include "tests/support/case_name.h"
#include "tests/timing/scene_fixture.h"

namespace popshot {
namespace {

class FPSTest : public timingtest::SceneTest {
protected:
    void SetUp() override {
        timingtest::SceneTest::SetUp();
        // The target is shared by the whole process. -1 is none of the rates the governor sets, so
        // its first 60 shows up as a change in targets.
        engine::Application::setTargetFrameRate(-1);
        engine::GameObject& owner = object("governor");
        fps = &owner.addComponent<FPS>();
        fps->fpsCounter = &object("fps").addComponent<engine::Text>();
        fps->fpsAvgCounter = &object("fpsAvg").addComponent<engine::Text>();
    }
    void TearDown() override { engine::Application::setTargetFrameRate(60); }

    // Runs frames at `rate` per second until `seconds` of game time have
    // passed, keeping the labels of every window close and every change of
    // the target frame rate with its time.
    void run(float rate, float seconds) {
        float end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) {
            int target = engine::Application::targetFrameRate();
            // Emptied before each step, so text after it means that a window closed on this very
            // frame, even when the new count equals the old one.
            fps->fpsCounter->text.clear();
            scene.step(1 / rate);
            if (!fps->fpsCounter->text.empty()) windows.push_back({fps->fpsCounter->text, fps->fpsAvgCounter->text});
            // Compared across one step only: a target forced by a test outside run() is not
            // recorded.
            if (engine::Application::targetFrameRate() != target)
                targets.push_back({engine::Application::targetFrameRate(), engine::Time::time()});
        }
    }

    struct Window {
        std::string count, average;
    };
    struct Change {
        int target;
        float time;
    };
    FPS* fps = nullptr;
    std::vector<Window> windows;
    std::vector<Change> targets;
};

struct SteadyRate {
    float rate;
    const char* first;
    const char* later;
};

class FPSSteadyRate : public FPSTest, public ::testing::WithParamInterface<SteadyRate> {};

// A window opens on the frame that closed the previous one, and neither
// frame is counted; the first window opens before the first frame, which it
// counts.
TEST_P(FPSSteadyRate, EveryWindowAfterTheFirstCountsOneFrameLess) {
    SteadyRate r = GetParam();
    run(r.rate, 5.5f);
    ASSERT_GE(windows.size(), 4u);
    EXPECT_EQ(windows[0].count, r.first);
    EXPECT_EQ(windows[0].average, r.first);
    EXPECT_EQ(windows[1].count, r.later);
    // (60 + 59) / 2 = 59.5 shows as 59, and (64 + 63) / 2 = 63.5 as 63.
    EXPECT_EQ(windows[1].average, r.later) << "the average drops the remainder";
    for (size_t i = 2; i < windows.size(); ++i) EXPECT_EQ(windows[i].count, r.later) << "window " << i;
    // The one change is from -1 to 60; frames at 60 or 64 per second give no cause for another.
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].target, 60) << "60 is set before the first frame";
}

INSTANTIATE_TEST_SUITE_P(Rates, FPSSteadyRate,
                         ::testing::Values(SteadyRate{60, "60", "59"}, SteadyRate{64, "64", "63"}),
                         [](const auto& info) { return "At" + std::string(info.param.first); });

TEST_F(FPSTest, ASlowDeviceStepsDownOneRateAtEachCheckAtMostEveryTenSeconds) {
    // Long enough for one check more than there are steps: if each comes within 11.2 s of the
    // last, a fourth falls before 44.8 s, so four entries mean that 20 is the lowest rate.
    run(14.5f, 45);
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_EQ(targets[0].target, 60);
    std::vector<int> steps{30, 25, 20};
    float last = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(targets[i + 1].target, steps[i]);
        // A step needs more than 10 s since the previous one; the extra 1.2 s leave room for the
        // window of about a second to close.
        EXPECT_GT(targets[i + 1].time, last + 10) << "step " << i;
        EXPECT_LT(targets[i + 1].time, last + 11.2f) << "step " << i;
        last = targets[i + 1].time;
    }
}

enum class Before { Nothing, Force30, Force20, AutoChangeOff };

struct GovernorCase {
    const char* name;
    Before before;
    float rate;
    int target;  // after the first check
};

class FPSFirstCheck : public FPSTest, public ::testing::WithParamInterface<GovernorCase> {};

TEST_P(FPSFirstCheck, SetsTheTargetFromTheAverage) {
    GovernorCase c = GetParam();
    // The governor sets its own 60 with the first frame; stepping once gets that out of the way
    // before a case changes anything.
    scene.step(1 / c.rate);
    switch (c.before) {
        case Before::Nothing: break;
        case Before::Force30: fps->force30fps(); break;
        case Before::Force20:
            fps->force20fps();
            // Switching the automatic change on leaves a forced 20 in place, and fast frames do
            // not raise it: the case expects 20 at 60 per second.
            fps->setFPSAutoChange(true);
            break;
        case Before::AutoChangeOff: fps->setFPSAutoChange(false); break;
    }
    // Covers the first check, due by 11.2 s, but not a second.
    run(c.rate, 11.5f);
    EXPECT_EQ(engine::Application::targetFrameRate(), c.target);
}

// At 24.5 per second a window counts 24, which lowers 60 to 30, while 26 keeps 60. Once at 30, an
// average of 24 is enough to stay and 20 leads to 25.
INSTANTIATE_TEST_SUITE_P(Cases, FPSFirstCheck,
                         ::testing::Values(GovernorCase{"Fast", Before::Nothing, 60, 60},
                                           GovernorCase{"At24", Before::Nothing, 24.5f, 30},
                                           GovernorCase{"At26", Before::Nothing, 26.5f, 60},
                                           GovernorCase{"At24AfterForce30", Before::Force30, 24.5f, 30},
                                           GovernorCase{"At20AfterForce30", Before::Force30, 20.5f, 25},
                                           GovernorCase{"AutoChangeOnAfterForce20", Before::Force20, 60, 20},
                                           GovernorCase{"AutoChangeOff", Before::AutoChangeOff, 14.5f, 60}),
                         test_support::CaseName());

TEST_F(FPSTest, ForcingAndResettingSetTheTargetAtOnce) {
    scene.step(1 / 14.5f);
    fps->force25fps();
    EXPECT_EQ(engine::Application::targetFrameRate(), 25);
    // Switching the automatic change off drops the forced 25 and returns to 60 without waiting for
    // a frame.
    fps->setFPSAutoChange(false);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FALSE(fps->getFPSAutoChange());
    fps->setFPSAutoChange(true);
    fps->force20fps();
    fps->reset();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_TRUE(fps->getFPSAutoChange()) << "reset keeps the automatic change";
    // From a kept 20 there would be no lower step to take; 30 shows that the steps begin again at
    // the top.
    run(14.5f, 11.5f);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30) << "reset cleared every step taken";
}

}  // namespace
}  // namespace popshot
