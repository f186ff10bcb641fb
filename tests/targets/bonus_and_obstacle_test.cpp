// Bonus figures score their multiplier and fall apart while they keep
// moving; breakable obstacles break for characters, not for balls.
#include <gtest/gtest.h>
#include "services/demolition/mesh_demolition.h"
#include "src/targets/demolishable_obstacle.h"
#include "tests/targets/playground.h"

namespace popshot {
namespace {

using testing::Playground;
using testing::triggerOf;

// Two red balls and a blue one hang on a figure worth 3 per ball. The red shot takes both reds
// with it, so three pops at 3 points make 9 on the labels, while the blue ball keeps the figure
// whole. Once the blue is popped the figure counts as destroyed, even though a green ball was
// still hanging on it.
TEST(BonusFigure, ScoresItsMultiplierPerBallAndFallsApartWhileMoving) {
    Playground p;
    Bonus& bonus = p.bonus({200, 2, 30}, 3, true);
    engine::Transform& figure = bonus.transform();
    Ball& red = p.ball(&figure, {0, 0, 0}, "Red");
    p.ball(&figure, {1, 0, 0}, "Red");
    Ball& blue = p.ball(&figure, {0, 1.1f, 0}, "Blue");
    // The second red ball is left out of this list, yet it pops with the others below.
    bonus.balls = {&red, &blue};
    p.settle();
    // Read after the settling frame, so the later check measures growth and doesn't depend on
    // where the counter started.
    long long counter = std::stoll(p.counter());

    Ball& first = p.flying(red, "Red");
    first.myOnContactEnter(triggerOf(red));
    p.game().seconds(0.5f);
    auto popped = p.popped();
    ASSERT_EQ(popped.size(), 3u);
    for (auto& e : popped) {
        EXPECT_EQ(e.fields["points"], 3);
        EXPECT_EQ(e.fields["owner"], "bonus");
    }
    EXPECT_EQ(p.labelledPoints(), 9);
    EXPECT_EQ(std::stoll(p.counter()), counter + 3) << "the counter grows by one per pop";
    EXPECT_FALSE(bonus.getIsDestroyed());

    // Another colour sticks to the last own ball; then its own colour takes it.
    Ball& stuck = p.flying(blue, "Green");
    stuck.myOnContactEnter(triggerOf(blue));
    EXPECT_EQ(bonus.balls.back().get(), &stuck);
    Ball& last = p.flying(blue, "Blue");
    last.myOnContactEnter(triggerOf(blue));
    p.game().seconds(0.4f);
    ASSERT_TRUE(bonus.getIsDestroyed());
    // Taken while the ball still exists: after the fade the plain reference is dead, and this one
    // can still be asked and reads null.
    engine::Ref<Ball> stuckRef = &stuck;
    EXPECT_EQ(stuck.transform().parent(), figure.parent());
    EXPECT_EQ(stuck.meshRenderer->sharedMaterial(), p.controller().grayFadeMaterial);
    EXPECT_EQ(stuck.myRigidbody->constraints, engine::RigidbodyConstraints::None);
    engine::Vec3 where = figure.position();
    p.game().seconds(0.5f);
    EXPECT_EQ(stuckRef.get(), nullptr) << "faded out";
    EXPECT_NE(figure.position(), where) << "the empty figure keeps swaying";
}

// Calls the trigger handler by hand and reads the result with no frame in between, so the breaking
// has to happen inside the handler itself.
TEST(Obstacle, BreaksForCharactersAndTheirBallsButNotForFiredBalls) {
    Playground p;
    auto figure = p.enemy({0, 0, 30});
    auto& capsule = figure.enemy.gameObject().addComponent<engine::CapsuleCollider>();
    Ball& own = p.ball(&figure.body, {0, 2, 0}, "Red");
    // Unlike the enemy's ball, this one sits under the board, isn't marked as own and has
    // isShooting set.
    Ball& fired = p.ball(&p.controller().board->transform(), {300, 1, 0}, "Red", false);
    fired.isShooting = true;
    auto* player = p.level().player->getComponent<engine::Collider>();
    ASSERT_NE(player, nullptr);
    struct Case {
        const char* what;
        engine::Collider* other;
        bool breaks;
    };
    std::vector<Case> cases = {
        {"a walking enemy", &capsule, true}, {"an enemy's ball", &triggerOf(own), true},
        {"the player", player, true},        {"a fired ball", &triggerOf(fired), false},
        {"another obstacle", nullptr, true},
    };
    float x = 400;
    auto crate = [&]() -> engine::GameObject& {
        engine::GameObject& o = p.scene().createGameObject("TestCrate");
        // x grows before it is used, so crates stand at 410, 420 and so on, no two in one place.
        o.transform().setPosition({x += 10, 1, 0});
        o.addComponent<engine::BoxCollider>().isTrigger = true;
        o.addComponent<services::MeshDemolition>();
        o.addComponent<DemolishableObstacle>();
        return o;
    };
    for (Case& c : cases) {
        engine::GameObject& target = crate();
        // A null entry stands for a second crate, made here after the target, so that round builds
        // two.
        engine::Collider* other = c.other ? c.other : crate().getComponent<engine::BoxCollider>();
        target.getComponent<DemolishableObstacle>()->onTriggerEnter(*other);
        EXPECT_EQ(target.getComponent<services::MeshDemolition>()->broken(), c.breaks) << c.what;
    }
}

}  // namespace
}  // namespace popshot
