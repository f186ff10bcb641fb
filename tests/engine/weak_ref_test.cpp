// Weak references used as if their target were there: a destroyed or empty
// target through -> or * is logged once per target and stops a debug build;
// a reference made from a plain object takes only an object of its type.
#include <gtest/gtest.h>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

// The non-zero default lets the live-target test tell a real read through the reference from a
// zero.
class Marker : public Behaviour {
    ENGINE_COMPONENT(Marker)
public:
    int value = 7;
};

class Other : public Behaviour {
    ENGINE_COMPONENT(Other)
};

class WeakRefTest : public ::testing::Test {
protected:
    // A reference whose target has been destroyed and freed.
    Ref<Marker> lostMarker() {
        auto& object = scene.createGameObject("lost");
        // The reference is taken while the component still lives. The flush then finishes the
        // destruction here, so no frame has to be stepped before the reference is lost.
        Ref<Marker> ref = &object.addComponent<Marker>();
        object.destroy();
        scene.flushDestroyed();
        return ref;
    }

    Scene scene;
    LogCapture log;
};

#ifdef NDEBUG
// Built only with NDEBUG, because in a debug build the first use would end the process before any
// count could be checked.
TEST_F(WeakRefTest, ADestroyedTargetUsedThroughArrowIsLoggedOnceAndGivesNull) {
    Ref<Marker> first = lostMarker();
    Ref<Marker> copy = first;
    Ref<Marker> second = lostMarker();
    ASSERT_FALSE(first.alive());
    EXPECT_EQ(first.operator->(), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error, "Ref<Marker> used after its object was destroyed"), 1);
    // With the use above this makes four uses through two references to one target, and still one
    // line, so the record of what was logged belongs to the target and not to the reference.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(copy.operator->(), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 1) << "the same target, however often and through any copy";
    // Both lost objects carry the name "lost", so the second line shows that targets are told
    // apart by identity, not by name.
    EXPECT_EQ(second.operator->(), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 2) << "another lost target has its own line";
}

TEST_F(WeakRefTest, AnEmptyReferenceUsedThroughArrowIsLoggedAndGivesNull) {
    Ref<Other> empty;
    EXPECT_EQ(empty.operator->(), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error, "Ref<Other> used while it refers to nothing"), 1);
}
#else
using WeakRefDeathTest = WeakRefTest;

// EXPECT_DEATH runs its statement in a child process, which is why the second check still runs
// after the first has died. The alias gives the suite a name ending in DeathTest, which googletest
// runs ahead of other suites.
TEST_F(WeakRefDeathTest, ADestroyedOrEmptyTargetUsedStopsADebugBuild) {
    Ref<Marker> lost = lostMarker();
    EXPECT_DEATH(lost.operator->(), "without a live target");
    EXPECT_DEATH(*Ref<Other>(), "without a live target");
}
#endif

TEST_F(WeakRefTest, CheckingOrGettingADestroyedTargetIsNoFault) {
    Ref<Marker> lost = lostMarker();
    EXPECT_FALSE(lost);
    EXPECT_EQ(lost.get(), nullptr);
    EXPECT_EQ(Ref<Marker>().get(), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(WeakRefTest, ALiveTargetThroughArrowIsNoFault) {
    auto& marker = scene.createGameObject("here").addComponent<Marker>();
    Ref<Marker> ref = &marker;
    EXPECT_EQ(ref->value, 7);
    EXPECT_EQ(&*ref, &marker);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// The table covers both outcomes of a null result: an object of the wrong type is an error, an
// absent one is not. Without a known target even a Marker is refused, as there is no type to
// compare with.
TEST_F(WeakRefTest, FromObjectTakesOnlyAnObjectOfTheKnownTargetsType) {
    GameObject& holder = scene.createGameObject("holder");
    Marker& known = holder.addComponent<Marker>();
    Marker& copy = scene.createGameObject("copy").addComponent<Marker>();
    Other& other = holder.addComponent<Other>();
    struct Case {
        const char* name;
        Object* target;
        Ref<Marker> known;
        Object* expected;
        int errors;
    };
    // `copy` sits on another game object than `known` and is accepted, while `other` shares the
    // holder with `known` and is refused: the type decides, not the owner.
    const Case cases[] = {
        {"same type", &copy, &known, &copy, 0},          {"another component", &other, &known, nullptr, 1},
        {"a game object", &holder, &known, nullptr, 1},  {"the transform", &holder.transform(), &known, nullptr, 1},
        {"no known target", &copy, nullptr, nullptr, 1}, {"no target", nullptr, &known, nullptr, 0},
    };
    for (const Case& c : cases) {
        // Each row expects its own count of 0 or 1, so lines left by the row before must go first.
        log.clear();
        Ref<Marker> ref = Ref<Marker>::fromObject(c.target, c.known);
        EXPECT_EQ(ref.object(), c.expected) << c.name;
        EXPECT_EQ(ref.isNull(), c.expected == nullptr) << c.name;
        EXPECT_EQ(log.count(LogLevel::Error), c.errors) << c.name;
    }
    log.clear();
    Ref<Marker>::fromObject(&other, &known);
    EXPECT_EQ(log.count(LogLevel::Error, "A reference to a Marker was given an object of type Other"), 1);
}

}  // namespace
