// When an enemy dies from its balls being shot away.
#include <gtest/gtest.h>
#include "engine/render/renderers.h"
#include "tests/targets/playground.h"

namespace popshot {
namespace {

using testing::Playground;
using testing::triggerOf;

// One own ball pops while the last one pulses: the pulsing ball has not
// started its explosion, so the enemy lives until that one has popped.
TEST(Enemy, DiesWhenItsLastOwnBallExplodesNotWhileItPulses) {
    Playground p;
    auto figure = p.enemy({0, 0, 30});
    Ball& popping = p.ball(&figure.body, {0, 2, 0}, "Red");
    Ball& pulsing = p.ball(&figure.body, {0, 4, 0}, "Red");
    // This ball is not the enemy's own, so it is not one of those that must go before the enemy
    // dies; it pops only as a result of the death.
    Ball& stuck = p.ball(&figure.body, {1, 2, 0}, "Blue", false);
    engine::Ref<Ball> poppingRef = &popping, pulsingRef = &pulsing, stuckRef = &stuck;
    auto& shadow = p.scene().createGameObject("Shadow", &figure.enemy.transform()).addComponent<engine::MeshRenderer>();
    p.settle();
    popping.explode(true);
    // The three frames put the two animations out of step: the first ball is gone while the second
    // is still growing, which is the moment checked below.
    p.game().frames(3);
    pulsing.changeToGray(true);

    while (poppingRef.get()) p.game().frames(1);
    // Only the popped ball is counted so far. Counting the second one when its pulse begins would
    // kill the enemy too early.
    EXPECT_EQ(figure.enemy.destroyedBalls, 1);
    EXPECT_GT(pulsing.transform().localScale().x, 1) << "still pulsing";
    EXPECT_FALSE(pulsing.getIsExploded());
    EXPECT_FALSE(figure.enemy.getIsDestroyed());
    EXPECT_TRUE(shadow.enabled());

    // Long enough for the pulse to end, the last own ball to pop and the attached ball to follow
    // it.
    p.game().seconds(0.3f);
    EXPECT_EQ(pulsingRef.get(), nullptr);
    EXPECT_TRUE(figure.enemy.getIsDestroyed());
    EXPECT_FALSE(shadow.enabled()) << "its shadow goes with the figure";
    auto died = p.game().eventsNamed("enemy_destroyed");
    ASSERT_EQ(died.size(), 1u);
    EXPECT_EQ(died[0].fields["forced"], false);
    // Its attached ball pops without points.
    EXPECT_EQ(stuckRef.get(), nullptr);
    auto popped = p.popped();
    ASSERT_EQ(popped.size(), 3u);
    // The attached ball comes last, since the enemy's death sets it off. Its points field is null,
    // not 0, and it adds no label to the two "+1" of the own balls.
    EXPECT_EQ(popped.back().fields["color"], "Blue");
    EXPECT_TRUE(popped.back().fields["points"].is_null());
    EXPECT_EQ(p.labels(), std::vector<std::string>(2, "+1"));
}

TEST(Enemy, AFigureForcedApartTakesItsShadowAlongAndLetsItsBallsFall) {
    Playground p;
    auto figure = p.enemy({0, 0, 30});
    Ball& own = p.ball(&figure.body, {0, 2, 0}, "Red");
    auto& shadow = p.scene().createGameObject("Shadow", &figure.enemy.transform()).addComponent<engine::MeshRenderer>();
    p.settle();
    // Makes sure the ball was visible beforehand, so that the last check shows it was left alone.
    ASSERT_TRUE(own.meshRenderer->enabled());
    // With no ball and the second argument true, the enemy is destroyed at once although its own
    // ball has not popped.
    figure.enemy.incDestoryedBalls(nullptr, true);
    p.game().frames(2);
    EXPECT_TRUE(figure.enemy.getIsDestroyed());
    EXPECT_FALSE(shadow.enabled());
    EXPECT_TRUE(own.meshRenderer->enabled()) << "the ball falls and fades in view";
}

}  // namespace
}  // namespace popshot
