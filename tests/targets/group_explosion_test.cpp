// A shot that destroys a colour group, and the pop, pulse and fade
// animations one by one.
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include "engine/core/time.h"
#include "tests/targets/playground.h"

namespace popshot {
namespace {

using testing::Playground;
using testing::triggerOf;

// When each ball started to pulse, started to pop, and was gone, in seconds
// from the start.
struct Timeline {
    // Times are counted from the start and cannot be negative, so -1 means that the step has not
    // been seen.
    float pulse = -1, pop = -1, gone = -1;
};

// Steps the game and notes the first frame on which each change shows. It must be called before a
// frame runs after the hit, because the sizes it reads on entry serve as the resting sizes.
std::map<Ball*, Timeline> watch(Playground& p, const std::vector<Ball*>& balls, float start, float seconds) {
    std::map<Ball*, Timeline> out;
    std::map<Ball*, engine::Ref<Ball>> refs;
    std::map<Ball*, float> scale;
    for (Ball* b : balls) {
        refs[b] = b;
        scale[b] = b->transform().localScale().x;
    }
    auto look = [&] {
        float now = engine::Time::time() - start;
        for (Ball* b : balls) {
            Timeline& t = out[b];
            // The raw pointers serve only as map keys once the frames run; a ball is looked at
            // through its Ref, which reads null after it is destroyed.
            Ball* live = refs[b].get();
            if (!live || !live->gameObject().activeSelf()) {
                if (t.gone < 0) t.gone = now;
                continue;
            }
            // The pop is checked before the pulse because a popping ball grows too. Once a pop
            // time is set, growth no longer counts as a pulse, so an attached ball keeps -1 there.
            if (t.pop < 0 && live->getIsExploded()) t.pop = now;
            if (t.pulse < 0 && t.pop < 0 && live->transform().localScale().x > scale[b] + 1e-4f) t.pulse = now;
        }
    };
    // One look before the first frame catches what the hit did at once, which is why the shot's
    // pop is expected at exactly 0.
    look();
    while (engine::Time::time() - start < seconds) {
        p.game().frames(1);
        look();
    }
    return out;
}

TEST(GroupExplosion, AGroupOfFivePopsNearestFirstWithOwnBallsPulsingFirst) {
    Playground p;
    auto figure = p.enemy({0, 0, 30});
    // The balls stand 1 apart, within the reach of 1.2 for two balls of size 1, so the red ones
    // form a chain, with the attached ball as a link in it. The blue ball is as close to the first
    // but has another colour.
    Ball& first = p.ball(&figure.body, {0, 2, 0}, "Red");
    Ball& second = p.ball(&figure.body, {1, 2, 0}, "Red");
    Ball& attached = p.ball(&figure.body, {2, 2, 0}, "Red", false);
    Ball& fourth = p.ball(&figure.body, {3, 2, 0}, "Red");
    Ball& other = p.ball(&figure.body, {-1, 2, 0}, "Blue");
    p.settle();
    Ball& shot = p.flying(first, "Red");
    unsigned popsBefore = p.pops();
    std::string counterBefore = p.counter();

    float start = engine::Time::time();
    shot.myOnContactEnter(triggerOf(first));
    // The last neighbour is due to be gone at 0.4 + 0.17 = 0.57 s, or 0.67 s with the allowed
    // delay, so 0.8 s covers the whole chain.
    auto t = watch(p, {&shot, &first, &second, &attached, &fourth, &other}, start, 0.8f);

    // Every job ends on the first frame at or after its time, measured from
    // its own first frame, so each step of a chain may come a frame or two late.
    const float late = 6.0f / 60;
    auto expectAt = [&](float got, float due, const std::string& what) {
        EXPECT_GE(got, due - 1e-4f) << what;
        EXPECT_LE(got, due + late) << what;
    };
    EXPECT_EQ(t[&shot].pop, 0);
    expectAt(t[&shot].gone, 0.07f, "shot gone");
    struct Expect {
        Ball* ball;
        int k;
        bool own;
    };
    for (Expect e :
         {Expect{&first, 1, true}, Expect{&second, 2, true}, Expect{&attached, 3, false}, Expect{&fourth, 4, true}}) {
        // Neighbours start 0.1 s apart, and own balls pulse for 0.1 s before they pop. The second
        // is due to pulse at 0.2, pop at 0.3 and be gone at 0.37 s; the attached third has no
        // pulse, so it also pops at 0.3 s.
        float due = 0.1f * static_cast<float>(e.k);
        const Timeline& got = t[e.ball];
        std::string k = "neighbour " + std::to_string(e.k);
        if (e.own) {
            expectAt(got.pulse, due, k + " pulses");
            expectAt(got.pop, due + 0.1f, k + " pops");
            expectAt(got.gone, due + 0.17f, k + " gone");
        } else {
            EXPECT_LT(got.pulse, 0) << "an attached ball pops without a pulse";
            expectAt(got.pop, due, k + " pops");
            expectAt(got.gone, due + 0.07f, k + " gone");
        }
    }
    EXPECT_LT(t[&other].pop, 0);
    EXPECT_LT(t[&other].gone, 0);

    auto popped = p.popped();
    // The shot ball counts as one of the five, and it scores for the enemy like the four balls it
    // hit.
    ASSERT_EQ(popped.size(), 5u);
    for (auto& e : popped) {
        EXPECT_EQ(e.fields["color"], "Red");
        EXPECT_EQ(e.fields["points"], 1);
        EXPECT_EQ(e.fields["owner"], "enemy");
    }
    EXPECT_EQ(p.pops() - popsBefore, 5u);
    EXPECT_EQ(std::stoll(p.counter()), std::stoll(counterBefore) + 5);
    EXPECT_EQ(p.labelledPoints(), 5);
    EXPECT_FALSE(figure.enemy.getIsDestroyed()) << "the blue ball is left";
}

TEST(GroupExplosion, ExplodingTwiceDoesNothingMore) {
    Playground p;
    auto figure = p.enemy({0, 0, 30});
    Ball& b = p.ball(&figure.body, {0, 2, 0}, "Red");
    // A second own ball keeps the enemy from dying, so the counts below come from the first ball
    // alone.
    p.ball(&figure.body, {0, 4, 0}, "Red");
    p.settle();
    b.explode(true);
    // Read after the first explosion, so any sound asked for by the two repeated calls would show
    // as a difference.
    unsigned pops = p.pops();
    b.explode(true);
    b.changeToGray(true);
    EXPECT_EQ(p.pops(), pops);
    p.game().seconds(0.5f);
    EXPECT_EQ(p.popped().size(), 1u);
    EXPECT_EQ(p.labels().size(), 1u);
    EXPECT_EQ(figure.enemy.destroyedBalls, 1);
}

TEST(GroupExplosion, TheCompletionCallbackRunsOnceWhenTheGrowPhaseEnds) {
    Playground p;
    Ball& b = p.ball(nullptr, {300, 1, 0}, "Red", false);
    engine::Ref<Ball> ref = &b;
    float start = engine::Time::time();
    std::vector<float> calls;
    b.explode(false, [&] {
        calls.push_back(engine::Time::time() - start);
        // The callback must come before the ball is removed, since a caller may still want to use
        // the ball at that point.
        EXPECT_TRUE(ref.get() && ref->gameObject().activeSelf()) << "the ball is still there";
    });
    p.game().seconds(0.3f);
    ASSERT_EQ(calls.size(), 1u);
    // The grow phase is due to end at 0.02 s, and two frames either way are allowed because jobs
    // finish on whole frames.
    EXPECT_NEAR(calls[0], 0.02f, 2.0f / 60);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(GroupExplosion, APulseWithoutHitOnlyPulses) {
    Playground p;
    Ball& b = p.ball(nullptr, {300, 1, 0}, "Red");
    int done = 0;
    // Without a hit the pulse ends in the callback and not in an explosion, so the ball stays
    // active and there is no sound, event or score.
    b.changeToGray(false, [&] { ++done; });
    float largest = 0;
    for (int i = 0; i < 18; ++i) {
        p.game().frames(1);
        largest = std::max(largest, b.transform().localScale().x);
    }
    EXPECT_EQ(done, 1);
    EXPECT_GT(largest, 1.15f);
    // The pulse peaks at 1.2 times the size. A frame may miss the exact peak, so the largest size
    // seen only has to lie between 1.15 and 1.2, with a little room for rounding.
    EXPECT_LE(largest, 1.2f + 1e-4f);
    EXPECT_FALSE(b.getIsExploded());
    EXPECT_TRUE(b.gameObject().activeSelf());
    EXPECT_EQ(p.pops(), 0u);
    EXPECT_TRUE(p.popped().empty());
}

// The fade writes the shared material, so balls of two figures that share
// it fade together and the material keeps the final colour.
TEST(GroupExplosion, FadingWritesTheSharedMaterialInStep) {
    Playground p;
    engine::MaterialPtr gray = p.controller().grayFadeMaterial;
    Ball& a = p.ball(nullptr, {300, 1, 0}, "Red");
    Ball& b = p.ball(nullptr, {310, 1, 0}, "Red");
    a.setMaterial(gray);
    b.setMaterial(gray);
    // A copy is needed because the fades change the colour inside the shared material itself.
    engine::Color startColour = gray->color;
    engine::Ref<Ball> refA = &a, refB = &b;
    a.fadeDownAndDestroy();
    b.fadeDownAndDestroy();
    p.game().seconds(0.25f);
    EXPECT_EQ(a.meshRenderer->sharedMaterial(), b.meshRenderer->sharedMaterial());
    // Partway through, the alpha must still be in the middle range. Two fades that each took their
    // own share off the material would have brought it down much further by now.
    EXPECT_GT(gray->color.a, 0.3f);
    EXPECT_LT(gray->color.a, 0.7f);
    EXPECT_GT(gray->color.r, startColour.r);
    p.game().seconds(0.35f);
    EXPECT_EQ(gray->color.r, 1);
    EXPECT_EQ(gray->color.a, 0);
    EXPECT_EQ(refA.get(), nullptr);
    EXPECT_EQ(refB.get(), nullptr);
}

TEST(GroupExplosion, ABallWithNothingToFadeGoesAtTheEndOfTheFadeAllTheSame) {
    for (bool withRenderer : {true, false}) {
        // Each pass gets a new game, so nothing left over from the first ball can affect the
        // second.
        Playground p;
        Ball& ball = p.ball(nullptr, {300, 1, 0}, "Red");
        if (withRenderer)
            ball.setMaterial(nullptr);
        else
            ball.meshRenderer.reset();
        engine::Ref<Ball> ref = &ball;
        ball.fadeDownAndDestroy();
        p.game().seconds(0.25f);
        // The Ref is asked, not the plain reference, because the ball is destroyed during the next
        // wait. With nothing to draw, the ball must neither vanish early nor stay for good.
        EXPECT_TRUE(ref.alive()) << withRenderer;
        p.game().seconds(0.35f);
        EXPECT_FALSE(ref.alive()) << withRenderer;
    }
}

}  // namespace
}  // namespace popshot
