// A barrel hit by a fired ball: the enemies of the current stage in range
// die and fall apart, its hidden balls fly out as projectiles.
#include <gtest/gtest.h>
#include "tests/targets/playground.h"

namespace popshot {
namespace {

using testing::Playground;

// Holds references into the playground's scene and owns nothing, so it must not be used after the
// playground is gone.
struct Barrel {
    Bomb& bomb;
    engine::BoxCollider& box;
    std::vector<Ball*> hidden;
};

// Builds the barrel under the board with its trigger box and range wired up by hand, as no prefab
// fills these fields here.
Barrel barrel(Playground& p, engine::Vec3 position, float range) {
    engine::GameObject& o = p.scene().createGameObject("TestBarrel", &p.controller().board->transform());
    o.transform().setPosition(position);
    auto& box = o.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    Bomb& bomb = o.addComponent<Bomb>();
    bomb.boxCollider = &box;
    bomb.deadlyRange = range;
    std::vector<Ball*> hidden;
    for (int i = 0; i < 3; ++i) {
        // The three balls sit side by side at x = -0.3, 0 and 0.3 within the barrel.
        Ball& b = p.ball(&o.transform(), {0.3f * static_cast<float>(i) - 0.3f, 0, 0}, "Yellow", false, 0.3f);
        // Hidden balls start inactive, so the test can tell that the blast itself switched them
        // on.
        b.gameObject().setActive(false);
        hidden.push_back(&b);
    }
    return {bomb, box, hidden};
}

// An enemy with two own red balls and, if asked, an attached blue one.
Playground::Figure standing(Playground& p, engine::Vec3 position, engine::Transform& stage, bool attached) {
    auto figure = p.enemy(position, &stage);
    p.ball(&figure.body, {0, 2, 0}, "Red");
    p.ball(&figure.body, {0, 3, 0}, "Red");
    // The last argument makes this ball an attached one instead of one of the figure's own, so it
    // should earn no point when the enemy dies.
    if (attached) p.ball(&figure.body, {1, 2, 0}, "Blue", false);
    return figure;
}

TEST(Barrel, KillsEnemiesOfTheCurrentStageInRangeAndScattersItsBalls) {
    Playground p;
    const engine::Vec3 at{100, 1, 30};
    Barrel b = barrel(p, at, 9);
    // The four offsets test the range of 9 and the stage. This one is about 5.1 away (the root of
    // 25 + 1), the next exactly 9, which still counts, and the third 9.01, which does not. The
    // last is just 3 away but belongs to another stage, so it must survive.
    auto inside = standing(p, at + engine::Vec3{5, -1, 0}, p.stage(0), true);
    auto onTheEdge = standing(p, at + engine::Vec3{-9, 0, 0}, p.stage(0), false);
    auto beyond = standing(p, at + engine::Vec3{0, 0, 9.01f}, p.stage(0), false);
    auto nextWave = standing(p, at + engine::Vec3{0, 0, -3}, p.stage(1), false);
    p.settle();
    // The colour index is read before the shot, because handing out colours to the scattered balls
    // moves it on.
    int cycle = p.controller().pseudoRandomIndex;
    auto& materials = p.controller().ballMaterials;
    std::vector<engine::Ref<Ball>> insideBalls;
    // The balls are collected while the enemy is whole. Their references can be checked later,
    // when the balls themselves are gone.
    for (Ball* x : inside.enemy.gameObject().getComponentsInChildren<Ball>()) insideBalls.emplace_back(x);
    unsigned pops = p.pops();

    Ball& shot = p.ball(&p.controller().board->transform(), at + engine::Vec3{0, 0, -2}, "Green", false);
    shot.isShooting = true;
    shot.myOnContactEnter(b.box);

    // No frame has run since the contact, so the deaths, the event and the scattering all have to
    // happen within that one call.
    EXPECT_TRUE(inside.enemy.getIsDestroyed());
    EXPECT_TRUE(onTheEdge.enemy.getIsDestroyed());
    EXPECT_FALSE(beyond.enemy.getIsDestroyed());
    EXPECT_FALSE(nextWave.enemy.getIsDestroyed());
    auto exploded = p.game().eventsNamed("barrel_exploded");
    ASSERT_EQ(exploded.size(), 1u);
    EXPECT_EQ(exploded[0].fields["enemies"], 2);
    EXPECT_TRUE(b.bomb.getIsDestroyed());

    for (size_t i = 0; i < b.hidden.size(); ++i) {
        Ball& x = *b.hidden[i];
        EXPECT_TRUE(x.isShooting);
        EXPECT_TRUE(x.gameObject().activeInHierarchy());
        // The hidden balls must leave the barrel for the board, or they would share the fate of
        // their old parent.
        EXPECT_EQ(x.transform().parent(), &p.controller().board->transform());
        // Ball i takes the i-th material from the saved index, wrapping at the end: with five
        // materials and an index of 4, the three balls would get 4, 0 and 1.
        size_t next = (static_cast<size_t>(cycle) + i) % materials.size();
        EXPECT_EQ(x.meshRenderer->sharedMaterial(), materials[next]) << "a fresh colour from the cycle";
    }
    // The shot and the attached ball ask for their pop sounds.
    EXPECT_EQ(p.pops(), pops + 2);

    p.game().seconds(0.7f);
    // Four own balls scored one point each; the attached blue ball fell
    // apart with them instead of popping; only the shot popped.
    EXPECT_EQ(p.labelledPoints(), 4);
    auto popped = p.popped();
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(popped[0].fields["color"], "Green");
    EXPECT_TRUE(popped[0].fields["points"].is_null());
    // Three balls are checked here, the two own ones and the attached blue one, since all were
    // under the enemy when it was hit.
    for (auto& ref : insideBalls) EXPECT_EQ(ref.get(), nullptr) << "faded out";
    EXPECT_EQ(p.controller().grayFadeMaterial->color.a, 0);
    // The scattered balls fly on as projectiles until something ends them.
    for (Ball* x : b.hidden) EXPECT_TRUE(x->isShooting);
}

TEST(Barrel, AScatteredBallHittingItsColourOnAnEnemyDestroysTheGroup) {
    Playground p;
    const engine::Vec3 at{100, 1, 30};
    // A range of 1 keeps the blast away from the enemy 40 units off, so only the scattered ball
    // can destroy it.
    Barrel b = barrel(p, at, 1);
    auto figure = p.enemy({140, 0, 30});
    p.settle();
    Ball& shot = p.ball(&p.controller().board->transform(), at + engine::Vec3{0, 0, -2}, "Green", false);
    shot.isShooting = true;
    shot.myOnContactEnter(b.box);

    Ball& scattered = *b.hidden[0];
    // The blast gives the ball a new colour from the cycle, so its name is read afterwards and the
    // targets are made to match whatever came up.
    std::string colour = scattered.materialName();
    Ball& target = p.ball(&figure.body, {0, 2, 0}, colour);
    // These two are all the balls the figure has. The hit on one must take its neighbour too, and
    // with none left the enemy counts as destroyed.
    Ball& beside = p.ball(&figure.body, {1, 2, 0}, colour);
    engine::Ref<Ball> targetRef = &target, besideRef = &beside;
    p.settle();
    // The ball is put in front of the target by hand, so the result does not depend on the
    // direction in which the blast threw it.
    scattered.transform().setPosition(target.transform().position() + engine::Vec3{0, 0, -1.5f});
    scattered.myOnContactEnter(*target.getComponent<engine::SphereCollider>());
    p.game().seconds(0.6f);
    EXPECT_EQ(targetRef.get(), nullptr);
    EXPECT_EQ(besideRef.get(), nullptr);
    EXPECT_TRUE(figure.enemy.getIsDestroyed());
}

}  // namespace
}  // namespace popshot
