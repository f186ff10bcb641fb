/*
 * Checks how an object is broken into fragments, at once or after a fuse, and how the pieces fly,
 * fade and vanish. Most tests build a crate, add a demolition or explosion component, trigger it,
 * and find the pieces by their FragmentFade component. Fuses and fading follow game time, so the
 * tests step the scene and change the global time scale, which is reset before each test. The last
 * test checks the arithmetic that places fragments in the grid, without a scene.
 */
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "services/demolition/fragment_explosion.h"
#include "services/demolition/fragment_fade.h"
#include "services/demolition/mesh_demolition.h"
#include "tests/support/case_name.h"

using namespace services;
using engine::Vec3;

namespace {

class DemolitionTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::reset(); }

    // A 2 m crate standing at (2, 1, 5).
    engine::GameObject& crate(engine::MeshShape shape = engine::MeshShape::Box) {
        engine::GameObject& go = scene.createGameObject("crate");
        go.transform().setPosition(centre);
        // The mesh is one unit wide, so this scale makes the crate 2 m across.
        go.transform().setLocalScale({2, 2, 2});
        auto& renderer = go.addComponent<engine::MeshRenderer>();
        renderer.mesh = shape;
        // Shared with the fixture, so a test can tell whether a piece received its own copy and
        // whether the original was changed.
        renderer.setSharedMaterial(material);
        go.addComponent<engine::BoxCollider>();
        return go;
    }
    std::vector<FragmentFade*> fragments() const { return scene.findAll<FragmentFade>(); }
    void stepFor(float seconds) {
        // The margin keeps rounding in the sum from adding a step, so 1.5 seconds is fifteen
        // steps.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) scene.step(0.1f);
    }
    // Expects a piece with a renderer and a material; neither pointer is checked.
    static float alphaOf(const FragmentFade* f) {
        return f->getComponent<engine::MeshRenderer>()->sharedMaterial()->color.a;
    }

    engine::Scene scene;
    const Vec3 centre{2, 1, 5};
    engine::MaterialPtr material = [] {
        auto m = std::make_shared<engine::Material>();
        m->color = {0.8f, 0.3f, 0.1f, 1};
        return m;
    }();
};

TEST_F(DemolitionTest, FragmentsAreBodiesFlyingAwayFromTheCentre) {
    auto& demolition = crate().addComponent<MeshDemolition>();
    demolition.demolish();
    auto pieces = fragments();
    ASSERT_EQ(pieces.size(), 8u);
    std::set<engine::Material*> materials;
    for (FragmentFade* f : pieces) {
        engine::GameObject& piece = f->gameObject();
        Vec3 offset = piece.transform().position() - centre;
        EXPECT_NEAR(std::abs(offset.x), 0.5f, 1e-4f);  // cell centres of a 2 x 2 x 2 grid over the 2 m crate
        // Eight pieces make two cells along each axis, so each is 2 / 2 = 1 m wide and its world
        // scale is one.
        EXPECT_TRUE(approxEqual(piece.transform().lossyScale(), Vec3::one()));

        auto* body = piece.getComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isKinematic);
        // A positive dot product means the piece moves away from the centre and not through it.
        EXPECT_GT(dot(body->velocity(), offset), 0);
        EXPECT_NEAR(body->velocity().length(), MeshDemolition::PUSH_SPEED, 1e-4f);
        EXPECT_NE(piece.getComponent<engine::BoxCollider>(), nullptr);

        auto* renderer = piece.getComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->mesh, engine::MeshShape::Box);
        ASSERT_NE(renderer->sharedMaterial(), nullptr);
        // A different material of the same colour: fading lowers the alpha, which would otherwise
        // show on whatever else uses the crate's material.
        EXPECT_NE(renderer->sharedMaterial(), material);
        EXPECT_EQ(renderer->sharedMaterial()->color, material->color);
        materials.insert(renderer->sharedMaterial().get());
    }
    // The set holds pointers, so equal sizes mean that no two pieces share a material.
    EXPECT_EQ(materials.size(), pieces.size());
}

TEST_F(DemolitionTest, OriginalStopsShowingAndColliding) {
    engine::GameObject& go = crate();
    // A child with a renderer of its own, to show that hiding reaches below the broken object.
    engine::GameObject& shadow = scene.createGameObject("shadow", &go.transform());
    shadow.addComponent<engine::MeshRenderer>().mesh = engine::MeshShape::Plane;
    go.addComponent<MeshDemolition>().demolish();
    EXPECT_FALSE(go.getComponent<engine::MeshRenderer>()->enabled());
    EXPECT_FALSE(shadow.getComponent<engine::MeshRenderer>()->enabled()) << "its shadow goes with it";
    EXPECT_FALSE(go.getComponent<engine::BoxCollider>()->enabled());
    // Breaking turns off renderers and colliders but leaves the object itself active.
    EXPECT_TRUE(go.activeSelf());
}

TEST_F(DemolitionTest, FragmentsFadeOverTheirLastSecondThenGo) {
    crate().addComponent<MeshDemolition>().demolish();
    // Traces a life of about three seconds: opaque at 1.5, half faded at 2.5, gone by 3.1. One
    // step of 0.1 changes the alpha by about 0.1 during the last second, so the tolerance of 0.06
    // allows for half a step.
    stepFor(1.5f);
    ASSERT_EQ(fragments().size(), 8u);
    for (FragmentFade* f : fragments()) EXPECT_EQ(alphaOf(f), 1);
    stepFor(1.0f);
    for (FragmentFade* f : fragments()) EXPECT_NEAR(alphaOf(f), 0.5f, 0.06f);
    stepFor(0.6f);
    EXPECT_TRUE(fragments().empty());
    EXPECT_EQ(material->color.a, 1);  // the crate's own material is untouched
}

TEST_F(DemolitionTest, FragmentsWaitWhileGameTimeStands) {
    crate().addComponent<MeshDemolition>().demolish();
    engine::Time::setTimeScale(0);
    // Longer than the pieces live, so they would be gone if their age followed real time.
    stepFor(5);
    EXPECT_EQ(fragments().size(), 8u);
}

TEST_F(DemolitionTest, RepeatedRequestsBreakOnce) {
    engine::GameObject& go = crate();
    auto& demolition = go.addComponent<MeshDemolition>();
    auto& explosion = go.addComponent<FragmentExplosion>();
    demolition.demolish();
    demolition.demolish();
    // Being broken counts for the object, not for each component: the explosion finds the crate
    // already in pieces, makes none, and does not report itself as broken.
    explosion.explode(0);
    EXPECT_TRUE(demolition.broken());
    EXPECT_FALSE(explosion.broken());
    EXPECT_EQ(fragments().size(), 8u);
}

// The number asked for and the number expected, which differ for zero, since at least one piece is
// made.
struct CountCase {
    const char* name;
    int requested;
    size_t made;
};

// DemolitionTest already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class FragmentCountTest : public DemolitionTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(FragmentCountTest, MakesTheConfiguredNumber) {
    auto& demolition = crate().addComponent<MeshDemolition>();
    demolition.fragmentCount = GetParam().requested;
    demolition.demolish();
    auto pieces = fragments();
    ASSERT_EQ(pieces.size(), GetParam().made);
    // With 27 pieces the middle cell lies on the crate's centre and has no outward direction, yet
    // it too must leave at full speed.
    for (FragmentFade* f : pieces)
        EXPECT_NEAR(f->getComponent<engine::Rigidbody>()->velocity().length(), MeshDemolition::PUSH_SPEED, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Counts, FragmentCountTest,
                         ::testing::Values(CountCase{"One", 1, 1}, CountCase{"ZeroMakesOne", 0, 1},
                                           CountCase{"Five", 5, 5}, CountCase{"TwentySeven", 27, 27}),
                         test_support::CaseName());

// A single cell sits exactly on the centre, so its offset is zero and can't be normalised into a
// direction. Straight up is used instead.
TEST_F(DemolitionTest, LoneFragmentGoesUp) {
    auto& demolition = crate().addComponent<MeshDemolition>();
    demolition.fragmentCount = 1;
    demolition.demolish();
    Vec3 v = fragments().at(0)->getComponent<engine::Rigidbody>()->velocity();
    EXPECT_TRUE(approxEqual(v, Vec3::up() * MeshDemolition::PUSH_SPEED));
}

TEST_F(DemolitionTest, SphereBreaksIntoSpheres) {
    crate(engine::MeshShape::Sphere).addComponent<MeshDemolition>().demolish();
    for (FragmentFade* f : fragments())
        EXPECT_EQ(f->getComponent<engine::MeshRenderer>()->mesh, engine::MeshShape::Sphere);
}

TEST_F(DemolitionTest, ObjectWithoutMeshWarnsAndMakesNothing) {
    engine::GameObject& go = scene.createGameObject("ghost");
    go.addComponent<engine::BoxCollider>();
    engine::LogCapture log;
    go.addComponent<MeshDemolition>().demolish();
    EXPECT_TRUE(fragments().empty());
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "ghost"), 1);
    // Without a mesh there is nothing to break into pieces, but the object still stops colliding.
    EXPECT_FALSE(go.getComponent<engine::BoxCollider>()->enabled());
}

TEST_F(DemolitionTest, ExplosionWaitsForItsFuseInGameTime) {
    engine::GameObject& go = crate();
    auto& explosion = go.addComponent<FragmentExplosion>();
    // Moves the clock off zero, so the fuse has to count from the call. Measured from zero it
    // would already go off at 1.0, which is where the 0.9 seconds below end.
    scene.step(0.1f);
    explosion.explode(1);
    explosion.explode(0);  // ignored while the fuse burns
    EXPECT_TRUE(explosion.fuseBurning());
    stepFor(0.9f);
    EXPECT_TRUE(fragments().empty());
    EXPECT_TRUE(go.getComponent<engine::MeshRenderer>()->enabled());
    // 1.1 seconds after the call, just past the fuse of one second.
    stepFor(0.2f);
    ASSERT_EQ(fragments().size(), 8u);
    EXPECT_FALSE(go.getComponent<engine::MeshRenderer>()->enabled());
    float speed = fragments()[0]->getComponent<engine::Rigidbody>()->velocity().length();
    EXPECT_NEAR(speed, FragmentExplosion::PUSH_SPEED, 1e-4f);
    EXPECT_GT(FragmentExplosion::PUSH_SPEED, MeshDemolition::PUSH_SPEED);
}

// With no delay the pieces exist before any frame has run.
TEST_F(DemolitionTest, ExplosionWithoutDelayBreaksInsideTheCall) {
    auto& explosion = crate().addComponent<FragmentExplosion>();
    explosion.explode(0);
    EXPECT_TRUE(explosion.broken());
    EXPECT_EQ(fragments().size(), 8u);
}

TEST_F(DemolitionTest, FuseStandsWhileGameTimeStands) {
    auto& explosion = crate().addComponent<FragmentExplosion>();
    scene.step(0.1f);
    explosion.explode(0.5f);
    engine::Time::setTimeScale(0);
    // Four times the fuse passes without effect while the scale is 0. Once it is 1 again the fuse
    // still needs its full half second, and 0.6 covers it.
    stepFor(2);
    EXPECT_FALSE(explosion.broken());
    engine::Time::setTimeScale(1);
    stepFor(0.6f);
    EXPECT_TRUE(explosion.broken());
}

// Fragment cells spread evenly over the grid and stay inside it for any
// count a component can hold, far past where index times cells leaves int.
TEST(FragmentCells, StayInsideTheGridInTheirOrderForAnyCount) {
    // Includes exact cubes (1, 8, 27, 1'000'000), counts that leave cells empty (10, 50'000) and
    // the largest int.
    for (int count : {1, 8, 10, 27, 50'000, 1'000'000, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(count);
        // Needs 64 bits: the largest int takes a side of 1291, and 1291 cubed is 2,151,685,171,
        // already more than an int holds.
        const int64_t k = fragmentGridSide(count), cells = k * k * k;
        EXPECT_GE(cells, count);
        // The side is the smallest that fits. For 10 fragments it is 3, as 27 cells are enough and
        // the 8 cells of side 2 are not.
        EXPECT_LT((k - 1) * (k - 1) * (k - 1), count);
        int64_t previous = -1;
        for (int i : {0, 1, count / 2, count - 2, count - 1}) {
            if (i <= previous || i >= count) continue;
            int64_t cell = fragmentCell(i, count);
            EXPECT_GT(cell, previous) << "fragment " << i;
            EXPECT_LT(cell, cells) << "fragment " << i;
            previous = cell;
        }
    }
}

}  // namespace
