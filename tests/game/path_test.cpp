// Routes and the followers that walk them, built directly in a scene and
// stepped the way the controller ticks them: one doUpdate per frame.
#include "src/paths/path.h"
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "src/game/game.h"
#include "src/paths/path_follower.h"

namespace popshot {
namespace {

using engine::Vec3;

constexpr float FRAME = 1.0f / 60;

// Records each arrival and halts, as every character must.
class Arrivals : public PathFollowerCharacter {
    ENGINE_COMPONENT(Arrivals)
public:
    struct Arrival {
        PathElement* element;
        bool isLast;
    };
    // Holds arrivals in the order they came. The element pointers refer to components in the scene
    // and are valid only as long as it is.
    std::vector<Arrival> arrivals;
    void doUpdate() override {}
    void onPathElementReached(PathElement& element, bool isLast) override {
        arrivals.push_back({&element, isLast});
        // Setting the speed to 0 stops the follower at the waypoint until maybeGoToNextTarget() or
        // start() sets it going again. The link back to the follower is filled in by
        // makeFollower().
        if (PathFollower* f = pathFollower.get()) f->currentSpeed = 0;
    }
};

// The heading in degrees, with x as the first argument so that 0 points along +z and positive
// values turn towards +x: a target at (10, 0, 0) seen from the origin gives 90.
float bearing(Vec3 from, Vec3 to) { return std::atan2(to.x - from.x, to.z - from.z) * 180.0f / 3.14159265f; }

// Folding both angles first keeps their difference within one turn, which a single further fold
// can handle: yaw 350 against heading 10 becomes -10 - 10 = -20, so 20 degrees.
float offBy(float yaw, float heading) {
    return std::fabs(Game::FixAngle(Game::FixAngle(yaw) - Game::FixAngle(heading)));
}

class Route : public ::testing::Test {
protected:
    Route() { scene.addSystem(world); }
    void SetUp() override { engine::Time::reset(); }

    // Builds the waypoints as children in the given order and adds the Path last, when they are
    // all in place. `elements` keeps growing over several calls, so its indices match the route's
    // own only for the first route of a test.
    Path& makePath(const std::vector<Vec3>& points) {
        engine::GameObject& route = scene.createGameObject("Route");
        for (size_t i = 0; i < points.size(); ++i) {
            engine::GameObject& w = scene.createGameObject("W" + std::to_string(i), &route.transform());
            w.transform().setPosition(points[i]);
            elements.push_back(&w.addComponent<PathElement>());
        }
        return route.addComponent<Path>();
    }

    // With a body, the follower moves as every character of the game does:
    // through move requests carried out at the next physics step.
    PathFollower& makeFollower(Path& path, float forwardSpeed, float angleSpeed, bool withBody = false) {
        engine::GameObject& walker = scene.createGameObject("Walker");
        if (withBody) {
            auto& body = walker.addComponent<engine::Rigidbody>();
            // A kinematic body without gravity is moved by nothing but the follower's own
            // requests.
            body.isKinematic = true;
            body.useGravity = false;
        }
        // Each call replaces `character`, so it belongs to the follower made last and starts with
        // no arrivals. Character and follower need each other, one to report arrivals and the
        // other to be halted.
        character = &walker.addComponent<Arrivals>();
        PathFollower& f = walker.addComponent<PathFollower>();
        f.path = &path;
        f.pathFollowerCharacter = character;
        f.forwardSpeed = forwardSpeed;
        f.angleSpeed = angleSpeed;
        character->pathFollower = &f;
        return f;
    }

    // Physics steps first, then the controller's tick, as in the game.
    void tick(PathFollower& f, float frame = FRAME) {
        scene.step(frame);
        f.doUpdate();
    }

    engine::PhysicsWorld world;  // outlives the scene that lists it as a system
    engine::Scene scene;
    std::vector<PathElement*> elements;
    Arrivals* character = nullptr;
};

// `element` is a position in `elements`, and none stands for a null result. Without a `warning`
// the lookup must log nothing at all.
struct LookupCase {
    int index;
    std::optional<int> element;
    std::optional<std::string> warning;
};

// Index 3, just past the last waypoint, is where a follower rests after finishing its route, so it
// gives null in silence. Both 4 and -1 give null with a warning.
TEST_F(Route, LookupsOutsideTheRouteAnswerNoneAndWarnOnlyPastTheEnd) {
    Path& path = makePath({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    const LookupCase cases[] = {
        {0, 0, std::nullopt},
        {2, 2, std::nullopt},
        {3, std::nullopt, std::nullopt},
        {4, std::nullopt, "Path.getNextPathElement() index: 4 out of range pathElements.Length: 3"},
        {-1, std::nullopt, "Path.getNextPathElement() index: -1 lest then 0"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.index);
        engine::LogCapture log;
        PathElement* found = path.getNextPathElement(c.index);
        EXPECT_EQ(found, c.element ? elements[static_cast<size_t>(*c.element)] : nullptr);
        if (c.warning) {
            ASSERT_EQ(log.entries().size(), 1u);
            EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Warning);
            EXPECT_EQ(log.entries()[0].text, *c.warning);
        } else {
            EXPECT_TRUE(log.entries().empty());
        }
    }
}

struct LastCase {
    int index;
    bool last;
    std::optional<std::string> error;
};

// As with the lookup, the index equal to the count is quietly accepted, here as not last. Only 4
// is reported, and as an error where the lookup gives a warning.
TEST_F(Route, OnlyTheLastIndexIsLastAndAnIndexPastTheEndIsAnError) {
    Path& path = makePath({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    const LastCase cases[] = {
        {2, true, std::nullopt},
        {1, false, std::nullopt},
        {3, false, std::nullopt},
        {4, false, "Path.isLast() index: 4 out of range pathElements.Length: 3"},
    };
    for (const LastCase& c : cases) {
        SCOPED_TRACE(c.index);
        engine::LogCapture log;
        EXPECT_EQ(path.isLast(c.index), c.last);
        if (c.error) {
            ASSERT_EQ(log.entries().size(), 1u);
            EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Error);
            EXPECT_EQ(log.entries()[0].text, *c.error);
        } else {
            EXPECT_TRUE(log.entries().empty());
        }
    }
}

// The order is depth first, so a child of a waypoint comes before that waypoint's next sibling: A,
// A1, C. B is left out because its object is inactive, and the count is right as soon as the Path
// is added, with no frame in between.
TEST_F(Route, WaypointsAreTakenInHierarchyOrderFromActiveObjectsOnly) {
    engine::GameObject& route = scene.createGameObject("Route");
    auto& first = scene.createGameObject("A", &route.transform()).addComponent<PathElement>();
    auto& nested = scene.createGameObject("A1", &first.transform()).addComponent<PathElement>();
    engine::GameObject& hidden = scene.createGameObject("B", &route.transform());
    hidden.addComponent<PathElement>();
    hidden.setActive(false);
    auto& last = scene.createGameObject("C", &route.transform()).addComponent<PathElement>();
    Path& path = route.addComponent<Path>();
    ASSERT_EQ(path.count(), 3);
    EXPECT_EQ(path.getNextPathElement(0), &first);
    EXPECT_EQ(path.getNextPathElement(1), &nested);
    EXPECT_EQ(path.getNextPathElement(2), &last);
}

TEST_F(Route, StartTargetsTheFirstWaypointAndAnAdvanceTheNextOne) {
    Path& path = makePath({{0, 0, 0}, {0, 0, 5}});
    PathFollower& started = makeFollower(path, 4, 1);
    // start() keeps the index at 0 and sets the current speed to forwardSpeed.
    started.start();
    EXPECT_EQ(started.getTargetPathElement(), elements[0]);
    EXPECT_EQ(started.currentSpeed, 4);

    PathFollower& advanced = makeFollower(path, 4, 1);
    // Without start() the advance goes straight to index 1, and there is no current waypoint
    // because none had been the target before.
    advanced.maybeGoToNextTarget();
    EXPECT_EQ(advanced.getTargetPathElement(), elements[1]);
    EXPECT_EQ(advanced.getCurrentPathElement(), nullptr);
    // Advancing past the last waypoint makes it the current one, clears the target and stops the
    // follower. The index ends at 2, equal to the count.
    advanced.maybeGoToNextTarget();
    EXPECT_EQ(advanced.getTargetPathElement(), nullptr);
    EXPECT_EQ(advanced.getCurrentPathElement(), elements[1]);
    EXPECT_EQ(advanced.currentSpeed, 0);
    EXPECT_EQ(advanced.getIndex(), 2);
}

TEST_F(Route, AFollowerTurnsInPlaceBeforeItAdvances) {
    // From the first waypoint to one 30 degrees to the right of the heading.
    Path& path = makePath({{0, 0, 0}, {10 * std::sin(0.5236f), 0, 10 * std::cos(0.5236f)}});
    PathFollower& f = makeFollower(path, 6, 4);
    f.start();
    // The advance makes the second waypoint the target at once. The first leg would not do for
    // this test, since a follower does not turn on it.
    f.maybeGoToNextTarget();
    const Vec3 target = elements[1]->transform().position();
    bool turnedInPlace = false, advanced = false;
    // The 600 frames are a limit of ten seconds, so a follower that never arrives fails the checks
    // below instead of looping for ever.
    for (int frame = 0; frame < 600 && character->arrivals.empty(); ++frame) {
        Vec3 before = f.transform().position();
        float yaw = f.transform().eulerAngles().y;
        // The error is measured before the tick, since it is the heading at the start of a frame
        // that decides whether the follower turns or walks.
        float off = offBy(yaw, bearing(before, target));
        tick(f);
        bool moved = f.transform().position() != before;
        bool turned = std::fabs(f.transform().eulerAngles().y - yaw) > 1e-4f;
        // From 5 degrees up the follower may only turn, and from 1 degree down it may only walk.
        // In between it may do both, so nothing is checked there.
        if (off >= 5) {
            EXPECT_FALSE(moved) << "frame " << frame << " off by " << off;
            turnedInPlace = turnedInPlace || turned;
        }
        if (off <= 1) {
            EXPECT_FALSE(turned) << "frame " << frame << " off by " << off;
        }
        advanced = advanced || moved;
    }
    // These two flags keep the loop from passing on a follower that neither turned nor moved.
    EXPECT_TRUE(turnedInPlace);
    EXPECT_TRUE(advanced);
    ASSERT_EQ(character->arrivals.size(), 1u);
    EXPECT_EQ(character->arrivals[0].element, elements[1]);
    EXPECT_TRUE(character->arrivals[0].isLast);
    EXPECT_EQ(f.transform().eulerAngles().x, 0);
    EXPECT_EQ(f.transform().eulerAngles().z, 0);
}

TEST_F(Route, AStepThatWouldPassTheWaypointEndsOnIt) {
    // 5 units per frame towards a waypoint 12 ahead: 7, 2, then on it.
    Path& path = makePath({{0, 0, 0}, {0, 0, 12}});
    // The follower covers half its forwardSpeed per second, so 600 means 300 units a second, or 5
    // in a frame of 1/60 s.
    PathFollower& f = makeFollower(path, 600, 1);
    f.start();
    f.maybeGoToNextTarget();
    for (int frame = 0; frame < 3; ++frame) tick(f);
    // The comparison is exact: the last step is cut short to put the follower on the waypoint,
    // where a full one would end at 15.
    EXPECT_EQ(f.transform().position(), (Vec3{0, 0, 12}));
    ASSERT_EQ(character->arrivals.size(), 1u);
    EXPECT_EQ(character->arrivals[0].element, elements[1]);
}

TEST_F(Route, OnTheFirstLegTheFollowerKeepsItsHeadingAndIsPlacedOnTheWaypoint) {
    // Off to the side: the follower goes straight ahead until the next step
    // would take it away from the waypoint, then lands on it.
    Path& path = makePath({{3, 0, 12}});
    PathFollower& f = makeFollower(path, 600, 8);
    f.start();
    // Two steps of 5 reach z = 10, about 3.6 units from the waypoint. A third would end at z = 15,
    // about 4.2 away, so the next tick places the follower on the waypoint instead.
    for (int frame = 0; frame < 2; ++frame) tick(f);
    EXPECT_NEAR(f.transform().position().x, 0, 1e-4);
    EXPECT_NEAR(f.transform().position().z, 10, 1e-4);
    tick(f);
    EXPECT_EQ(f.transform().position(), (Vec3{3, 0, 12}));
    // The sideways jump to x = 3 leaves the yaw alone, although an angleSpeed was set.
    EXPECT_NEAR(f.transform().eulerAngles().y, 0, 1e-4);
    ASSERT_EQ(character->arrivals.size(), 1u);
    EXPECT_TRUE(character->arrivals[0].isLast);
}

TEST_F(Route, AFollowerWithABodyTakesTheSameGameTimeForAWalkAtAnyFrameRate) {
    // Two legs of 10 units straight ahead at 1 unit per second, walked on at
    // once from the middle waypoint; each arrival comes 1 unit short of its
    // waypoint, so the walk takes 19 s. Above 50 frames per second some
    // frames pass without a physics step.
    const int rates[] = {25, 30, 50, 60, 120, 1000};
    for (int fps : rates) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        // Each rate gets a lane of its own, because the walkers and routes of earlier rates stay
        // in the scene until the test ends. For 25 frames per second the lane lies at x = 250.
        const float lane = 10.0f * static_cast<float>(fps);
        Path& path = makePath({{lane, 0, 0}, {lane, 0, 10}, {lane, 0, 20}});
        PathFollower& f = makeFollower(path, 2, 8, true);
        f.transform().setPosition({lane, 0, 0});
        // The walker already stands on the first waypoint, so it goes straight for the second one.
        f.maybeGoToNextTarget();
        const float start = engine::Time::time();
        const float frame = 1.0f / static_cast<float>(fps);
        // The limit is about twice the expected time and ends the loop if an arrival never comes.
        while (engine::Time::time() - start < 40) {
            size_t seen = character->arrivals.size();
            tick(f, frame);
            // Only a frame that added an arrival goes further: the last one ends the walk, and the
            // middle one sends the halted follower on within the same frame.
            if (character->arrivals.size() == seen) continue;
            if (character->arrivals.back().isLast) break;
            f.maybeGoToNextTarget();
        }
        ASSERT_EQ(character->arrivals.size(), 2u);
        // The first leg ends at z = 9 after 9 s. The second runs from there to z = 19, another 10
        // s.
        EXPECT_NEAR(engine::Time::time() - start, 19, 0.1);
    }
}

TEST_F(Route, ADisabledFollowerStaysPut) {
    Path& path = makePath({{0, 0, 10}});
    PathFollower& f = makeFollower(path, 6, 1);
    f.start();
    f.setEnabled(false);
    // The tick calls doUpdate by hand even while the follower is disabled, so the follower itself
    // has to check the flag.
    for (int frame = 0; frame < 30; ++frame) tick(f);
    EXPECT_EQ(f.transform().position(), (Vec3{0, 0, 0}));
    // Enabling is enough to go on: the target and speed set by start() are still there, and the
    // very next tick moves the follower.
    f.setEnabled(true);
    tick(f);
    EXPECT_GT(f.transform().position().z, 0);
}

}  // namespace
}  // namespace popshot
