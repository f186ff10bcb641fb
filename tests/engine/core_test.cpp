/*
 * Runs small scenes frame by frame and checks which lifecycle calls reach components, when, and in
 * what order; references, copies, look-ups, the clock, random numbers and the log are checked
 * beside them. Components write their calls as text through one global pointer, which the fixture
 * aims at its own list before a test and clears afterwards. Tests clear that list between stages
 * so that each comparison covers one stage only. The clock is global as well and is reset before
 * each scene test, because the frame lengths are chosen to cross, or not to cross, a physics step
 * of 0.02 s.
 */
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// Null unless a CoreTest is running, so writers check it first.
std::vector<std::string>* journal = nullptr;

// Writes every lifecycle call it receives to the journal.
class Recorder : public Behaviour {
    ENGINE_COMPONENT(Recorder)
public:
    std::string tag = "r";
    Ref<GameObject> link;
    Ref<Recorder> peer;
    int counter = 0;
    // Names the fields that the copy tests expect to find in an instantiated object: tag with its
    // value, link and peer pointing to their counterparts in the copy. counter is not listed.
    template <class V>
    void fields(V& v) {
        v("tag", tag);
        v("link", link);
        v("peer", peer);
    }
    // The tag is read at the moment of the call. A tag set after addComponent on an active object
    // therefore comes too late for awake and onEnable, which are noted under "r".
    void note(const char* what) {
        if (journal) journal->push_back(tag + "." + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void onStart() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
};

class Spawner : public Behaviour {
    ENGINE_COMPONENT(Spawner)
public:
    void update() override {
        // Creates the object once, in the middle of the scene's update pass, so the scene has to
        // cope with a component that appears while it is walking them.
        if (!done) gameObject().scene().createGameObject("spawned").addComponent<Recorder>();
        done = true;
    }
    bool done = false;
};

class Probe : public Behaviour {
    ENGINE_COMPONENT(Probe)
public:
    // The game time seen by each physics step, in order.
    std::vector<float> times;
    void fixedUpdate() override { times.push_back(Time::time()); }
};

// Per-frame calls overridden by an abstract base still reach the concrete
// type; the scene passes over components that override none.
class LateBase : public Behaviour {
public:
    void lateUpdate() override {
        if (journal) journal->push_back("base.lateUpdate");
    }
};

// Overrides update alone; its lateUpdate comes from the base, and both have to be recognised.
class LateDerived : public LateBase {
    ENGINE_COMPONENT(LateDerived)
public:
    void update() override {
        if (journal) journal->push_back("derived.update");
    }
};

// Overrides no call, so it should cost the frame passes nothing.
class Quiet : public Behaviour {
    ENGINE_COMPONENT(Quiet)
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        journal = &calls;
    }
    // Runs before the fixture's members are destroyed, so calls made while the scene goes away are
    // not noted.
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> calls;
    Scene scene;
};

TEST_F(CoreTest, CreationRunsAwakeAndOnEnableAtOnceAndStartBeforeFirstUpdate) {
    auto& go = scene.createGameObject("a");
    go.addComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.awake", "r.onEnable"}));
    calls.clear();
    // 0.02 s is one whole physics step, which is why fixedUpdate appears in this first frame.
    // start comes ahead of it.
    scene.step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.start", "r.fixedUpdate", "r.update", "r.lateUpdate"}));
}

TEST_F(CoreTest, FrameOrderFollowsHierarchyOrder) {
    auto& parent = scene.createGameObject("p");
    parent.addComponent<Recorder>().tag = "p";
    auto& child = scene.createGameObject("c", &parent.transform());
    child.addComponent<Recorder>().tag = "c";
    auto& other = scene.createGameObject("o");
    other.addComponent<Recorder>().tag = "o";
    // Gets start out of the way. At 0.01 s no physics step is due yet.
    scene.step(0.01f);
    calls.clear();
    scene.step(0.01f);  // crosses one physics step of 0.02 s
    // Each pass visits all three objects before the next pass begins, and a child comes right
    // after its parent.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"p.fixedUpdate", "c.fixedUpdate", "o.fixedUpdate", "p.update", "c.update",
                                        "o.update", "p.lateUpdate", "c.lateUpdate", "o.lateUpdate"}));
}

TEST_F(CoreTest, FrameCallsInheritedFromABaseClassArrive) {
    auto& go = scene.createGameObject("a");
    go.addComponent<Quiet>();
    go.addComponent<LateDerived>();
    // An empty mask tells the scene that this component needs no per-frame call.
    EXPECT_EQ(go.getComponent<Quiet>()->frameCalls(), 0u);
    // The mask holds the inherited lateUpdate beside the type's own update.
    EXPECT_EQ(go.getComponent<LateDerived>()->frameCalls(), unsigned{CallsUpdate | CallsLateUpdate});
    scene.step(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"derived.update", "base.lateUpdate"}));
}

TEST_F(CoreTest, InactiveObjectsGetNoCallsUntilActivated) {
    auto& go = scene.createGameObject("a");
    // Set before the component is added, so that even awake is held back.
    go.setActive(false);
    auto& r = go.addComponent<Recorder>();
    scene.step(0.02f);
    EXPECT_TRUE(calls.empty());
    // Activation delivers the held awake and onEnable at once, without waiting for a frame.
    go.setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.awake", "r.onEnable"}));
    // The second activation repeats onEnable but not awake, so the journal ends with onDisable and
    // onEnable.
    go.setActive(false);
    go.setActive(true);
    EXPECT_EQ(calls.back(), "r.onEnable");
    EXPECT_EQ(calls[calls.size() - 2], "r.onDisable");
    r.setEnabled(true);  // already enabled: nothing
    EXPECT_EQ(calls.back(), "r.onEnable");
}

TEST_F(CoreTest, DisabledBehaviourGetsNoUpdateButPlainCallsWork) {
    auto& r = scene.createGameObject("a").addComponent<Recorder>();
    // Happens before the first frame, so the empty journal below also shows that start waits for
    // the component to be enabled.
    r.setEnabled(false);
    calls.clear();
    scene.step(0.02f);
    EXPECT_TRUE(calls.empty());
    r.counter = 5;
    EXPECT_EQ(r.counter, 5);
}

TEST_F(CoreTest, DestructionTakesEffectAtEndOfFrame) {
    auto& parent = scene.createGameObject("p");
    auto& child = scene.createGameObject("c", &parent.transform());
    auto& r = child.addComponent<Recorder>();
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> childRef(r);
    // Only marks the object: the references stay alive until the frame ends. The child goes with
    // its parent.
    parent.destroy();
    EXPECT_TRUE(parentRef.alive());
    EXPECT_EQ(scene.find("c"), &child);  // lookups still find it this frame
    scene.step(0.016f);
    EXPECT_FALSE(parentRef.alive());
    EXPECT_FALSE(childRef.alive());
    // The child's recorder still gets its onDestroy, although destroy() was called on the parent
    // alone.
    EXPECT_EQ(calls.back(), "r.onDestroy");
    EXPECT_EQ(scene.find("c"), nullptr);
}

TEST_F(CoreTest, WeakReferenceToReusedSlotStaysGone) {
    auto* first = &scene.createGameObject("a");
    Ref<GameObject> ref(first);
    first->destroy();
    // Carries out the destruction without running a frame, so the slot is free for the next
    // object.
    scene.flushDestroyed();
    auto& second = scene.createGameObject("b");  // may reuse the slot
    // The slot number alone is not enough to find an object; the reference must also tell the new
    // holder from the old one.
    EXPECT_FALSE(ref.alive());
    EXPECT_TRUE(Ref<GameObject>(second).alive());
}

TEST_F(CoreTest, InstantiateRemapsReferencesInsideTheCopyOnly) {
    auto& outside = scene.createGameObject("outside");
    // Objects under the template root stay dormant, so a recorder added here notes nothing.
    auto& tmpl = scene.createGameObject("tmpl", &scene.templateRoot());
    auto& inner = scene.createGameObject("inner", &tmpl.transform());
    auto& a = tmpl.addComponent<Recorder>();
    auto& b = inner.addComponent<Recorder>();
    a.tag = "a";
    a.link = Ref<GameObject>(inner);
    a.peer = Ref<Recorder>(b);
    b.tag = "b";
    // Points outside the template on purpose: this link has no counterpart in the copy and must be
    // kept as it is.
    b.link = Ref<GameObject>(outside);
    EXPECT_TRUE(calls.empty());  // templates are not live

    auto& copy = scene.instantiate(tmpl);
    // The entries carry the tags a and b, so fields are copied before awake runs. Each component
    // gets awake and onEnable together before the next one's turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.onEnable", "b.awake", "b.onEnable"}));
    auto* ca = copy.getComponent<Recorder>();
    auto* cb = copy.transform().child(0)->gameObject().getComponent<Recorder>();
    ASSERT_NE(ca, &a);
    EXPECT_EQ(ca->link.get(), &copy.transform().child(0)->gameObject());
    // A reference to a component is remapped to the matching component of the copied child, not
    // only references to objects.
    EXPECT_EQ(ca->peer.get(), cb);
    EXPECT_EQ(cb->link.get(), &outside);
    // Given no parent, the copy goes to the root and not beside its template.
    EXPECT_EQ(copy.transform().parent(), nullptr);
}

// The scene reuses its table of copies: a second copy, of another template
// or the same, touches nothing of the first and points into itself.
TEST_F(CoreTest, LaterCopiesLeaveEarlierCopiesAsTheyAre) {
    auto& big = scene.createGameObject("big", &scene.templateRoot());
    auto& part = scene.createGameObject("part", &big.transform());
    auto& bigTop = big.addComponent<Recorder>();
    bigTop.tag = "big";
    bigTop.link = Ref<GameObject>(part);
    part.addComponent<Recorder>().tag = "part";
    auto& small = scene.createGameObject("small", &scene.templateRoot());
    auto& smallTop = small.addComponent<Recorder>();
    smallTop.tag = "small";
    // A link to the template's own object: the copy has to point at itself.
    smallTop.link = Ref<GameObject>(small);

    auto& first = scene.instantiate(big);
    auto* firstTop = first.getComponent<Recorder>();
    // The marks make it visible if a later copy writes into this one.
    firstTop->tag = "changed";
    auto* firstPart = first.transform().child(0)->gameObject().getComponent<Recorder>();
    firstPart->tag = "changed too";
    auto& second = scene.instantiate(small);
    // Copies the first template again after another one, so entries from both earlier copies must
    // not leak into this one.
    auto& third = scene.instantiate(big);
    EXPECT_EQ(firstTop->tag, "changed");
    EXPECT_EQ(firstPart->tag, "changed too");
    EXPECT_EQ(firstTop->link.get(), &first.transform().child(0)->gameObject());
    EXPECT_EQ(second.getComponent<Recorder>()->link.get(), &second);
    // The tag comes from the template, which the change to the first copy did not touch.
    EXPECT_EQ(third.getComponent<Recorder>()->tag, "big");
    EXPECT_EQ(third.getComponent<Recorder>()->link.get(), &third.transform().child(0)->gameObject());
}

TEST_F(CoreTest, ComponentLookupsHonourActivityAndOrder) {
    auto& root = scene.createGameObject("root");
    auto& a = scene.createGameObject("a", &root.transform());
    auto& a1 = scene.createGameObject("a1", &a.transform());
    auto& b = scene.createGameObject("b", &root.transform());
    auto* ra = &a.addComponent<Recorder>();
    auto* ra1 = &a1.addComponent<Recorder>();
    auto* rb = &b.addComponent<Recorder>();
    // Added last but listed first: the order comes from the hierarchy, depth first, and not from
    // the time of adding.
    auto* rr = &root.addComponent<Recorder>();
    EXPECT_EQ(root.getComponentsInChildren<Recorder>(), (std::vector<Recorder*>{rr, ra, ra1, rb}));
    // Hides a1 too, although a1 itself was not switched off.
    a.setActive(false);
    EXPECT_EQ(root.getComponentsInChildren<Recorder>(), (std::vector<Recorder*>{rr, rb}));
    EXPECT_EQ(root.getComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{rr, ra, ra1, rb}));
    // The search starts at the object itself. a1 and a are both inactive here, so the first match
    // is on the root; with inactive ones included it is a1's own.
    EXPECT_EQ(a1.getComponentInParent<Recorder>(), rr);
    EXPECT_EQ(a1.getComponentInParent<Recorder>(true), ra1);
}

TEST_F(CoreTest, StartRunsForObjectsCreatedMidFrame) {
    scene.createGameObject("spawner").addComponent<Spawner>();
    // The recorder appears during update and gets awake and onEnable at once, but neither start
    // nor this frame's lateUpdate.
    scene.step(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.awake", "r.onEnable"}));
    // Time reaches 0.032 s and passes 0.02 s, so this frame holds one physics step. start still
    // comes before it.
    scene.step(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.awake", "r.onEnable", "r.start", "r.fixedUpdate", "r.update",
                                               "r.lateUpdate"}));
}

TEST(TimeTest, PhysicsStepsFollowGameTimeAndSeeTheirOwnTime) {
    Time::reset();
    Scene scene;
    auto& p = scene.createGameObject("p").addComponent<Probe>();
    // 6 / 60 s is 0.1 s, and 0.1 / 0.02 makes 5 physics steps, spread unevenly over the 6 frames.
    for (int i = 0; i < 6; ++i) scene.step(1.0f / 60.0f);
    ASSERT_EQ(p.times.size(), 5u);
    // The first step falls in the second frame, which ends at about 0.033 s, yet it sees 0.02 s:
    // the clock shows the step's time during fixedUpdate.
    EXPECT_NEAR(p.times[0], 0.02f, 1e-6);
    EXPECT_NEAR(p.times[4], 0.10f, 1e-5);
    // Outside the steps the clock shows frame time again.
    EXPECT_NEAR(Time::time(), 0.1f, 1e-5);
}

TEST(RandomTest, SeededGeneratorsRepeatAndStayInRange) {
    Random::seedAll(7);
    Random a;
    // Seeding again with the same number makes b start where a started.
    Random::seedAll(7);
    Random b;
    // Stops the seeding for generators made later; a and b keep the sequences they were made with.
    Random::unseed();
    for (int i = 0; i < 100; ++i) {
        int x = a.range(0, 6);
        EXPECT_EQ(x, b.range(0, 6));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 6);
        EXPECT_LE(a.insideUnitSphere().sqrLength(), 1.0f);
        // The result is not needed. The draw keeps b level with a, or the next round's range()
        // values would differ.
        b.insideUnitSphere();
    }
}

TEST(LogTest, CaptureSeesLevelsAndText) {
    LogCapture capture;
    Log::info("hello");
    Log::warning("careful now");
    Log::error("broken");
    // The text matches any part of a message; without a text, the level alone is counted.
    EXPECT_EQ(capture.count(LogLevel::Warning, "careful"), 1);
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
    EXPECT_EQ(capture.entries().front().text, "hello");
}

TEST(LogTest, ConsoleShowsEachWarningAndErrorOnce) {
    std::ostringstream out;
    {
        ConsoleLog console(out);
        Log::info("starting");
        // Only the first round prints; the other two repeat messages already shown.
        for (int frame = 0; frame < 3; ++frame) {
            Log::warning("no sound: device busy");
            Log::error("cannot open font 'a.ttf'");
        }
        // The same text was shown as an error, but the level counts too, so it is printed once
        // more as a warning.
        Log::warning("cannot open font 'a.ttf'");
    }
    // The console stops listening when it is destroyed, so this must not reach the stream.
    Log::warning("after the console is gone");
    EXPECT_EQ(out.str(),
              "warning: no sound: device busy\n"
              "error: cannot open font 'a.ttf'\n"
              "warning: cannot open font 'a.ttf'\n");
}

}  // namespace
