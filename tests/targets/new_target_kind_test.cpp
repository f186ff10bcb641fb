// Kinds of target made here alone answer fired balls through the same
// interface as the game's own: a gong that stops balls only while it rings,
// a score board of balls with its own points, and an enemy that shrugs hits
// off in its own way.
#include <gtest/gtest.h>
#include "src/targets/hit_target.h"
#include "tests/targets/playground.h"

namespace popshot {
namespace {

using testing::Playground;
using testing::triggerOf;

// Stops a fired ball while it rings; silent, it lets balls through.
class Gong : public engine::Behaviour, public HitTarget {
    ENGINE_COMPONENT(Gong)
public:
    bool ringing = true;
    int struck = 0;
    HitAnswer answerHit(Ball& ball, Ball*, engine::Collider& other) override {
        if (!ringing) return HitAnswer::Ignored;
        ++struck;
        ball.placeOn(other);
        return HitAnswer::Stopped;
    }
};

// A board of balls: fired balls stick beside the ball they touch, and each
// popped ball is worth five.
class ScoreBoard : public engine::Behaviour, public HitTarget {
    ENGINE_COMPONENT(ScoreBoard)
public:
    std::vector<bool> shots;  // whether each ended shot popped a group
    HitAnswer answerHit(Ball& ball, Ball* touched, engine::Collider& other) override {
        if (!touched) return HitAnswer::Ignored;
        ball.placeOn(other);
        ball.transform().setParent(touched->transform().parent(), true);
        return HitAnswer::Stuck;
    }
    bool holdsBalls() const override { return true; }
    void shotEnded(Ball&, bool popped) override { shots.push_back(popped); }
    PopScore ballPopped(Ball&) override { return {5, "board"}; }
};

// An enemy that takes no pose when hit and counts the hits instead.
class StoicEnemy : public Enemy {
    ENGINE_COMPONENT(StoicEnemy)
public:
    int shrugs = 0;
    void reactToHit(Ball&) override { ++shrugs; }
};

engine::BoxCollider& box(engine::GameObject& o) {
    auto& b = o.addComponent<engine::BoxCollider>();
    b.isTrigger = true;
    b.size = {2, 2, 2};
    return b;
}

TEST(NewTargetKind, AGongStopsBallsOnlyWhileItRings) {
    Playground p;
    engine::GameObject& o = p.scene().createGameObject("Gong");
    o.transform().setPosition({300, 1, 0});
    Gong& gong = o.addComponent<Gong>();
    engine::BoxCollider& collider = box(o);
    struct Case {
        bool ringing;
        bool stops;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        gong.ringing = c.ringing;
        Ball& shot = p.ball(&p.controller().board->transform(), {300, 1, -1.5f}, "Red", false);
        shot.isShooting = true;
        p.game().clearEvents();
        shot.myOnContactEnter(collider);
        EXPECT_EQ(shot.isShooting, !c.stops) << "ringing " << c.ringing;
        if (c.stops) {
            EXPECT_NEAR(shot.transform().position().z, -1, 1e-4f) << "placed on the gong";
        }
        p.game().seconds(0.2f);
        EXPECT_EQ(p.popped().size(), c.stops ? 1u : 0u) << "a stopped ball that joined nothing pops";
    }
    EXPECT_EQ(gong.struck, 1);
}

TEST(NewTargetKind, AScoreBoardHoldsItsBallsAndScoresItsOwnPoints) {
    Playground p;
    engine::GameObject& o = p.scene().createGameObject("Board", &p.controller().board->transform());
    o.transform().setPosition({200, 2, 30});
    ScoreBoard& board = o.addComponent<ScoreBoard>();
    Ball& red = p.ball(&o.transform(), {0, 0, 0}, "Red");
    Ball& blue = p.ball(&o.transform(), {0, 1.1f, 0}, "Blue");
    auto& hitSound = p.scene().createGameObject("TestHitSound").addComponent<engine::AudioSource>();
    p.controller().hitSound = &hitSound;
    p.settle();

    Ball& green = p.flying(blue, "Green");
    green.myOnContactEnter(triggerOf(blue));
    EXPECT_FALSE(green.isShooting);
    EXPECT_EQ(green.transform().parent(), &o.transform()) << "stuck among the board's balls";
    EXPECT_EQ(hitSound.playCount(), 1u) << "a ball that sticks is heard";

    Ball& shot = p.flying(red, "Red");
    shot.myOnContactEnter(triggerOf(red));
    p.game().seconds(0.5f);
    auto popped = p.popped();
    ASSERT_EQ(popped.size(), 2u) << "the shot and the red ball it touched";
    for (auto& e : popped) {
        EXPECT_EQ(e.fields["points"], 5);
        EXPECT_EQ(e.fields["owner"], "board");
    }
    EXPECT_EQ(board.shots, (std::vector<bool>{false, true}));
}

TEST(NewTargetKind, AKindOfEnemyReactsToHitsInItsOwnWay) {
    Playground p;
    engine::GameObject& o = p.scene().createGameObject("Stoic", &p.stage());
    o.transform().setPosition({0, 0, 30});
    o.transform().setEulerAngles({0, 180, 0});
    auto& animator = o.addComponent<engine::Animator>();
    StoicEnemy& enemy = o.addComponent<StoicEnemy>();
    enemy.animator = &animator;
    engine::GameObject& body = p.scene().createGameObject("Body", &o.transform());
    Ball& own = p.ball(&body.transform(), {0, 2, 0}, "Red");
    p.ball(&body.transform(), {0, 3, 0}, "Red");
    p.settle();

    Ball& shot = p.flying(own, "Blue");
    shot.myOnContactEnter(triggerOf(own));
    EXPECT_FALSE(shot.isShooting);
    EXPECT_EQ(enemy.shrugs, 1);
    EXPECT_FALSE(enemy.getIsDestroyed());
}

}  // namespace
}  // namespace popshot
