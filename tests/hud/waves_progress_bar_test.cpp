// The waves progress bar on its own: a bar 700 units wide at a fraction of
// 1, stepped in frames of 1/16 s so that its 0.25 s animation takes exactly
// four frames after the one that starts it.
#include "src/hud/waves_progress_bar.h"
#include <gtest/gtest.h>
#include <vector>
#include "engine/core/log.h"
#include "engine/ui/elements.h"
#include "tests/support/case_name.h"
#include "tests/timing/scene_fixture.h"

namespace popshot {
namespace {

// One sixteenth is exact in binary, so four frames add up to 0.25 without rounding and the tests
// may compare the end of an animation with EXPECT_EQ.
constexpr float FRAME = 1.0f / 16;
constexpr float MAX_WIDTH = 700;

// Builds a bar by hand from a fill rectangle and two labels, without the scene of the game. Tests
// set a target with setProgress and step the frames themselves, so they know the fraction to
// expect after each one.
class WavesProgressBarTest : public timingtest::SceneTest {
protected:
    void SetUp() override {
        timingtest::SceneTest::SetUp();
        engine::GameObject& owner = object("bar");
        fill = &object("fill").addComponent<engine::RectTransform>();
        // The width starts empty; the height of 56 is there to be found unchanged by run() and by
        // the reset test.
        fill->sizeDelta = {0, 56};
        owner.addComponent<engine::Text>();
        progress = &owner.addComponent<WavesProgressBar>();
        progress->bar = fill;
        progress->barMaxWidth = MAX_WIDTH;
        progress->startLevelText = owner.getComponent<engine::Text>();
        progress->endLevelText = &object("to").addComponent<engine::Text>();
    }

    // Runs the animation out and returns the fraction shown after each frame.
    std::vector<float> run() {
        // Six frames cover a whole animation: the first still shows the old fraction, the next
        // four move, and the last proves that the bar stays put. From 0 to 0.5 they give 0, 0.125,
        // 0.25, 0.375, 0.5 and 0.5.
        std::vector<float> shown;
        for (int i = 0; i < 6; ++i) {
            scene.step(FRAME);
            shown.push_back(progress->getNormalizedPercent());
            // The drawn width has to agree with the reported fraction on every frame, not just at
            // the end; a fraction of 0.25 means 175 units.
            EXPECT_FLOAT_EQ(fill->sizeDelta.x, MAX_WIDTH * shown.back());
            EXPECT_EQ(fill->sizeDelta.y, 56) << "the height is never changed";
        }
        return shown;
    }

    // Reaches the fraction through a normal animation and runs it to its end, so the next
    // setProgress starts from a bar at rest.
    void settleAt(float fraction) {
        progress->setProgress(fraction);
        run();
    }

    engine::RectTransform* fill = nullptr;
    WavesProgressBar* progress = nullptr;
};

// One move of the bar. The target asked for and the one reached are separate fields because they
// differ when the request lies outside 0 to 1.
struct Move {
    const char* name;
    float from;
    float requested;
    float to;
};

class WavesProgressBarMoves : public WavesProgressBarTest, public ::testing::WithParamInterface<Move> {};

TEST_P(WavesProgressBarMoves, MovesLinearlyToTheLimitedTargetIn0_25Seconds) {
    Move m = GetParam();
    settleAt(m.from);
    progress->setProgress(m.requested);
    EXPECT_EQ(progress->getNormalizedPercent(), m.from) << "nothing moves before the next frame";
    std::vector<float> shown = run();
    // Frame 0 is the starting one and each later frame adds a quarter of the way. From 0.75 to
    // 0.25 the values are 0.75, 0.625, 0.5 and 0.375, and frame 4 lands on 0.25.
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(shown[k], m.from + (m.to - m.from) * k / 4.0f) << "frame " << k;
    EXPECT_EQ(shown[4], m.to) << "exactly the target 0.25 s after the first frame";
    EXPECT_EQ(shown[5], m.to);
}

// The request is limited before the animation is worked out, not while it runs: asked for 1.4 from
// 0, the bar shows 0.25 after the first quarter, not 0.35, and so arrives on time instead of
// stopping early at the end.
INSTANTIATE_TEST_SUITE_P(Targets, WavesProgressBarMoves,
                         ::testing::Values(Move{"UpToHalf", 0, 0.5f, 0.5f}, Move{"PastTheEndToOne", 0, 1.4f, 1},
                                           Move{"BelowZeroToZero", 0.5f, -0.1f, 0},
                                           Move{"BackToAQuarter", 0.75f, 0.25f, 0.25f}),
                         test_support::CaseName());

TEST_F(WavesProgressBarTest, ASecondValueBeforeAnyFrameRestartsFromTheShownFraction) {
    settleAt(0.25f);
    // Replaced before a frame has run, so 0.5 leaves no trace: the steps are (0.75 - 0.25) / 4 =
    // 0.125 from the start.
    progress->setProgress(0.5f);
    progress->setProgress(0.75f);
    std::vector<float> shown = run();
    std::vector<float> expected{0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.75f};
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_FLOAT_EQ(shown[k], expected[k]) << "frame " << k;
}

TEST_F(WavesProgressBarTest, ASecondValueMidAnimationStartsAFullAnimationFromWhereTheBarIs) {
    progress->setProgress(1);
    // The first frame only starts the animation at 0 and the second moves it a quarter of the way
    // to 1, which is the 0.25 asserted next.
    scene.step(FRAME);
    scene.step(FRAME);
    ASSERT_FLOAT_EQ(progress->getNormalizedPercent(), 0.25f);
    // The remaining 0.5 is spread over a full four frames again, so the bar slows from 0.25 to
    // 0.125 a frame and the first frame repeats the fraction already shown.
    progress->setProgress(0.75f);
    std::vector<float> shown = run();
    std::vector<float> expected{0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.75f};
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_FLOAT_EQ(shown[k], expected[k]) << "frame " << k;
}

TEST_F(WavesProgressBarTest, ResetEmptiesTheFillAndNumbersTheLevels) {
    settleAt(0.5f);
    // No frame runs between the reset and the checks: it takes effect at once, without an
    // animation.
    progress->reset();
    EXPECT_EQ(progress->getNormalizedPercent(), 0);
    EXPECT_EQ(fill->sizeDelta.x, 0);
    EXPECT_EQ(fill->sizeDelta.y, 56);
    EXPECT_EQ(progress->startLevelText->text, "1");
    EXPECT_EQ(progress->endLevelText->text, "2");
}

// A bar on an object that has never been active has no timer yet; awake
// starts it from an empty bar in any case.
TEST_F(WavesProgressBarTest, ProgressBeforeAwakeIsLoggedAndIgnored) {
    engine::GameObject& hidden = object("hidden");
    // Must come before addComponent, since a component added to an active object would be awake
    // already and the case would not arise.
    hidden.setActive(false);
    auto& asleep = hidden.addComponent<WavesProgressBar>();
    asleep.bar = fill;
    asleep.barMaxWidth = MAX_WIDTH;
    engine::LogCapture log;
    asleep.setProgress(0.5f);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "WavesProgressBar.setProgress() on hidden before awake: ignored"), 1);
    // Activation lets the component awake, after which the same call is accepted. The final count
    // of one error shows that the second call logged nothing.
    hidden.setActive(true);
    asleep.setProgress(0.5f);
    steps(6, FRAME);
    EXPECT_EQ(asleep.getNormalizedPercent(), 0.5f);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace popshot
