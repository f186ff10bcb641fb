// The floating points labels and their pool, in a scene of their own with a
// label template among the scene's templates.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/log.h"
#include "engine/render/world_text.h"
#include "src/hud/points_pool.h"
#include "tests/support/case_name.h"
#include "tests/timing/scene_fixture.h"

namespace popshot {
namespace {

constexpr float FRAME = 0.1f;

class PointsPoolTest : public timingtest::SceneTest {
protected:
    void SetUp() override {
        timingtest::SceneTest::SetUp();
        engine::GameObject& prefab = scene.createGameObject("Points", &scene.templateRoot());
        auto& points = prefab.addComponent<Points>();
        points.labelText = &prefab.addComponent<engine::WorldText>();
        pool = &object("PointsPool").addComponent<PointsPool>();
        pool->pointsPrefab = &points;
    }

    // The labels the pool has made, in the order it made them.
    std::vector<engine::GameObject*> labels() const {
        std::vector<engine::GameObject*> out;
        for (Points* p : pool->gameObject().getComponentsInChildren<Points>(true)) out.push_back(&p->gameObject());
        return out;
    }

    void show(float x, int value = 1) { pool->showPoints({x, 0, 0}, value, {0, 30, 0}); }

    PointsPool* pool = nullptr;
};

TEST_F(PointsPoolTest, ALabelShowsThePlusValueWhereTheBallWas) {
    pool->showPoints({1, 2, 3}, 3, {0, 30, 0});
    auto made = labels();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0]->activeSelf());
    EXPECT_EQ(made[0]->getComponent<engine::WorldText>()->text, "+3");
    EXPECT_TRUE(engine::approxEqual(made[0]->transform().position(), {1, 2, 3}));
}

TEST_F(PointsPoolTest, LabelsAreMadeOnlyWhenAllAreOnDisplayAndReusedLastReturnedFirst) {
    for (float x : {1.0f, 2.0f, 3.0f}) {
        show(x);
        steps(3, FRAME);
    }
    auto made = labels();
    ASSERT_EQ(made.size(), 3u) << "three labels on display at once";
    EXPECT_EQ(pool->busyCount(), 3u);

    steps(20, FRAME);
    EXPECT_EQ(pool->availableCount(), 3u);
    for (auto* label : made) EXPECT_FALSE(label->activeSelf());

    show(4);
    EXPECT_EQ(labels(), made) << "no fourth label";
    EXPECT_TRUE(made[2]->activeSelf()) << "the label returned last is handed out first";
    EXPECT_FALSE(made[0]->activeSelf());
    EXPECT_FALSE(made[1]->activeSelf());
}

TEST_F(PointsPoolTest, ALabelOnDisplayReturnsOneSecondAfterItWasShown) {
    show(1);
    steps(9, FRAME);
    EXPECT_EQ(pool->busyCount(), 1u);
    show(2);
    EXPECT_EQ(labels().size(), 2u) << "the first label is still on display";
    steps(3, FRAME);
    EXPECT_EQ(pool->busyCount(), 1u);
    EXPECT_EQ(pool->availableCount(), 1u);
}

TEST_F(PointsPoolTest, ALabelOverOneOnDisplayGoesUpALineAndApartOnesStayPut) {
    pool->pointsPrefab->labelText->size = 0.5f;
    for (int i = 0; i < 3; ++i) pool->showPoints({0.1f * static_cast<float>(i), 2, 0}, 1, {0, 30, 0});
    show(5);
    auto made = labels();
    ASSERT_EQ(made.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(made[static_cast<size_t>(i)]->transform().position().y, 2 + 0.5f * static_cast<float>(i), 1e-4f)
            << "label " << i;
    EXPECT_TRUE(engine::approxEqual(made[3]->transform().position(), {5, 0, 0})) << "far from the others";

    steps(20, FRAME);
    pool->showPoints({0, 2, 0}, 1, {0, 30, 0});
    for (auto* label : labels()) {
        if (!label->activeSelf()) continue;
        EXPECT_NEAR(label->transform().position().y, 2, 1e-4f) << "the labels gone, the place is free again";
    }
}

struct AngleCase {
    const char* name;
    engine::Vec3 angles;
    int poolWarnings;
};

class PointsPoolAngles : public PointsPoolTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(PointsPoolAngles, AnglesThatReadBackOtherwiseAreReportedAndTheLabelShownAllTheSame) {
    engine::LogCapture log;
    pool->showPoints({0, 0, 0}, 1, GetParam().angles);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "PointsPool.showPoints() eulerAngles: "),
              GetParam().poolWarnings);
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_TRUE(labels()[0]->activeSelf());
    steps(12, FRAME);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "Points.show() eulerAngles: "), GetParam().poolWarnings)
        << "the label checks its angles again when it hides";
    EXPECT_EQ(log.entries().size(), static_cast<size_t>(2 * GetParam().poolWarnings));
}

INSTANTIATE_TEST_SUITE_P(Angles, PointsPoolAngles,
                         ::testing::Values(AngleCase{"NegativeYaw", {0, -30, 0}, 1},
                                           AngleCase{"PositiveYaw", {0, 30, 0}, 0},
                                           AngleCase{"NegativePitch", {-10, 0, 0}, 1}),
                         test_support::CaseName());

TEST_F(PointsPoolTest, TheWarningNamesTheAnglesReadBackAndTheRequestedOnes) {
    engine::LogCapture log;
    pool->showPoints({0, 0, 0}, 1, {0, -30, 0});
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].text,
              "PointsPool.showPoints() eulerAngles: (0.0, 330.0, 0.0) pointsEulerAngles: (0.0, -30.0, 0.0)");
}

}  // namespace
}  // namespace popshot
