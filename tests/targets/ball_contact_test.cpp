// What a flying ball does when it touches something: another projectile, a
// ball of another colour on an enemy, a wall or an obstacle.
#include <algorithm>
#include <gtest/gtest.h>
#include "services/demolition/mesh_demolition.h"
#include "src/targets/demolishable_obstacle.h"
#include "src/targets/wall.h"
#include "tests/targets/playground.h"

namespace popshot {
namespace {

using testing::Playground;
using testing::triggerOf;

// Compares by address, so a ball of the same colour or place does not count, and a reference whose
// ball is gone gives null and cannot match.
bool holds(const std::vector<engine::Ref<Ball>>& list, const Ball& b) {
    return std::any_of(list.begin(), list.end(), [&](auto& r) { return r.get() == &b; });
}

TEST(BallContact, TwoFlyingBallsMeetingLeaveEachOtherAlone) {
    Playground p;
    Ball& a = p.ball(&p.controller().board->transform(), {300, 1, 0}, "Red", false);
    // The centres are 0.8 apart, less than the 1.0 at which balls rest against each other, so the
    // two overlap. Both are Red, so the test also shows that equal colours do not pop between
    // flying balls.
    Ball& b = p.ball(&p.controller().board->transform(), {300.8f, 1, 0}, "Red", false);
    a.isShooting = b.isShooting = true;
    engine::Vec3 before = a.transform().position();
    // The contact is reported from both sides, since either ball could be the one to react.
    a.onTriggerEnter(triggerOf(b));
    b.onTriggerEnter(triggerOf(a));
    p.game().seconds(0.5f);
    EXPECT_TRUE(a.isShooting);
    EXPECT_TRUE(b.isShooting);
    EXPECT_EQ(a.transform().position(), before);
    EXPECT_EQ(p.pops(), 0u);
    EXPECT_TRUE(p.popped().empty());
}

TEST(BallContact, ADifferentColourSticksWithASadFaceAndAHitTrigger) {
    Playground p;
    auto figure = p.enemy({0, 0, 30});
    Ball& touched = p.ball(&figure.body, {0, 2, 0}, "Blue");
    Ball& face = p.ball(&figure.body, {0, 3.2f, 0}, "Green");
    p.giveFace(figure.enemy, face);
    // The touched ball is in two side lists, so the shot must be added to both, while the trigger
    // comes from the left list, which is looked at before the centre one.
    figure.enemy.leftBalls.emplace_back(&touched);
    figure.enemy.centerBalls.emplace_back(&touched);
    p.settle();

    Ball& shot = p.flying(touched, "Red");
    shot.myOnContactEnter(triggerOf(touched));

    EXPECT_FALSE(shot.isShooting);
    EXPECT_EQ(shot.transform().parent(), &figure.body);
    EXPECT_TRUE(holds(figure.enemy.leftBalls, shot));
    EXPECT_TRUE(holds(figure.enemy.centerBalls, shot));
    EXPECT_FALSE(holds(figure.enemy.rightBalls, shot));
    // Resting against the touched ball, on the side facing the gun.
    engine::Vec3 offset = shot.transform().position() - touched.transform().position();
    // A distance of 1 between centres means the balls just touch; the positive dot product below
    // puts the shot on the gun's half of the touched ball.
    EXPECT_NEAR(offset.length(), 1.0f, 0.02f);
    EXPECT_GT(engine::dot(offset, p.gun() - touched.transform().position()), 0);
    EXPECT_EQ(face.meshRenderer->materials()[1]->mainTexture, p.controller().sadFace);
    EXPECT_TRUE(figure.enemy.animator->isTriggerSet(Enemy::HIT_FROM_LEFT));

    // Long enough for the sad face to change back, and for a pop to have shown itself if the hit
    // had wrongly caused one.
    p.game().seconds(1.2f);
    EXPECT_EQ(p.pops(), 0u);
    EXPECT_TRUE(p.popped().empty());
    EXPECT_FALSE(shot.getIsExploded());
    EXPECT_FALSE(figure.enemy.getIsDestroyed());
    EXPECT_EQ(face.meshRenderer->materials()[1]->mainTexture, p.controller().happyFace);
}

// Wrong colours stick to a figure's own balls, not to the shots stuck there
// already: a rod of stuck shots would shield the figure for good, and every
// hit on it would hold the enemy back. A shot that pops a stuck one still
// pops it, and one that rests against an own ball as well still sticks.
TEST(BallContact, AShotMeetingOnlyStuckShotsFallsAwayUnlessItPopsOrTouchesTheFigure) {
    enum class Then { FallsAway, Sticks, Pops };
    struct Case {
        const char* name;
        const char* colour;
        bool besideOwnBall;
        Then then;
    };
    const Case cases[] = {
        {"another colour", "Green", false, Then::FallsAway},
        {"the stuck shot's colour", "Red", false, Then::Pops},
        {"another colour, resting against an own ball too", "Green", true, Then::Sticks},
    };
    Playground p;
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one playground, so the figures stand 12 apart, at x 12, 24 and 36, out
        // of each other's reach.
        auto figure = p.enemy({x += 12, 0, 30});
        Ball& own = p.ball(&figure.body, {0, 2, 0}, "Blue");
        figure.enemy.centerBalls.emplace_back(&own);
        p.settle();
        // This Red shot on a Blue ball makes the stuck layer that the second shot then meets; the
        // case is meaningless unless it sticks, hence the ASSERT below.
        Ball& first = p.flying(own, "Red");
        first.myOnContactEnter(triggerOf(own));
        ASSERT_EQ(first.transform().parent(), &figure.body) << "the first layer sticks";
        if (c.besideOwnBall) {
            // Beside the spot where the next shot comes to rest, off its line of flight.
            engine::Vec3 towardsGun = (p.gun() - first.transform().position()).normalized();
            // A horizontal direction at right angles to the line of flight.
            engine::Vec3 side = engine::cross(towardsGun, {0, 1, 0}).normalized();
            Ball& neighbour = p.ball(&figure.body, {}, "Yellow");
            // The second shot comes to rest at first + towardsGun, so this ball is 0.9 from it and
            // in contact. From the first shot it is about 1.35 away (the root of 1 + 0.81), so
            // those two do not touch. Being Yellow, it cannot pop with the Green shot.
            neighbour.transform().setPosition(first.transform().position() + towardsGun + side * 0.9f);
        }
        // The first shot has already set a hit trigger and may have left events; without clearing
        // both, they would be taken for the second shot's doing.
        figure.enemy.animator->triggers().clear();
        unsigned popsBefore = p.pops();
        p.game().clearEvents();

        Ball& second = p.flying(first, c.colour);
        // Either ball may be destroyed during the wait below. The plain C++ references would then
        // dangle, while these turn to null and can be tested.
        engine::Ref<Ball> firstRef = &first, secondRef = &second;
        second.myOnContactEnter(triggerOf(first));
        EXPECT_FALSE(second.isShooting);
        // These three are read before time moves on: the second ball may not outlive the wait, and
        // a trigger may be used up by the animator in the meantime.
        bool reacted = !figure.enemy.animator->triggers().empty();
        bool listed = holds(figure.enemy.centerBalls, second);
        bool underEnemy = second.getComponentInParent<Enemy>() == &figure.enemy;
        p.game().seconds(0.6f);
        switch (c.then) {
            case Then::FallsAway:
                EXPECT_FALSE(underEnemy);
                EXPECT_FALSE(listed);
                EXPECT_FALSE(reacted) << "no hit trigger, so no pause";
                EXPECT_EQ(secondRef.get(), nullptr) << "faded away";
                EXPECT_NE(firstRef.get(), nullptr);
                EXPECT_EQ(p.pops(), popsBefore);
                EXPECT_TRUE(p.popped().empty());
                break;
            case Then::Sticks:
                EXPECT_TRUE(underEnemy);
                EXPECT_TRUE(listed);
                EXPECT_TRUE(reacted);
                EXPECT_NE(secondRef.get(), nullptr);
                EXPECT_EQ(p.pops(), popsBefore);
                break;
            case Then::Pops:
                EXPECT_TRUE(reacted);
                EXPECT_EQ(secondRef.get(), nullptr);
                EXPECT_EQ(firstRef.get(), nullptr);
                // Both the stuck shot and the one that hit it are reported.
                EXPECT_EQ(p.popped().size(), 2u);
                break;
        }
    }
}

// The groin test looks at everything under the parent the shot ball joins;
// otherwise the first side list holding the shot ball names the trigger.
TEST(BallContact, TheHitTriggerFollowsTheStomachAndTheSideLists) {
    enum class Hit { Stomach, BesideStomach, Left, Center, Right, NoList };
    struct Case {
        Hit hit;
        // A reference is enough here because the trigger names are static members of Enemy and
        // outlive the table.
        const std::string& trigger;
    };
    const Case cases[] = {
        {Hit::Stomach, Enemy::HIT_THE_GROIN}, {Hit::BesideStomach, Enemy::HIT_THE_GROIN},
        {Hit::Left, Enemy::HIT_FROM_LEFT},    {Hit::Center, Enemy::HIT_FROM_CENTER},
        {Hit::Right, Enemy::HIT_FROM_RIGHT},  {Hit::NoList, Enemy::HIT_FROM_CENTER},
    };
    Playground p;
    float x = 0;
    for (const Case& c : cases) {
        auto figure = p.enemy({x += 12, 0, 30});
        // The hand hangs under its own parent, away from the stomach. A shot that joins the arm
        // therefore does not meet the groin test, and the side lists decide.
        engine::Transform& arm = p.scene().createGameObject("Arm", &figure.body).transform();
        arm.setLocalPosition({3, 0, 0});
        Ball& stomach = p.ball(&figure.body, {0, 1, 0}, "Blue");
        Ball& beside = p.ball(&figure.body, {0, 2.5f, 0}, "Blue");
        Ball& hand = p.ball(&arm, {0, 1, 0}, "Blue");
        figure.enemy.stomach = &stomach;
        // The stomach side of the body is listed on the right, to show the
        // groin test wins over the lists.
        figure.enemy.rightBalls = {&stomach, &beside};
        // Beside shares the stomach's parent, so hitting it must count as a groin hit too. The
        // other four cases touch the hand and differ just in which list holds it; with NoList it
        // is in none, and the centre trigger is expected.
        Ball& touched = c.hit == Hit::Stomach ? stomach : c.hit == Hit::BesideStomach ? beside : hand;
        if (c.hit == Hit::Left) figure.enemy.leftBalls.emplace_back(&hand);
        if (c.hit == Hit::Center) figure.enemy.centerBalls.emplace_back(&hand);
        if (c.hit == Hit::Right) figure.enemy.rightBalls.emplace_back(&hand);
        p.settle();

        Ball& shot = p.flying(touched, "Red");
        shot.myOnContactEnter(triggerOf(touched));
        auto& triggers = figure.enemy.animator->triggers();
        // The enemy is new in each round, so its triggers start empty. A count of one shows that
        // the groin hit replaces the side trigger instead of adding to it.
        EXPECT_EQ(triggers.size(), 1u) << static_cast<int>(c.hit);
        EXPECT_TRUE(figure.enemy.animator->isTriggerSet(c.trigger)) << static_cast<int>(c.hit);
    }
}

// Runs the same contact against a wall and a crate, placed 20 apart. The box is 2 deep and centred
// on z 0, so its near face is at z -1; the shot starts in front of it at z -1.5 and must end with
// its centre on that face.
TEST(BallContact, WallsAndObstaclesPopTheBallWithoutPointsAndStayWhole) {
    Playground p;
    for (bool isWall : {true, false}) {
        engine::GameObject& block = p.scene().createGameObject(isWall ? "Wall" : "Crate");
        block.transform().setPosition({isWall ? 300.0f : 320.0f, 1, 0});
        auto& box = block.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 2, 2};
        // Stays null for the wall, which has nothing to break; the last check is then skipped.
        services::MeshDemolition* demolition = nullptr;
        if (isWall) {
            block.addComponent<Wall>();
        } else {
            demolition = &block.addComponent<services::MeshDemolition>();
            block.addComponent<DemolishableObstacle>();
        }
        Ball& shot = p.ball(&p.controller().board->transform(),
                            block.transform().position() + engine::Vec3{0, 0, -1.5f}, "Red", false);
        shot.isShooting = true;
        // The playground is shared by both rounds, so the events are cleared and the pop count is
        // compared with its value before the shot.
        p.game().clearEvents();
        unsigned popsBefore = p.pops();
        shot.myOnContactEnter(box);

        EXPECT_FALSE(shot.isShooting);
        EXPECT_NEAR(shot.transform().position().z, -1, 1e-4f) << "placed on the box's surface";
        // The count goes up within the contact call itself, while the reported event is looked for
        // after a short wait.
        EXPECT_EQ(p.pops(), popsBefore + 1);
        p.game().seconds(0.2f);
        auto popped = p.popped();
        // Stops here when nothing was reported, as the next line reads the first entry.
        ASSERT_EQ(popped.size(), 1u) << block.name();
        EXPECT_TRUE(popped[0].fields["points"].is_null());
        EXPECT_TRUE(p.labels().empty());
        if (demolition) {
            EXPECT_FALSE(demolition->broken());
        }
    }
}

}  // namespace
}  // namespace popshot
