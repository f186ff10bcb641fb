/*
 * Demolishes a crate in a scene driven by a real physics world and checks that its eight fragments
 * travel outwards from where it stood. The world is added to the scene as a system, so each scene
 * step also moves the fragments that demolish() left there.
 */
#include <gtest/gtest.h>
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderers.h"
#include "services/demolition/fragment_fade.h"
#include "services/demolition/mesh_demolition.h"

using engine::Vec3;

namespace {

float horizontalDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The fragments in a real world: they fly apart and the broken crate no
// longer stands in their way.
TEST(FragmentFlightTest, FragmentsFlyApartInThePhysicsWorld) {
    engine::Time::reset();
    engine::PhysicsWorld world;  // outlives the scene, whose colliders leave it
    engine::Scene scene;
    scene.addSystem(world);
    const Vec3 centre{0, 5, 0};
    engine::GameObject& crate = scene.createGameObject("crate");
    crate.transform().setPosition(centre);
    crate.transform().setLocalScale({2, 2, 2});
    crate.addComponent<engine::MeshRenderer>().mesh = engine::MeshShape::Box;
    crate.addComponent<engine::BoxCollider>();
    crate.addComponent<services::MeshDemolition>().demolish();

    auto fragments = scene.findAll<services::FragmentFade>();
    ASSERT_EQ(fragments.size(), 8u);
    std::vector<float> before;
    for (auto* f : fragments) before.push_back(horizontalDistance(f->transform().position(), centre));
    // Fifteen steps of 0.02 add up to 0.3 of simulated time. The pointers in fragments are read
    // afterwards, so no fragment may be removed before then.
    for (int i = 0; i < 15; ++i) scene.step(0.02f);
    for (size_t i = 0; i < fragments.size(); ++i) {
        Vec3 now = fragments[i]->transform().position();
        EXPECT_GT(horizontalDistance(now, centre), before[i] + 0.2f) << "fragment " << i;
        // With the centre at height 5, each fragment must still be below 7.
        EXPECT_LT(now.y, centre.y + 2) << "fragment " << i;
    }
}

}  // namespace
