// Handlers that change the hierarchy while their own subtree is being torn
// down: the subtree is frozen, the change is refused with an error, and the
// scene stays whole for the frames after.
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// Runs its hook from onDisable or onDestroy.
class Meddler : public Behaviour {
    ENGINE_COMPONENT(Meddler)
public:
    // Empty unless a test sets them. The lambdas hold references to the test's locals, so the
    // teardown has to happen inside the test body.
    std::function<void()> whenDisabled, whenDestroyed;
    void onDisable() override {
        if (whenDisabled) whenDisabled();
    }
    void onDestroy() override {
        if (whenDestroyed) whenDestroyed();
    }
};

class Counter : public Behaviour {
    ENGINE_COMPONENT(Counter)
public:
    // Stays 0 for as long as awake has not run.
    int awakes = 0;
    void awake() override { ++awakes; }
};

class DestructionTest : public ::testing::Test {
protected:
    void SetUp() override { Time::reset(); }

    // Two frames more: whatever the teardown left dangling is touched.
    void stepAndWalk() {
        for (int i = 0; i < 2; ++i) {
            // The first step carries out the destruction at its end; the second one runs on what
            // is left.
            scene.step(0.02f);
            for (Transform* root : scene.roots())
                for (Transform* t : root->gameObject().getComponentsInChildren<Transform>(true)) t->position();
        }
    }

    Scene scene;
    // The members are built in this order: scene has to come first, and doomed has to exist before
    // child and meddler are attached to it.
    GameObject& doomed = scene.createGameObject("doomed");
    GameObject& child = scene.createGameObject("child", &doomed.transform());
    GameObject& survivor = scene.createGameObject("survivor");
    Meddler& meddler = doomed.addComponent<Meddler>();
    LogCapture log;
};

TEST_F(DestructionTest, ADoomedChildCannotLeaveItsSubtree) {
    // Tries to save the child from within its parent's onDestroy, when the teardown is already
    // under way.
    meddler.whenDestroyed = [&] { child.transform().setParent(&survivor.transform()); };
    doomed.destroy();
    stepAndWalk();
    EXPECT_EQ(survivor.transform().childCount(), 0);
    // Only the survivor is left, so the child died with its parent.
    EXPECT_EQ(scene.objectCount(), 1u);
    EXPECT_EQ(log.count(LogLevel::Error, "Transform.setParent(): child is being destroyed"), 1);
}

TEST_F(DestructionTest, NothingJoinsASubtreeBeingDestroyed) {
    // If the survivor had joined the doomed subtree, the plain reference would dangle. The weak
    // one is checked before the object is touched.
    Ref<GameObject> kept = &survivor;
    // Uses onDisable, the earlier handler, to show that the subtree is already closed by then.
    meddler.whenDisabled = [&] { survivor.transform().setParent(&child.transform()); };
    doomed.destroy();
    stepAndWalk();
    ASSERT_TRUE(kept.alive());
    survivor.transform().position();
    EXPECT_EQ(survivor.transform().parent(), nullptr);
    EXPECT_EQ(scene.roots(), (std::vector<Transform*>{&survivor.transform()}));
    EXPECT_EQ(log.count(LogLevel::Error, "Transform.setParent(): survivor cannot join child, which is being destroyed"),
              1);
}

TEST_F(DestructionTest, AnObjectMadeUnderASubtreeBeingDestroyedGoesWithIt) {
    // Tries both ways of making an object, one under the doomed object and one under its child,
    // hence the two errors expected below.
    meddler.whenDestroyed = [&] {
        scene.createGameObject("late", &child.transform());
        scene.instantiate(survivor, &doomed.transform());
    };
    doomed.destroy();
    stepAndWalk();
    // Neither newcomer survives: they are made at the root but destroyed along with the subtree.
    EXPECT_EQ(scene.objectCount(), 1u);
    EXPECT_EQ(scene.roots(), (std::vector<Transform*>{&survivor.transform()}));
    EXPECT_EQ(log.count(LogLevel::Error, "is being destroyed: made at the root and destroyed"), 2);
}

TEST_F(DestructionTest, AComponentAddedDuringTeardownGetsNoCallsAndGoesWithItsObject) {
    doomed.addComponent<Counter>();  // walked after the one that adds
    Counter* added = nullptr;
    // Enough of them that the component list has to grow mid-walk.
    meddler.whenDisabled = [&] {
        // added ends up at the last of the 16.
        for (int i = 0; i < 16; ++i) added = &doomed.addComponent<Counter>();
    };
    // Neither 0 nor a possible count, so a hook that did not run cannot pass for a component
    // without an awake.
    int awakes = -1;
    Ref<Counter> ref = nullptr;
    meddler.whenDestroyed = [&] {
        // Read here because the component still exists; after the teardown the plain pointer would
        // dangle, so only the weak reference is used.
        awakes = added->awakes;
        ref = added;
    };
    doomed.destroy();
    stepAndWalk();
    EXPECT_EQ(awakes, 0);
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(scene.objectCount(), 1u);
}

TEST_F(DestructionTest, AFlushFromATeardownHandlerWaitsForTheTeardown) {
    meddler.whenDestroyed = [&] {
        // The child is already going down with its parent. Destroying it again must not tear it
        // down twice or skip its handlers.
        child.destroy();
        survivor.destroy();
        // Called from inside a running teardown: it must not start a second one within the first.
        scene.flushDestroyed();
    };
    Meddler& last = child.addComponent<Meddler>();
    bool childTornDown = false;
    // Shows that the child's own onDestroy still ran after the nested flush.
    last.whenDestroyed = [&] { childTornDown = true; };
    doomed.destroy();
    stepAndWalk();
    EXPECT_TRUE(childTornDown);
    // The survivor, destroyed from the handler, is gone as well by the end of the two frames.
    EXPECT_EQ(scene.objectCount(), 0u);
}

}  // namespace
